/*
 * Routes touches to the front-most fitting widget in a tree under one root layout. When a touch
 * begins, a search from the root picks the widget, which is retained in a map under the touch id.
 * Later phases look up that entry instead of searching again, so the widget keeps its touch even
 * when the finger leaves it. The entry goes when the touch ends or is cancelled, or when the group
 * leaves the stage.
 */
#include "engine/ui/touch_group.h"

#include <cmath>

namespace eng::ui {

TouchGroup* TouchGroup::create() { return createAutoreleased<TouchGroup>(); }

bool TouchGroup::init() {
    if (!Layer::init()) return false;
    // The other methods use root_ without a null check, so init must succeed before widgets are
    // added or looked up.
    root_ = Layout::create();
    Node::addChild(root_);
    setTouchEnabled(true);
    return true;
}

TouchGroup::~TouchGroup() {
    for (auto& [id, w] : owners_) w->release();
}

void TouchGroup::addWidget(Widget* widget) {
    if (widget) root_->addChild(widget);
}

void TouchGroup::removeWidget(Widget* widget) {
    // Acts on direct children of the root; a widget nested deeper is left in place.
    if (widget && widget->getParent() == root_) root_->removeChild(widget, true);
}

void TouchGroup::clear() { root_->removeAllChildren(); }

Widget* TouchGroup::getWidgetByTag(int tag) const {
    // Searches child by child, so among equal tags the match in the earliest subtree wins.
    for (Node* n : root_->getChildren()) {
        if (Widget* w = Widget::seekWidgetByTag(Widget::asWidget(n), tag)) return w;
    }
    return nullptr;
}

Widget* TouchGroup::getWidgetByName(const std::string& name) const {
    for (Node* n : root_->getChildren()) {
        if (Widget* w = Widget::seekWidgetByName(Widget::asWidget(n), name)) return w;
    }
    return nullptr;
}

namespace {

// Front-most first: later children draw over earlier ones, and a widget's children over it.
Widget* findHit(Widget* w, const Vec2& p) {
    if (!w || !w->isShown()) return nullptr;
    // A clipping widget hides what lies outside it, so its whole subtree is skipped. Without
    // clipping, a child that sticks out can still be hit.
    if (w->isClippingEnabled() && !w->hitTest(p)) return nullptr;
    const auto& children = w->Node::getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Widget* child = Widget::asWidget(*it)) {
            if (Widget* hit = findHit(child, p)) return hit;
        } else if ((*it)->isVisible()) {
            // A plain node may host widgets of its own (a row layer inside a widget).
            for (auto jt = (*it)->getChildren().rbegin(); jt != (*it)->getChildren().rend(); ++jt) {
                if (Widget* hit = findHit(Widget::asWidget(*jt), p)) return hit;
            }
        }
    }
    // The widget itself is tried after its children, which lie in front of it.
    return w->isTouchEnabled() && w->hitTest(p) ? w : nullptr;
}

}  // namespace

Widget* TouchGroup::widgetAt(const Vec2& worldPoint) const {
    if (!isVisibleInTree()) return nullptr;
    // A clipping ancestor outside the group (a table view holding this row) limits it too.
    for (Node* n = getParent(); n; n = n->getParent()) {
        const Widget* w = Widget::asWidget(n);
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint)) return nullptr;
    }
    return findHit(root_, worldPoint);
}

Widget* TouchGroup::owner(Touch* touch) const {
    auto it = owners_.find(touch->getId());
    return it == owners_.end() ? nullptr : it->second;
}

void TouchGroup::release(Touch* touch) {
    auto it = owners_.find(touch->getId());
    if (it == owners_.end()) return;
    Widget* w = it->second;
    // The entry goes before the reference, so code run by the widget's destruction finds no
    // dangling pointer in the map.
    owners_.erase(it);
    w->release();
}

bool TouchGroup::onTouchBegan(Touch* touch) {
    if (!isTouchEnabled() || !isRunning()) return false;
    Widget* hit = widgetAt(touch->getLocation());
    if (!hit) return false;
    release(touch);  // a stale entry of a touch id that never ended
    hit->retain();
    owners_[touch->getId()] = hit;
    // The handler may take the group off the stage, where onExit drops the map's reference; this
    // one lasts through the call.
    RefPtr<Widget> keep(hit);
    hit->onTouchBegan(touch);
    return true;
}

void TouchGroup::onTouchMoved(Touch* touch) {
    Widget* w = owner(touch);
    if (!w) return;
    RefPtr<Widget> keep(w);
    // A widget disabled during the touch misses its moves but keeps ownership, so it gets later
    // ones if enabled again.
    if (w->isEnabled() && w->isTouchEnabled()) w->onTouchMoved(touch);
}

void TouchGroup::onTouchEnded(Touch* touch) {
    Widget* w = owner(touch);
    if (!w) return;
    RefPtr<Widget> keep(w);
    // Ownership ends before the handler runs, and also when the widget is disabled and the handler
    // is skipped.
    release(touch);
    if (w->isEnabled() && w->isTouchEnabled()) w->onTouchEnded(touch);
}

void TouchGroup::onTouchCancelled(Touch* touch) {
    Widget* w = owner(touch);
    if (!w) return;
    RefPtr<Widget> keep(w);
    release(touch);
    // Sent without the enabled test, so a widget disabled during the touch still learns that it is
    // over.
    w->onTouchCancelled(touch);
}

void TouchGroup::onExit() {
    for (auto& [id, w] : owners_) w->release();
    // Clearing the map keeps the destructor from releasing these widgets twice. They are not told
    // that their touches are cancelled.
    owners_.clear();
    Layer::onExit();
}

bool TouchGroup::isTouchMovedBeyondX(const Touch* touch, float distance) {
    // Counts both directions and excludes the limit itself: from x 100 with distance 12, x 88 is
    // not beyond but x 87 is. A null touch gives false.
    return touch && std::fabs(touch->getLocation().x - touch->getStartLocation().x) > distance;
}

}  // namespace eng::ui
