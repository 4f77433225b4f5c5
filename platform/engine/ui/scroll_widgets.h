#pragma once
// The scroll view widget (an inner container dragged inside a clipping panel) and the list view
// built on it (items laid out in a row or column, an item model to clone, a selection, and the
// report of where the content stands after every scroll).
//
// Content children live in the inner container: addChild and the look-ups getChildByTag and
// getChildByName of these classes go there. Dragging follows the finger; with bounce on the
// content may be pulled past an end and springs back when released.
#include <functional>
#include <vector>

#include "engine/ui/layout.h"

namespace eng::ui {

enum class ScrollDirection { None, Vertical, Horizontal, Both };
enum class ScrollEventType { ScrollToTop = 0, ScrollToBottom = 1, ScrollToLeft = 2, ScrollToRight = 3, Scrolling = 4 };

class ScrollView;

// The scrolled content; tells its view whenever it moves (drags, jumps, actions).
class InnerContainer : public Layout {
public:
    static InnerContainer* create(ScrollView* owner);
    void setPosition(const Vec2& p) override;
    using Node::setPosition;
    void detachOwner() { owner_ = nullptr; }

private:
    ScrollView* owner_ = nullptr;
};

class ScrollView : public Layout {
public:
    using EventListener = std::function<void(Ref* sender, ScrollEventType type)>;
    static constexpr float kBounceBackSeconds = 0.2f;

    ScrollView();
    ~ScrollView() override;
    static ScrollView* create();
    bool init() override;
    std::string getDescription() const override { return "ScrollView"; }

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0: top (or left), 100: bottom (or right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void scrollToLeft(float seconds);
    void scrollToRight(float seconds);
    void scrollToPercentVertical(float percent, float seconds);
    void scrollToPercentHorizontal(float percent, float seconds);
    bool isDragging() const { return dragging_; }

    void addEventListener(EventListener listener) { listener_ = std::move(listener); }

    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;

    void onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    // Called by the inner container whenever it moves.
    virtual void onInnerContainerMoved();

protected:
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    virtual void handleTouch(TouchEventType type, Touch* touch);

    // Range of the inner container's position: [min, 0] on each axis.
    Vec2 minInnerPosition() const;
    Vec2 clampInner(const Vec2& p) const;
    void moveInnerTo(const Vec2& p);
    void scrollInnerTo(const Vec2& p, float seconds);
    void sendEvent(ScrollEventType type);
    bool horizontalAllowed() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
    bool verticalAllowed() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }

    InnerContainer* inner_ = nullptr;  // child

private:
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = false;
    bool dragging_ = false;
    Vec2 lastTouch_;
    EventListener listener_;
};

enum class ListViewEventType { OnSelectedItemStart = 0, OnSelectedItemEnd = 1 };

class ListView : public ScrollView {
public:
    using EventListener = std::function<void(Ref* sender, ListViewEventType type)>;
    // state bit 1: items hidden before the start (left or top); bit 2: items hidden beyond the
    // far end. So 1 at the far end, 2 at the start, 3 in between, 0 when all fit.
    using EdgeListener = std::function<void(ListView* sender, int state)>;

    ListView();
    ~ListView() override;
    static ListView* create();
    std::string getDescription() const override { return "ListView"; }

    // The model is retained; default items are clones of it.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return model_; }
    void pushBackDefaultItem();
    void insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(int index) const;  // null out of range
    const std::vector<Widget*>& getItems() const { return items_; }
    int getIndex(const Widget* item) const;  // -1 when not an item

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void refreshView();

    int getCurSelectedIndex() const { return selected_; }
    void setCurSelectedIndex(int index);
    void addEventListener(EventListener listener) { listListener_ = std::move(listener); }

    // Brings the item fully into view with the least movement; no animation.
    void jumpToItem(int index);
    void scrollToItem(int index, float seconds);

    void setEdgeListener(EdgeListener listener) { edgeListener_ = std::move(listener); }
    // The last report; 0 before the first one.
    int getEdgeState() const { return edgeState_; }
    // What the report would say now.
    int computeEdgeState() const;

    void onInnerContainerMoved() override;

protected:
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void onSizeChanged() override;
    void handleTouch(TouchEventType type, Touch* touch) override;

private:
    Vec2 positionShowingItem(int index) const;
    void report();
    void sendListEvent(ListViewEventType type);

    std::vector<Widget*> items_;  // children of the inner container
    Widget* model_ = nullptr;     // retained
    float margin_ = 0.0f;
    int selected_ = -1;
    int touchedItem_ = -1;
    int edgeState_ = 0;
    bool layingOut_ = false;
    EventListener listListener_;
    EdgeListener edgeListener_;
};

}  // namespace eng::ui
