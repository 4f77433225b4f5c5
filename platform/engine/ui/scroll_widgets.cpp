/*
 * Scrolls content by moving an inner container under a clipping view, and builds lists on top of
 * that. Touches, jumps and timed scrolls end in the container's setPosition, which calls back into
 * the view; there the scroll events go out, and a list adds its report of hidden items. The
 * resting position lies between a minimum and 0 on each axis, and as y grows upwards, the vertical
 * minimum shows the top and 0 the bottom. init must have made the container before content is
 * added or scrolled. A list keeps its items both as children of the container and, in order, in
 * items_, so they have to be added and removed through the list's own methods.
 */
#include "engine/ui/scroll_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"

namespace eng::ui {

namespace {
constexpr float kEdgeEpsilon = 0.5f;  // half a point: an end is reached when this close
}  // namespace

// --- InnerContainer ---------------------------------------------------------------------------

InnerContainer* InnerContainer::create(ScrollView* owner) {
    auto* c = createAutoreleased<InnerContainer>();
    c->owner_ = owner;
    return c;
}

// The old position is compared before the base call overwrites it. Setting the same position again
// reports nothing, so listeners hear real moves only.
void InnerContainer::setPosition(const Vec2& p) {
    const bool moved = p != getPosition();
    Layout::setPosition(p);
    if (moved && owner_) owner_->onInnerContainerMoved();
}

// --- ScrollView -------------------------------------------------------------------------------

ScrollView::ScrollView() {
    setTouchEnabled(true);
    setClippingEnabled(true);
}

ScrollView::~ScrollView() {
    // The container may outlive the view if something else retains it. Without its back pointer
    // cleared, a later move would call into the destroyed view.
    if (inner_) inner_->detachOwner();
}

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = InnerContainer::create(this);
    // inner_ is set before this call because the three-argument addChild compares against it: a
    // match is attached to the view, while any other node goes into the container.
    Node::addChild(inner_, 0);
    return true;
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // A copy, not a reference: the container's size changes two lines down, and a reference would
    // then make the height difference below 0.
    const Size old = inner_->getContentSize();
    const Size s(std::max(size.width, view.width), std::max(size.height, view.height));
    inner_->setContentSize(s);
    // Keep the top edge where it was, so a vertical list keeps showing what it showed.
    Vec2 p = inner_->getPosition();
    // The top edge is at y plus height, so growth is taken off y. With a view 100 high, a
    // container growing from 300 to 500 at y -200 (its top) goes to -400, which is the new minimum
    // and still the top.
    p.y -= s.height - old.height;
    moveInnerTo(clampInner(p));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::onSizeChanged() {
    // The size can change before init has made the container. Afterwards, passing the container
    // its own size again enlarges it to at least the new view and clamps its position.
    if (!inner_) return;
    setInnerContainerSize(inner_->getContentSize());
}

// A view 100 high over a container of 300 gives -200. Content no larger than the view gives 0,
// which leaves a single valid position.
Vec2 ScrollView::minInnerPosition() const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - in.width), std::min(0.0f, view.height - in.height));
}

Vec2 ScrollView::clampInner(const Vec2& p) const {
    const Vec2 lo = minInnerPosition();
    return Vec2(std::min(0.0f, std::max(lo.x, p.x)), std::min(0.0f, std::max(lo.y, p.y)));
}

void ScrollView::moveInnerTo(const Vec2& p) { inner_->setPosition(p); }

void ScrollView::scrollInnerTo(const Vec2& p, float seconds) {
    // An earlier scroll or spring-back still running would set the position too and compete with
    // the new one.
    inner_->stopAllActions();
    if (seconds <= 0) {
        moveInnerTo(p);
        return;
    }
    inner_->runAction(MoveTo::create(seconds, p));
}

void ScrollView::jumpToTop() { moveInnerTo(Vec2(inner_->getPositionX(), minInnerPosition().y)); }
void ScrollView::jumpToBottom() { moveInnerTo(Vec2(inner_->getPositionX(), 0)); }
void ScrollView::jumpToLeft() { moveInnerTo(Vec2(0, inner_->getPositionY())); }
void ScrollView::jumpToRight() { moveInnerTo(Vec2(minInnerPosition().x, inner_->getPositionY())); }

// The vertical share is reversed because the top is the minimum: with a minimum of -200, 25
// percent gives -200 * 0.75 = -150. On the horizontal axis 0 is the left end, so the same percent
// there gives -50.
void ScrollView::jumpToPercentVertical(float percent) {
    const float p = std::min(100.0f, std::max(0.0f, percent));
    moveInnerTo(Vec2(inner_->getPositionX(), minInnerPosition().y * (1.0f - p / 100.0f)));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float p = std::min(100.0f, std::max(0.0f, percent));
    moveInnerTo(Vec2(minInnerPosition().x * p / 100.0f, inner_->getPositionY()));
}

void ScrollView::scrollToTop(float s) { scrollInnerTo(Vec2(inner_->getPositionX(), minInnerPosition().y), s); }
void ScrollView::scrollToBottom(float s) { scrollInnerTo(Vec2(inner_->getPositionX(), 0), s); }
void ScrollView::scrollToLeft(float s) { scrollInnerTo(Vec2(0, inner_->getPositionY()), s); }
void ScrollView::scrollToRight(float s) { scrollInnerTo(Vec2(minInnerPosition().x, inner_->getPositionY()), s); }

void ScrollView::scrollToPercentVertical(float percent, float s) {
    const float p = std::min(100.0f, std::max(0.0f, percent));
    scrollInnerTo(Vec2(inner_->getPositionX(), minInnerPosition().y * (1.0f - p / 100.0f)), s);
}

void ScrollView::scrollToPercentHorizontal(float percent, float s) {
    const float p = std::min(100.0f, std::max(0.0f, percent));
    scrollInnerTo(Vec2(minInnerPosition().x * p / 100.0f, inner_->getPositionY()), s);
}

void ScrollView::sendEvent(ScrollEventType type) {
    if (!listener_) return;
    // The listener may drop the last outside reference to the view or replace itself. The
    // reference and the copied function keep both alive until the call returns.
    RefPtr<ScrollView> keep(this);
    EventListener l = listener_;
    l(this, type);
}

// The position is read after the Scrolling event, so a move made by that listener is taken into
// account. An end is reported for an allowed axis that has room to scroll, and again on each move
// that stays near it. With a minimum of -200, y -199.7 sends ScrollToTop, but -210, pulled past
// the end, does not.
void ScrollView::onInnerContainerMoved() {
    sendEvent(ScrollEventType::Scrolling);
    const Vec2 p = inner_->getPosition();
    const Vec2 lo = minInnerPosition();
    if (verticalAllowed() && lo.y < 0) {
        if (std::fabs(p.y - lo.y) < kEdgeEpsilon) sendEvent(ScrollEventType::ScrollToTop);
        if (std::fabs(p.y) < kEdgeEpsilon) sendEvent(ScrollEventType::ScrollToBottom);
    }
    if (horizontalAllowed() && lo.x < 0) {
        if (std::fabs(p.x) < kEdgeEpsilon) sendEvent(ScrollEventType::ScrollToLeft);
        if (std::fabs(p.x - lo.x) < kEdgeEpsilon) sendEvent(ScrollEventType::ScrollToRight);
    }
}

void ScrollView::handleTouch(TouchEventType type, Touch* touch) {
    switch (type) {
        case TouchEventType::Began:
            // A touch catches content that is still scrolling or springing back; otherwise the
            // action would go on moving it under the finger.
            inner_->stopAllActions();
            dragging_ = true;
            lastTouch_ = touch->getLocation();
            break;
        case TouchEventType::Moved: {
            if (!dragging_) break;
            const Vec2 now = touch->getLocation();
            Vec2 delta = now - lastTouch_;
            // Updated even when the move is clamped or its axis is not allowed. The distance past
            // an end is therefore not stored up, and turning the finger round moves the content at
            // once.
            lastTouch_ = now;
            if (!horizontalAllowed()) delta.x = 0;
            if (!verticalAllowed()) delta.y = 0;
            Vec2 p = inner_->getPosition() + delta;
            if (!bounce_) {
                p = clampInner(p);
            } else {
                // Pulled past an end: at most a view's length.
                const Vec2 lo = minInnerPosition();
                const Size& v = getContentSize();
                // With a view of 100 and a minimum of -200, the position may go from -300 to 100
                // during the drag.
                p.x = std::min(v.width, std::max(lo.x - v.width, p.x));
                p.y = std::min(v.height, std::max(lo.y - v.height, p.y));
            }
            moveInnerTo(p);
            break;
        }
        case TouchEventType::Ended:
        case TouchEventType::Canceled: {
            if (!dragging_) break;
            dragging_ = false;
            // Inside the range the clamped position equals the current one and no action starts.
            // Past an end, the nearest valid position is the target of the spring-back.
            const Vec2 back = clampInner(inner_->getPosition());
            if (back != inner_->getPosition()) scrollInnerTo(back, kBounceBackSeconds);
            break;
        }
    }
}

void ScrollView::onTouchBegan(Touch* touch) {
    Widget::onTouchBegan(touch);
    handleTouch(TouchEventType::Began, touch);
}

void ScrollView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    handleTouch(TouchEventType::Moved, touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    handleTouch(TouchEventType::Ended, touch);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    Widget::onTouchCancelled(touch);
    handleTouch(TouchEventType::Canceled, touch);
}

// Touches handed over by another widget take the same path as the view's own, so a drag that
// starts on a child can scroll too.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    (void)sender;
    handleTouch(type, touch);
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int zOrder) { inner_->addChild(child, zOrder); }
void ScrollView::addChild(Node* child, int zOrder, int tag) {
    // The node's own overloads end here, also for the inner container itself.
    if (child == inner_) {
        Layout::addChild(child, zOrder, tag);
        return;
    }
    inner_->addChild(child, zOrder, tag);
}

// Content is removed from the container and other direct children from the view. A request to
// remove the container itself is ignored, as the other methods rely on inner_ staying attached.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_) {
        inner_->removeChild(child, cleanup);
    } else if (child != inner_) {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
const std::vector<Node*>& ScrollView::getChildren() const { return inner_->getChildren(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    direction_ = m->direction_;
    bounce_ = m->bounce_;
    listener_ = m->listener_;
    // Size and position are set directly on the container, without the clamping of
    // setInnerContainerSize. The listener is already copied here, so it hears the move if the
    // position differs.
    inner_->setContentSize(m->inner_->getContentSize());
    inner_->setPosition(m->inner_->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    const auto* m = dynamic_cast<const ScrollView*>(model);
    if (!m) return;
    for (Node* n : m->inner_->getChildren()) {
        // Children that are not widgets have no clone and are left out of the copy.
        if (const Widget* w = asWidget(n)) inner_->addChild(w->clone(), w->getZOrder());
    }
}

// --- ListView ---------------------------------------------------------------------------------

ListView::ListView() = default;

ListView::~ListView() {
    if (model_) model_->release();
}

ListView* ListView::create() { return createAutoreleased<ListView>(); }

void ListView::setItemModel(Widget* model) {
    // Retained before the old one is released, so setting the current model again cannot destroy
    // it in between. Null just drops the model.
    if (model) model->retain();
    if (model_) model_->release();
    model_ = model;
}

void ListView::pushBackDefaultItem() { insertDefaultItem(static_cast<int>(items_.size())); }

void ListView::insertDefaultItem(int index) {
    if (!model_) return;
    insertCustomItem(model_->clone(), index);
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, static_cast<int>(items_.size())); }

// An item that already has a parent is ignored. The index is clamped: with 3 items, -1 inserts at
// the front and 10 at the end.
void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || item->getParent()) return;
    const int n = static_cast<int>(items_.size());
    index = std::min(n, std::max(0, index));
    inner_->addChild(item);
    items_.insert(items_.begin() + index, item);
    // Keeps the selection on the same item: with item 1 selected, inserting at 1 makes it 2. No
    // selection, -1, is below any clamped index and stays.
    if (selected_ >= index) ++selected_;
    refreshView();
}

void ListView::removeItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    Widget* item = items_[static_cast<size_t>(index)];
    items_.erase(items_.begin() + index);
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
    // Indices have shifted, so a touch in progress is forgotten and its release sends no end
    // event.
    touchedItem_ = -1;
    inner_->removeChild(item, true);
    refreshView();
}

// An empty list passes -1, which removeItem ignores.
void ListView::removeLastItem() { removeItem(static_cast<int>(items_.size()) - 1); }

void ListView::removeAllItems() {
    // The list is emptied before the children go, so items_ never holds a removed widget; the copy
    // is what the loop walks.
    std::vector<Widget*> items = items_;
    items_.clear();
    selected_ = touchedItem_ = -1;
    for (Widget* w : items) inner_->removeChild(w, true);
    refreshView();
}

Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(index)];
}

int ListView::getIndex(const Widget* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

void ListView::setCurSelectedIndex(int index) {
    selected_ = (index >= 0 && index < static_cast<int>(items_.size())) ? index : -1;
}

// Works in two passes, because the positions depend on the final container size. Margins count
// between items only: two items of 50 with a margin of 10 total 110. Any direction but Horizontal
// is laid out as a column.
void ListView::refreshView() {
    if (!inner_) return;
    const bool horizontal = getDirection() == ScrollDirection::Horizontal;
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size& s = items_[i]->getContentSize();
        total += (horizontal ? s.width : s.height) + (i ? margin_ : 0.0f);
    }
    // Resizing can move the container, which would report before the items are in place. The flag
    // holds that back, and one report follows at the end.
    layingOut_ = true;
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    // Read back after the resize, since the container may be larger than the total: items
    // totalling 60 in a view of 100 start at 100, the top.
    const Size& in = inner_->getContentSize();
    float at = 0;
    for (Widget* w : items_) {
        const Size& s = w->getContentSize();
        const Vec2& a = w->getAnchorPoint();
        if (horizontal) {
            w->setPosition(Vec2(at + a.x * s.width, (in.height - s.height) * 0.5f + a.y * s.height));
            at += s.width + margin_;
        } else {
            // Items run from the top down.
            const float top = in.height - at;
            // A position refers to the anchor point, so the anchor's share of the size is added to
            // the lower left corner. An item 50 high with anchor 0.5 and its top at 110 gets y 110
            // - 50 + 25 = 85.
            w->setPosition(Vec2((in.width - s.width) * 0.5f + a.x * s.width, top - s.height + a.y * s.height));
            at += s.height + margin_;
        }
    }
    layingOut_ = false;
    report();
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    refreshView();
}

// With a minimum of -200, y -200 gives 2, -100 gives 3 and 0 gives 1. The tolerance keeps small
// rounding differences from counting as hidden items, and a pull past the start still gives 2.
int ListView::computeEdgeState() const {
    const Vec2 p = inner_->getPosition();
    const Vec2 lo = minInnerPosition();
    bool hiddenBefore = false, hiddenAfter = false;
    if (getDirection() == ScrollDirection::Horizontal) {
        hiddenBefore = p.x < -kEdgeEpsilon;
        hiddenAfter = p.x > lo.x + kEdgeEpsilon;
    } else {
        // Vertical: the start is the top (inner y at its minimum).
        hiddenBefore = p.y > lo.y + kEdgeEpsilon;
        hiddenAfter = p.y < -kEdgeEpsilon;
    }
    return (hiddenBefore ? 1 : 0) | (hiddenAfter ? 2 : 0);
}

void ListView::report() {
    // Stored before the call, so getEdgeState already returns the new state inside the listener.
    // The listener is called on every report, even when the state is unchanged.
    edgeState_ = computeEdgeState();
    if (edgeListener_) {
        RefPtr<ListView> keep(this);
        EdgeListener l = edgeListener_;
        l(this, edgeState_);
    }
}

void ListView::onInnerContainerMoved() {
    ScrollView::onInnerContainerMoved();
    if (!layingOut_) report();
}

Vec2 ListView::positionShowingItem(int index) const {
    Vec2 p = inner_->getPosition();
    const Widget* w = getItem(index);
    // An index out of range yields the current position, so the jump or scroll goes nowhere.
    if (!w) return p;
    const Size& view = getContentSize();
    const Size& s = w->getContentSize();
    const Vec2 origin = w->getPosition() - Vec2(w->getAnchorPoint().x * s.width, w->getAnchorPoint().y * s.height);
    if (getDirection() == ScrollDirection::Horizontal) {
        const float left = origin.x + p.x, right = left + s.width;
        if (left < 0) {
            p.x -= left;
        } else if (right > view.width) {
            p.x -= right - view.width;
        }
    } else {
        const float bottom = origin.y + p.y, top = bottom + s.height;
        // An item 50 high at y 50 in the container, with the container at -200, has its bottom at
        // -150; taking that off gives -50 and puts the bottom at 0. The top is tested first, so an
        // item taller than the view that sticks out at both ends is aligned by its top.
        if (top > view.height) {
            p.y -= top - view.height;
        } else if (bottom < 0) {
            p.y -= bottom;
        }
    }
    return clampInner(p);
}

void ListView::jumpToItem(int index) { moveInnerTo(positionShowingItem(index)); }

void ListView::scrollToItem(int index, float seconds) { scrollInnerTo(positionShowingItem(index), seconds); }

void ListView::sendListEvent(ListViewEventType type) {
    if (!listListener_) return;
    RefPtr<ListView> keep(this);
    EventListener l = listListener_;
    l(this, type);
}

void ListView::handleTouch(TouchEventType type, Touch* touch) {
    ScrollView::handleTouch(type, touch);
    if (type == TouchEventType::Began) {
        touchedItem_ = -1;
        for (size_t i = 0; i < items_.size(); ++i) {
            // The search goes on after a hit, so where items overlap the later one is taken.
            if (items_[i]->isShown() && items_[i]->hitTest(touch->getLocation())) touchedItem_ = static_cast<int>(i);
        }
        if (touchedItem_ >= 0) {
            selected_ = touchedItem_;
            sendListEvent(ListViewEventType::OnSelectedItemStart);
        }
    } else if (type == TouchEventType::Ended && touchedItem_ >= 0) {
        // Cleared before the event goes out, so the listener finds no touch in progress. The end
        // event follows a release even after a drag, while a cancelled touch sends none.
        touchedItem_ = -1;
        sendListEvent(ListViewEventType::OnSelectedItemEnd);
    } else if (type == TouchEventType::Canceled) {
        touchedItem_ = -1;
    }
}

void ListView::copySpecialProperties(const Widget* model) {
    ScrollView::copySpecialProperties(model);
    const auto* m = dynamic_cast<const ListView*>(model);
    if (!m) return;
    // The copy shares and retains the same model widget; it does not clone it. The selection is
    // not copied.
    setItemModel(m->model_);
    margin_ = m->margin_;
    listListener_ = m->listListener_;
    edgeListener_ = m->edgeListener_;
}

// Replaces the base version, which would add the clones to the container without entering them in
// items_, leaving them out of the layout and the selection.
void ListView::copyClonedWidgetChildren(const Widget* model) {
    const auto* m = dynamic_cast<const ListView*>(model);
    if (!m) return;
    for (Widget* item : m->items_) pushBackCustomItem(item->clone());
}

}  // namespace eng::ui
