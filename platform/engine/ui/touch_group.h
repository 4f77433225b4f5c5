#pragma once
// The touch group: a layer that holds widget trees and hands touches to their widgets. It is
// one targeted touch handler at its own priority: it claims a touch (and, by default, swallows
// it) only when a shown, touch-enabled widget lies under the touch; that widget then gets the
// touch's moved, ended and cancelled phases. Its touch can be switched off as a whole.
//
// The modal pattern: a box's touch group at priority p serves the box's own widgets before the
// box's catch-all handler at p + 1 swallows every other touch.
#include <map>
#include <string>

#include "engine/node.h"
#include "engine/ui/layout.h"

namespace eng::ui {

class TouchGroup : public Layer {
public:
    static TouchGroup* create();
    bool init() override;
    ~TouchGroup() override;

    // Widgets go under the group's root container; the root is what look-ups search.
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void clear();
    Layout* getRootWidget() const { return root_; }
    Widget* getWidgetByTag(int tag) const;
    Widget* getWidgetByName(const std::string& name) const;

    // The widget a touch at this world point would reach, or null.
    Widget* widgetAt(const Vec2& worldPoint) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // The distance test of drags: has this touch moved more than `distance` along x since it
    // began.
    static bool isTouchMovedBeyondX(const Touch* touch, float distance);

    TouchGroup() = default;

private:
    Widget* owner(Touch* touch) const;
    void release(Touch* touch);

    Layout* root_ = nullptr;          // child
    std::map<int, Widget*> owners_;   // touch id -> widget, retained
};

}  // namespace eng::ui
