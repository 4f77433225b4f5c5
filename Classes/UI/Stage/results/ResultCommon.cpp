/*
 * Small helpers that bind a handler to a widget's touch end, check the game connection and put
 * numbers into labels; null widgets and labels are skipped.
 */
#include "UI/Stage/results/ResultCommon.h"

#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"
#include "UI/Common/ConnectionCheck.h"

namespace Dunmarrow {
namespace StageResult {

void OnTouchEnded(eng::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    // The listener keeps `action` for as long as the widget holds it, so whatever it captures must
    // live that long.
    widget->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

bool CheckConnected() {
    return UiCommon::TestGameConnection();
}

std::string Number(long long value) { return std::to_string(value); }

void SetNumber(eng::ui::Label* label, long long value) {
    if (label) label->setText(Number(value));
}

}  // namespace StageResult
}  // namespace Dunmarrow
