#pragma once
// The plain scroll view: a layer with a view size that shows part of a container node. A drag
// moves the container; released, it decelerates frame by frame and, with bounce on, springs back
// inside its range. Every move of the container is a scroll notification.
//
// It is a targeted touch handler at its touch priority that does not swallow; it claims a touch
// only inside its view rectangle while visible.
#include <vector>

#include "engine/node.h"

namespace eng {

class ScrollView;

enum class ScrollViewDirection { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
public:
    // Per frame while decelerating: the speed keeps this share of itself.
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kStopSpeed = 1.0f;  // points per frame
    static constexpr float kBounceSeconds = 0.15f;

    static ScrollView* create(const Size& viewSize);
    // The view makes its own container, which reports every move; a container of the caller's
    // could be moved unseen, so a non-null one is refused (false and a console line).
    bool initWithViewSize(const Size& viewSize, Node* container);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    Node* getContainer() const { return container_; }
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;

    void setDirection(ScrollViewDirection d) { direction_ = d; }
    ScrollViewDirection getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }

    // The container's position. Without bounce an offset is kept inside the range.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isNodeVisible(const Node* node) const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool isDragging() const { return dragging_; }
    // Set by any movement of the current touch; cleared when it ends.
    bool isTouchMoved() const { return touchMoved_; }
    size_t getTouchCount() const { return touches_.size(); }
    // The view's rectangle in world space.
    Rect getViewRect() const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void registerWithTouchDispatcher() override;

    // The container moved (drag, deceleration, animation, call). Tells the delegate.
    virtual void onContentOffsetChanged();

    ScrollView() = default;

protected:
    void stopScrolling();
    Vec2 clampOffset(const Vec2& offset) const;
    void decelerate(float dt);

private:
    void forget(Touch* touch);

    Size viewSize_;
    Node* container_ = nullptr;  // child
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchPoint_;
    Vec2 scrollDistance_;
    std::vector<Touch*> touches_;  // not retained: the dispatcher holds them while active
    ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace eng
