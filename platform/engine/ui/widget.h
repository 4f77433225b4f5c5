#pragma once
// The UI widget base: a node with a size, touch flags, enable/bright state, touch events with
// their start, move and end positions, look-ups under a root, cloning, and plain nodes hosted
// beside its widget children.
//
// A disabled widget is neither drawn nor touchable (its visible flag is left as it is).
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng::ui {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };
enum class BrightStyle { None = -1, Normal = 0, Highlight = 1 };

class Widget : public Node {
public:
    using TouchListener = std::function<void(Ref* sender, TouchEventType type)>;

    Widget();
    static Widget* create();
    bool init() override;
    ~Widget() override;

    // Size is the content size; widgets lay their parts out again when it changes.
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;

    // Enable: off hides the widget from drawing and hit tests.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Bright off shows the disabled look (a button's disabled texture) without changing touch.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // Drawn and hit-tested: visible and enabled.
    bool isShown() const { return isVisible() && enabled_; }

    void addTouchEventListener(TouchListener listener) { touchListener_ = std::move(listener); }
    const Vec2& getTouchStartPos() const { return touchStart_; }
    const Vec2& getTouchMovePos() const { return touchMove_; }
    const Vec2& getTouchEndPos() const { return touchEnd_; }
    // The drag test of list cells and map nodes: has the current (or last) touch moved more than
    // `distance` along x from where it began.
    bool isTouchMovedBeyondX(float distance) const;

    // Hit test in world coordinates against this widget's box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True unless a clipping ancestor leaves the point outside its box.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    virtual bool isClippingEnabled() const { return false; }

    // Touch entry points, called by the touch group that found this widget under the touch.
    virtual void onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
    // Containers (scroll, list and page views) also see the touches of their descendants.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // Plain nodes hosted by the widget (armatures, sprites, labels); kept apart from the widget
    // children so look-ups and clones see only widgets.
    void addNode(Node* node, int zOrder = 0, int tag = kInvalidTag);
    Node* getNodeByTag(int tag) const;
    const std::vector<Node*>& getNodes() const { return nodes_; }
    void removeNode(Node* node);
    void removeNodeByTag(int tag);
    void removeAllNodes();
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // The nearest widget above this one, or null.
    Widget* getWidgetParent() const;
    // Direct widget child by tag or name.
    Widget* getChildWidgetByTag(int tag) const;
    // Depth-first search of the whole tree under (and including) root.
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);

    // A deep copy of this widget and its widget children (hosted plain nodes are not copied),
    // listeners included, handed to reference counting.
    Widget* clone() const;

    // "Is this a UI widget".
    static Widget* asWidget(Node* node) { return dynamic_cast<Widget*>(node); }
    static bool isWidget(const Node* node) { return dynamic_cast<const Widget*>(node) != nullptr; }
    virtual std::string getDescription() const { return "Widget"; }

    void visit() override;

protected:
    virtual Widget* createCloneInstance() const;
    // Copies this type's own state from a widget of the same type.
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    virtual void onSizeChanged() {}
    virtual void onPressStateChanged() {}
    virtual void onBrightChanged() {}
    void pushTouchEvent(TouchEventType type);
    // Hands the touch to every widget ancestor, nearest first.
    void propagateToAncestors(TouchEventType type, Touch* touch);

private:
    void copyProperties(const Widget* model);

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool bright_ = true;
    bool highlighted_ = false;
    BrightStyle brightStyle_ = BrightStyle::Normal;
    TouchListener touchListener_;
    Vec2 touchStart_;
    Vec2 touchMove_;
    Vec2 touchEnd_;
    std::vector<Node*> nodes_;  // not retained: they are children
};

}  // namespace eng::ui
