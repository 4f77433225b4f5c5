#pragma once
// Touches on a widget for screen fixtures: through the dispatcher at its centre, or straight on
// the widget after moving its holder so that the centre lies at a given point (a cell scrolled
// under a bar or a button, whose own touch would take it through the dispatcher).
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/widget.h"

namespace dmtest {

inline eng::Vec2 centreOf(const eng::ui::Widget* widget) {
    return widget->convertToWorldSpace(eng::Vec2(widget->getSize().width / 2, widget->getSize().height / 2));
}

inline void tapCentre(eng::ui::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    eng::Director::getInstance()->getTouchDispatcher()->tap(centreOf(widget));
}

inline void touchAt(eng::Node* holder, eng::ui::Widget* widget, const eng::Vec2& at) {
    const eng::Vec2 shift = at - centreOf(widget);
    holder->setPosition(holder->getPosition() + shift);
    eng::Touch touch;
    touch.begin(0, at);
    widget->onTouchBegan(&touch);
    widget->onTouchEnded(&touch);
}

}  // namespace dmtest
