/*
 * Implements the base behaviour of UI widgets: touch handling, highlight state, hosted plain
 * nodes, look-ups and cloning. A touch enters through one of the onTouch methods, which stores the
 * position, updates the highlight, tells the widget ancestors and then calls this widget's own
 * listener. Hosted nodes are ordinary children that are also listed in nodes_, so the removal
 * methods must keep that list and the child list in step. Cloning goes partly through virtual
 * steps, which lets a subclass supply its own type and state.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

Widget::Widget() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Widget::~Widget() = default;

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() { return Node::init(); }

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::setEnabled(bool enabled) { enabled_ = enabled; }

void Widget::setBright(bool bright) {
    bright_ = bright;
    onBrightChanged();
}

void Widget::setBrightStyle(BrightStyle style) {
    brightStyle_ = style;
    // Keeps highlighted_ in step with the style; None and Normal both clear it. Otherwise the
    // early return in setHighlighted would compare against a stale flag.
    highlighted_ = style == BrightStyle::Highlight;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    brightStyle_ = highlighted ? BrightStyle::Highlight : BrightStyle::Normal;
    onPressStateChanged();
}

// Strictly more than the distance, in either direction: with a start x of 100 and a distance of
// 10, 90 gives false and 89 gives true.
bool Widget::isTouchMovedBeyondX(float distance) const { return std::fabs(touchMove_.x - touchStart_.x) > distance; }

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Walks through plain nodes as well, so one in between does not end the search for clipping
    // widgets.
    for (Node* n = getParent(); n; n = n->getParent()) {
        const Widget* w = dynamic_cast<const Widget*>(n);
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::pushTouchEvent(TouchEventType type) {
    if (!touchListener_) return;
    // The listener may remove this widget; keep it alive until the call returns.
    RefPtr<Widget> keep(this);
    // Calls a copy, because the listener may install another one and so destroy the function
    // object that is running.
    TouchListener listener = touchListener_;
    listener(this, type);
}

void Widget::propagateToAncestors(TouchEventType type, Touch* touch) {
    RefPtr<Widget> keep(this);
    // Ends at the first parent that is not a widget, since getWidgetParent returns null there.
    for (Widget* p = getWidgetParent(); p; p = p->getWidgetParent()) {
        RefPtr<Widget> keepParent(p);
        p->interceptTouchEvent(type, this, touch);
    }
}

void Widget::onTouchBegan(Touch* touch) {
    // Both positions start equal, so isTouchMovedBeyondX measures from zero and not from the
    // previous touch's last position.
    touchStart_ = touchMove_ = touch->getLocation();
    setHighlighted(true);
    propagateToAncestors(TouchEventType::Began, touch);
    pushTouchEvent(TouchEventType::Began);
}

void Widget::onTouchMoved(Touch* touch) {
    touchMove_ = touch->getLocation();
    setHighlighted(hitTest(touchMove_));
    propagateToAncestors(TouchEventType::Moved, touch);
    pushTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
    touchEnd_ = touchMove_ = touch->getLocation();
    // A touch released off the widget counts as cancelled, as a finger sliding off a button.
    const bool inside = hitTest(touchEnd_);
    setHighlighted(false);
    propagateToAncestors(inside ? TouchEventType::Ended : TouchEventType::Canceled, touch);
    pushTouchEvent(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch* touch) {
    // touchMove_ keeps the last move position, so the place where the cancel was reported does not
    // enter the drag test.
    touchEnd_ = touch->getLocation();
    setHighlighted(false);
    propagateToAncestors(TouchEventType::Canceled, touch);
    pushTouchEvent(TouchEventType::Canceled);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch*) {}

void Widget::addNode(Node* node, int zOrder, int tag) {
    if (!node || isWidget(node)) return;
    if (node->getParent()) return;  // Node::addChild would refuse it too
    Node::addChild(node, zOrder, tag);
    // nodes_ does not retain its nodes, so a node is listed only once it really is a child.
    if (node->getParent() == this) nodes_.push_back(node);
}

Node* Widget::getNodeByTag(int tag) const {
    for (Node* n : nodes_) {
        if (n->getTag() == tag) return n;
    }
    return nullptr;
}

void Widget::removeNode(Node* node) {
    auto it = std::find(nodes_.begin(), nodes_.end(), node);
    if (it == nodes_.end()) return;
    // Erased first, since removeChild may release the node and leave a dangling pointer in the
    // list.
    nodes_.erase(it);
    Node::removeChild(node, true);
}

void Widget::removeNodeByTag(int tag) {
    if (Node* n = getNodeByTag(tag)) removeNode(n);
}

void Widget::removeAllNodes() {
    std::vector<Node*> nodes = nodes_;
    nodes_.clear();
    for (Node* n : nodes) Node::removeChild(n, true);
}

void Widget::removeChild(Node* child, bool cleanup) {
    // A hosted node can also be removed through the general child interface, and must then leave
    // nodes_ too. Widget children are simply not found there.
    auto it = std::find(nodes_.begin(), nodes_.end(), child);
    if (it != nodes_.end()) nodes_.erase(it);
    Node::removeChild(child, cleanup);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    nodes_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

Widget* Widget::getWidgetParent() const { return dynamic_cast<Widget*>(getParent()); }

Widget* Widget::getChildWidgetByTag(int tag) const {
    for (Node* n : getChildren()) {
        if (n->getTag() == tag) {
            if (Widget* w = asWidget(n)) return w;
        }
    }
    return nullptr;
}

Widget* Widget::seekWidgetByTag(Widget* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (Node* n : root->getChildren()) {
        // asWidget gives null for a plain node, which ends that branch at once: widgets below a
        // plain node are not found.
        if (Widget* found = seekWidgetByTag(asWidget(n), tag)) return found;
    }
    return nullptr;
}

Widget* Widget::seekWidgetByName(Widget* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* n : root->getChildren()) {
        if (Widget* found = seekWidgetByName(asWidget(n), name)) return found;
    }
    return nullptr;
}

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copyProperties(const Widget* model) {
    setTag(model->getTag());
    setName(model->getName());
    setAnchorPoint(model->getAnchorPoint());
    setContentSize(model->getContentSize());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setEnabled(model->enabled_);
    setTouchEnabled(model->touchEnabled_);
    // Set directly, so no hook runs yet; clone() calls onBrightChanged once the children are in
    // place.
    bright_ = model->bright_;
    brightStyle_ = model->brightStyle_;
    touchListener_ = model->touchListener_;
}

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* n : model->getChildren()) {
        if (const Widget* w = asWidget(n)) addChild(w->clone(), w->getZOrder());
    }
}

Widget* Widget::clone() const {
    // A subclass with its own state must return its own type here, because copySpecialProperties
    // expects both widgets to be of the same type.
    Widget* copy = createCloneInstance();
    copy->copyProperties(this);
    copy->copySpecialProperties(this);
    copy->copyClonedWidgetChildren(this);
    copy->onBrightChanged();
    return copy;
}

void Widget::visit() {
    if (!enabled_) return;
    Node::visit();
}

}  // namespace eng::ui
