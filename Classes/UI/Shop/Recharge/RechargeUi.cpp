/*
 * Wraps the widget and event calls that the shop pop-ups repeat. The helpers taking a widget do
 * nothing on null, so a lookup result can be passed in unchecked.
 */
#include "UI/Shop/Recharge/RechargeUi.h"

#include "Config/GameString.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"
#include "UI/Common/ConnectionCheck.h"

namespace Dunmarrow {
namespace RechargeUi {

void OnTouchEnded(eng::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    // The listener owns the action, so whatever the action captures must stay valid as long as the
    // widget can be touched. Touch phases other than Ended are ignored.
    widget->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

void SetText(eng::ui::Widget* widget, const std::string& text) {
    // A widget that is not a Label is left as it is.
    if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) label->setText(text);
}

void Click() { EventSystem::Sound::playEffect(kClickSound); }

void ShowTip(unsigned n) { Game::CRootScene::ShowSystemTips(Game::GameString(n)); }

void SetShown(eng::ui::Widget* widget, bool shown) {
    if (!widget) return;
    widget->setVisible(shown);
    widget->setEnabled(shown);
}

bool CheckConnected() {
    return UiCommon::TestGameConnection();
}

}  // namespace RechargeUi
}  // namespace Dunmarrow
