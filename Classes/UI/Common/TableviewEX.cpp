/*
 * Turns touches on the engine's table into press feedback, tolerant taps and optional snaps to
 * whole cells. A touch records its start and the cell under it, movement clears the pressed state,
 * and the end decides whether it was a tap, notes the drag direction and then starts the snap.
 * m_sTouchCell carries the pressed cell between these steps and to the feedback callback. Jumping
 * to an index runs apart from touches and stops running scrolls first.
 */
#include "UI/Common/TableviewEX.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Core/Logger.h"
#include "engine/console.h"
#include "engine/director.h"

namespace Dunmarrow {

// A failed init deletes the view directly, since it is not in the autorelease pool yet; on success
// the caller must retain it or add it to a parent to keep it.
CTableViewEX* CTableViewEX::create(eng::TableViewDataSource* dataSource, const eng::Size& viewSize) {
    auto* view = new CTableViewEX();
    if (!view->initWithDataSource(dataSource, viewSize, nullptr)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

CTableViewEX::~CTableViewEX() { ReleaseParentInfo(); }

// Retains the new callback before releasing the old, so setting the same one again cannot free it.
// Null just drops the current one.
void CTableViewEX::setScaleSpriteCallback(eng::CallFuncND* callback) {
    if (callback) callback->retain();
    ReleaseParentInfo();
    m_pScaleCallback = callback;
}

void CTableViewEX::ReleaseParentInfo() {
    if (m_pScaleCallback) m_pScaleCallback->release();
    m_pScaleCallback = nullptr;
}

void CTableViewEX::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, getTouchPriority(), m_bSwallow);
}

int CTableViewEX::indexUnderTouch(const eng::Touch* touch) const {
    // The engine's index lookup already follows the fill order.
    return indexFromOffset(getContainer()->convertTouchToNodeSpace(touch));
}

void CTableViewEX::notifyPress(eng::Touch* touch, eng::TableViewCell* cell, uint8_t pressed) {
    m_sTouchCell.pTouch = touch;
    m_sTouchCell.pCell = cell;
    m_sTouchCell.bPressed = pressed;
    if (!m_pScaleCallback) return;
    eng::RefPtr<eng::CallFuncND> keep(m_pScaleCallback);  // the screen may drop it from inside
    // Runs the action by hand with the cell as its target: update(1.0f) is its finished state, so
    // the callback acts now and not on a later frame.
    keep->startWithTarget(cell);
    keep->update(1.0f);
}

bool CTableViewEX::onTouchBegan(eng::Touch* touch) {
    // Only a touch the view takes gets press feedback: it alone will see its movement and end.
    if (!eng::TableView::onTouchBegan(touch)) return false;
    m_beginLocation = touch->getLocation();
    m_iTriggerIdx = -1;
    m_sTouchCell.iIdx = indexUnderTouch(touch);
    if (m_sTouchCell.iIdx >= 0) {
        if (eng::TableViewCell* cell = cellAtIndex(static_cast<unsigned>(m_sTouchCell.iIdx))) notifyPress(touch, cell, 1);
    }
    // Kept in the view's own space for the tap distance; m_beginLocation stays in the touch's
    // location space for the drag direction.
    m_touchPoint = convertTouchToNodeSpace(touch);
    return true;
}

// Sends the released state on every move, so the callback must cope with repeats. The cell is
// looked up again by index because scrolling can recycle the one that was pressed.
void CTableViewEX::onTouchMoved(eng::Touch* touch) {
    if (m_sTouchCell.iIdx >= 0) {
        if (eng::TableViewCell* cell = cellAtIndex(static_cast<unsigned>(m_sTouchCell.iIdx))) notifyPress(touch, cell, 0);
    }
    eng::TableView::onTouchMoved(touch);
}

void CTableViewEX::onTouchEnded(eng::Touch* touch) {
    eng::RefPtr<CTableViewEX> keep(this);  // the cell handler may remove the view
    if (!isVisibleInTree()) {
        // Nothing is acted on, but the scroll view still forgets the touch, or every later touch
        // would count as a second finger.
        eng::ScrollView::onTouchEnded(touch);
        return;
    }
    m_pTheTouch = nullptr;
    bool touchedCell = false;
    const eng::Vec2 now = convertTouchToNodeSpace(touch);
    const float dx = now.x - m_touchPoint.x, dy = now.y - m_touchPoint.y;
    // Compares squares to spare a root: a move of (3, 4) gives 25, below 49, and counts as small;
    // (5, 5) gives 50 and does not.
    const bool barelyMoved = dx * dx + dy * dy < kTapDistance * kTapDistance;
    // Read before the scroll view's own end, which forgets the touch and so changes the count.
    if (getTouchCount() == 1 && (!isTouchMoved() || barelyMoved)) {
        const int idx = indexUnderTouch(touch);
        m_touchPoint = now;
        m_pTheTouch = touch;
        eng::TableViewCell* cell = idx >= 0 ? cellAtIndex(static_cast<unsigned>(idx)) : nullptr;
        if (cell) {
            touchedCell = true;
            if (getDelegate()) getDelegate()->tableCellTouched(this, cell);
        }
    }

    m_iAdjustDirection = kAdjustNone;
    if (m_bAdjust) {
        const eng::Vec2 at = touch->getLocation();
        if (getDirection() == eng::ScrollViewDirection::Horizontal) {
            m_iAdjustDirection = at.x > m_beginLocation.x ? kAdjustRight : at.x < m_beginLocation.x ? kAdjustLeft : kAdjustNone;
        } else if (getDirection() == eng::ScrollViewDirection::Vertical) {
            m_iAdjustDirection = at.y > m_beginLocation.y ? kAdjustUp : at.y < m_beginLocation.y ? kAdjustDown : kAdjustNone;
        } else {
            LogAssert("TableView Direction Error!", __FUNCTION__, __LINE__);
        }
    }

    // A touch that tapped no cell, such as a long drag, releases the pressed look here; after a
    // tap on a cell this method sends no release.
    if (!touchedCell && m_sTouchCell.iIdx >= 0) {
        if (eng::TableViewCell* cell = cellAtIndex(static_cast<unsigned>(m_sTouchCell.iIdx))) {
            eng::Console::write("not IsEntertableCellTouched for scale table");
            notifyPress(touch, cell, 0);
        }
    }

    // The scroll view's own end (deceleration, bounce) first, so that a snap started after it
    // is not undone by the deceleration.
    eng::ScrollView::onTouchEnded(touch);
    if (m_iAdjustDirection != kAdjustNone) adjustScrollView();
}

float CTableViewEX::cellLength() {
    eng::TableViewDataSource* source = getDataSource();
    if (!source) return 0.0f;
    const eng::Size cell = source->cellSizeForTable(this);
    return getDirection() == eng::ScrollViewDirection::Horizontal ? cell.width : cell.height;
}

void CTableViewEX::adjustScrollView() {
    stopScrolling();
    unscheduleAllSelectors();
    const float s = cellLength();
    if (s <= 0.0f) return;
    const bool horizontal = getDirection() == eng::ScrollViewDirection::Horizontal;
    const eng::Vec2 offset = getContentOffset();
    // Beyond either end the scroll view's bounce brings the list back; there is no cell to snap to.
    if (clampOffset(offset) != offset) {
        setContentOffsetInDuration(clampOffset(offset), kBounceSeconds);
        return;
    }
    // Measures from the list's start: offset 0 horizontally, the minimum offset vertically. With a
    // minimum of -600, an offset.y of -530 means 70 scrolled.
    const float scrolled = horizontal ? offset.x : offset.y - minContainerOffset().y;
    const float m = static_cast<float>(std::abs(static_cast<int>(scrolled)));
    const int o = static_cast<int>(m / s);
    const float b = o * s;
    const float d = m - b;
    // Up to one point past a boundary counts as aligned, so no tiny snap starts.
    if (m <= b + 1.0f) return;

    bool forward = false;
    const bool towardLater = m_iAdjustDirection == kAdjustLeft || m_iAdjustDirection == kAdjustUp;
    const bool matches = horizontal ? (m_iAdjustDirection == kAdjustLeft || m_iAdjustDirection == kAdjustRight)
                                    : (m_iAdjustDirection == kAdjustUp || m_iAdjustDirection == kAdjustDown);
    if (!matches) {
        LogAssert("Do None.", __FUNCTION__, __LINE__);
        return;
    }
    // The fraction is the share of a cell to drag before the list moves on, counted from the side
    // the drag came from, hence the mirrored threshold for drags toward earlier cells.
    forward = towardLater ? d > s * m_fFiducialScale : d > s - s * m_fFiducialScale;
    const float distance = forward ? (o + 1) * s - m : d;
    // Later cells lie at more negative x, and further from the top at larger y.
    eng::Vec2 target = offset;
    if (horizontal) {
        target.x += forward ? -distance : distance;
    } else {
        target.y += forward ? distance : -distance;
    }
    stopAllActions();
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Offset=%f, MoveDistance = %f", horizontal ? offset.x : offset.y,
                   distance);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Error X=%f", target.x);
    // 60 points at the default 160 per second take 0.375 s. A velocity of zero or less, or a
    // distance under one point, places the list at once.
    const float seconds = m_fAdjustVelocity > 0.0f ? static_cast<int>(distance) / m_fAdjustVelocity : 0.0f;
    if (seconds > 0.0f) {
        setContentOffsetInDuration(target, seconds);
    } else {
        setContentOffset(target, false);
    }
}

// Pulls positions outside the cells to the first or last index. A top-down list starts at the
// largest y, so a position above the container's height lies before the first cell. The list must
// not be empty, or the last index would be -1.
int CTableViewEX::clampedIndexAt(float along) const {
    const bool horizontal = getDirection() == eng::ScrollViewDirection::Horizontal;
    const int idx = indexFromOffset(horizontal ? eng::Vec2(along, 0) : eng::Vec2(0, along));
    if (idx >= 0) return idx;
    const bool beforeStart = (horizontal || getVerticalFillOrder() == eng::TableViewFillOrder::BottomUp)
                                 ? along < 0
                                 : along > getContainerSize().height;
    return beforeStart ? 0 : static_cast<int>(getCellCount()) - 1;
}

void CTableViewEX::triggerViewIdx(int index) {
    stopAllActions();
    stopScrolling();
    unscheduleAllSelectors();
    if (getCellCount() == 0 || !getDataSource()) return;
    const eng::ScrollViewDirection direction = getDirection();
    if (direction != eng::ScrollViewDirection::Horizontal && direction != eng::ScrollViewDirection::Vertical) {
        LogAssert("Direction is wrong!", __FUNCTION__, __LINE__);
        return;
    }
    const bool horizontal = direction == eng::ScrollViewDirection::Horizontal;
    const eng::Vec2 offset = getContentOffset();
    const eng::Node* container = getContainer();
    const float scale = horizontal ? container->getScaleX() : container->getScaleY();
    const float k = scale != 0.0f ? scale : 1.0f;
    // The visible stretch in the container's own units. With offset.x -350, view width 400, scale
    // 1 and cells of 100 it runs from 350 to 750, cells 3 to 7: 4 to 6 need no scrolling, while 3
    // and 7 may be cut off and are moved to the start.
    const float lo = -(horizontal ? offset.x : offset.y) / k;
    const float hi = lo + (horizontal ? getViewSize().width : getViewSize().height) / k;
    const int a = clampedIndexAt(lo), b = clampedIndexAt(hi);
    const int first = std::min(a, b), last = std::max(a, b);
    m_iTriggerIdx = index;
    if (first < index && index < last) return;

    const eng::Size cell = getDataSource()->cellSizeForTable(this);
    if (horizontal) {
        setContentOffset(eng::Vec2(-index * cell.width, offset.y), false);
    } else if (getVerticalFillOrder() == eng::TableViewFillOrder::BottomUp) {
        setContentOffset(eng::Vec2(offset.x, -index * cell.height), false);
    } else {
        // Top-down: cell `index` at the top of the view, counted from the list's top.
        setContentOffset(eng::Vec2(offset.x, minContainerOffset().y + index * cell.height), false);
    }
}

// The bounding box is in the parent's space, so the touch is converted there; without a parent the
// raw touch location is compared.
bool isInsideTouch(const eng::Touch* touch, const eng::Node* node) {
    if (!touch || !node) return false;
    const eng::Node* parent = node->getParent();
    const eng::Vec2 at = parent ? parent->convertTouchToNodeSpace(touch) : touch->getLocation();
    return node->boundingBox().containsPoint(at);
}

bool IsInsideTouchRect(const eng::Rect* rects, int count, const eng::Vec2& point, const eng::Node* layout) {
    if (!rects || !layout) return false;
    const eng::Vec2 at = layout->convertToNodeSpace(point);
    for (int i = 0; i < count; ++i) {
        if (rects[i].containsPoint(at)) return true;
    }
    return false;
}

}  // namespace Dunmarrow
