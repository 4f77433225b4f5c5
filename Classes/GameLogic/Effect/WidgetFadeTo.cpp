/*
 * Fades a widget from the opacity it has when the action starts to end_, which create sets and
 * clone passes on.
 */
#include "GameLogic/Effect/WidgetFadeTo.h"

#include "engine/ui/widget.h"

namespace Dunmarrow {

CWidgetFadeTo* CWidgetFadeTo::create(float duration, uint8_t opacity) {
    auto* action = new CWidgetFadeTo();
    action->initWithDuration(duration);
    action->end_ = opacity;
    action->autorelease();
    return action;
}

void CWidgetFadeTo::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    if (eng::ui::Widget* widget = eng::ui::Widget::asWidget(target)) m_startOpacity = widget->getOpacity();
}

void CWidgetFadeTo::update(float t) {
    eng::ui::Widget* widget = eng::ui::Widget::asWidget(target_);
    if (!widget) return;
    const float value = m_startOpacity + (static_cast<float>(end_) - m_startOpacity) * t;
    // The clamp comes before the cast because an out-of-range float has no defined uint8_t value:
    // 200 to 100 at t = 2.2 gives -20, stored as 0.
    widget->setOpacity(static_cast<uint8_t>(value < 0.0f ? 0.0f : value > 255.0f ? 255.0f : value));
}

CWidgetFadeTo* CWidgetFadeTo::clone() const { return create(duration_, end_); }

}  // namespace Dunmarrow
