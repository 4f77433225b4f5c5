/*
 * Scrolls by moving a child container whose position is the content offset. A drag shifts the
 * offset, lifting the last finger starts decelerate on a schedule, and an offset out of range is
 * brought back by a MoveTo action. A change of position made through the container's setPosition
 * comes back through onContentOffsetChanged to the delegate. stopScrolling ends both the schedule
 * and the action, and runs before a new drag or animated move.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/touch.h"

namespace eng {

namespace {

// The container tells its view about every move, whoever moved it.
class ScrollContainer : public Node {
public:
    // Not an owning pointer. The view's destructor clears it.
    ScrollView* owner = nullptr;
    void setPosition(const Vec2& p) override {
        // Compared before the move, since afterwards the two would be equal. Setting the same
        // position again notifies nobody.
        const bool moved = p != getPosition();
        Node::setPosition(p);
        if (moved && owner) owner->onContentOffsetChanged();
    }
    using Node::setPosition;
};

const char* kDecelerateKey = "scroll.decelerate";

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    auto* v = new ScrollView();
    if (!v->initWithViewSize(viewSize, nullptr)) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

ScrollView::~ScrollView() {
    // Something else may still hold the container; moving it later would otherwise call a
    // destroyed view. The cast gives null when init failed before a container was made.
    if (auto* c = dynamic_cast<ScrollContainer*>(container_)) c->owner = nullptr;
}

// Only a null container is accepted, because the view makes its own ScrollContainer, the type that
// reports its moves.
bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (container) {
        Console::write("ScrollView: refused a container of the caller's (its moves would go unseen)");
        return false;
    }
    if (!Layer::init()) return false;
    auto* c = createAutoreleased<ScrollContainer>();
    c->owner = this;
    container_ = c;
    container_->ignoreAnchorPointForPosition(false);
    // Anchored at the lower-left corner, so the container's position can be used directly as the
    // offset.
    container_->setAnchorPoint(Vec2(0, 0));
    Node::addChild(container_);
    setViewSize(viewSize);
    setTouchEnabled(true);
    setSwallowsTouches(false);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContainerSize(const Size& size) { container_->setContentSize(size); }
const Size& ScrollView::getContainerSize() const { return container_->getContentSize(); }

// The offset at which the container's top right corner meets the view's. A view 200 high with a
// container 500 high gives y = -300.
Vec2 ScrollView::minContainerOffset() const {
    const Size& c = container_->getContentSize();
    return Vec2(viewSize_.width - c.width * container_->getScaleX(), viewSize_.height - c.height * container_->getScaleY());
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

// With a container 150 high in a view 200 high the minimum is 50 and the maximum 0, so y comes out
// as 50 for any input.
Vec2 ScrollView::clampOffset(const Vec2& o) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // When the container is smaller than the view the minimum wins: it rests at the view's top.
    return Vec2(std::max(lo.x, std::min(hi.x, o.x)), std::max(lo.y, std::min(hi.y, o.y)));
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    // A bouncing view may be set beyond its range here. The animated path above does not clamp
    // either.
    container_->setPosition(bounceable_ ? offset : clampOffset(offset));
}

Vec2 ScrollView::getContentOffset() const { return container_->getPosition(); }

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    // An earlier animation or glide would otherwise keep moving the container against the new one.
    stopScrolling();
    container_->runAction(MoveTo::create(seconds, offset));
}

void ScrollView::stopScrolling() {
    // Stops every action on the container, including ones started by other code.
    container_->stopAllActions();
    unschedule(kDecelerateKey);
}

bool ScrollView::isNodeVisible(const Node* node) const {
    const Vec2 o = getContentOffset();
    // Moves the view's rectangle into the container's coordinates: at y = -300 the visible part
    // starts at 300. The node should be a direct child of the container, so that its bounding box
    // uses the same coordinates.
    const Rect view(-o.x, -o.y, viewSize_.width, viewSize_.height);
    return view.intersectsRect(node->boundingBox());
}

Rect ScrollView::getViewRect() const {
    return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

void ScrollView::onContentOffsetChanged() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, getTouchPriority(), isSwallowsTouches());
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!isVisibleInTree() || !isRunning()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touches_.push_back(touch);
    // Only the first finger starts a drag and halts a running glide. Further fingers are just
    // recorded, and onTouchMoved does nothing while more than one is down.
    if (touches_.size() == 1) {
        touchPoint_ = convertTouchToNodeSpace(touch);
        touchMoved_ = false;
        dragging_ = true;
        scrollDistance_ = Vec2();
        stopScrolling();
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) return;
    if (touches_.size() != 1 || !dragging_) return;
    // Measured in the view's space, not the container's, so the scrolling itself does not disturb
    // the next difference.
    const Vec2 now = convertTouchToNodeSpace(touch);
    Vec2 delta = now - touchPoint_;
    touchPoint_ = now;
    if (delta.x == 0 && delta.y == 0) return;
    // Set before the direction filter, so a sideways drag on a vertical view counts as movement
    // although nothing scrolls.
    touchMoved_ = true;
    if (direction_ == ScrollViewDirection::Vertical) delta.x = 0;
    if (direction_ == ScrollViewDirection::Horizontal) delta.y = 0;
    if (direction_ == ScrollViewDirection::None) delta = Vec2();
    // The last step doubles as the starting speed for decelerate.
    scrollDistance_ = delta;
    setContentOffset(getContentOffset() + delta);
}

void ScrollView::forget(Touch* touch) {
    auto it = std::find(touches_.begin(), touches_.end(), touch);
    if (it != touches_.end()) touches_.erase(it);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) return;
    forget(touch);
    if (!touches_.empty()) return;
    // After a drag, decelerate also brings the content back into range. The other branch serves a
    // touch that halted a bounce midway and was lifted without moving.
    if (touchMoved_) {
        schedule(kDecelerateKey, [this](float dt) { decelerate(dt); });
    } else if (clampOffset(getContentOffset()) != getContentOffset()) {
        setContentOffsetInDuration(clampOffset(getContentOffset()), kBounceSeconds);
    }
    dragging_ = false;
    touchMoved_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    forget(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
        // A cancelled touch gets no glide, only the return into range.
        const Vec2 back = clampOffset(getContentOffset());
        if (back != getContentOffset()) setContentOffsetInDuration(back, kBounceSeconds);
    }
}

// Runs once per scheduled tick and shrinks the step by a fixed factor, without using the elapsed
// time.
void ScrollView::decelerate(float) {
    if (dragging_) {
        unschedule(kDecelerateKey);
        return;
    }
    scrollDistance_ = scrollDistance_ * kDeceleration;
    const Vec2 next = getContentOffset() + scrollDistance_;
    const Vec2 inside = clampOffset(next);
    const bool slow = std::fabs(scrollDistance_.x) < kStopSpeed && std::fabs(scrollDistance_.y) < kStopSpeed;
    if (!bounceable_) {
        container_->setPosition(inside);
        // Without bouncing, the content stops at the edge as soon as a step would cross it.
        if (slow || inside != next) unschedule(kDecelerateKey);
        return;
    }
    // With bouncing, the step that crosses the edge is shown in full, then the glide ends and an
    // animation leads back to the edge.
    container_->setPosition(next);
    if (slow || inside != next) {
        unschedule(kDecelerateKey);
        if (inside != next) setContentOffsetInDuration(inside, kBounceSeconds);
    }
}

}  // namespace eng
