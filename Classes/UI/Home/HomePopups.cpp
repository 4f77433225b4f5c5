/*
 * Registers the factories of the system menu and the award fly-in and a console command for the
 * unlock check, and gives the pop-up screens two small helpers.
 */
#include "UI/Home/HomePopups.h"

#include <any>
#include <string>
#include <vector>

#include "Engine/GameScene.h"
#include "UI/Home/DropItemFlyLayer.h"
#include "UI/Home/FunctionUnlockLayer.h"
#include "UI/Home/SystemMenuLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/application.h"
#include "engine/armature/armature.h"
#include "engine/console.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

namespace HomePopupUi {

// The action moves into the widget's listener, so whatever it captures must live as long as the
// widget can be touched.
void OnTouchEnded(eng::ui::Widget* widget, std::function<void()> action) {
    if (!widget) return;
    widget->addTouchEventListener([action = std::move(action)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) action();
    });
}

void HideIndicateArmature() {
    if (Game::g_pIndicateArmature) Game::g_pIndicateArmature->setVisible(false);
}

}  // namespace HomePopupUi

namespace {

bool commandFunctionUnlock(const std::vector<std::string>& args, std::string* error) {
    if (!args.empty()) {
        *error = std::string(kUnlockCommand) + " takes nothing";
        return false;
    }
    eng::Console::writef("function unlock: %d", Open2FunctionLayer(false));
    return true;
}

}  // namespace

void RegisterHomePopups() {
    RegisterPopupFactory(kMenuPopup, [](const std::any&) { OpenMenuLayer(); });
    RegisterPopupFactory(kDropItemFlyPopup, [](const std::any& argument) {
        // The pointer form of any_cast gives null for another type, so an argument that is empty
        // or not exactly this vector ends at the log line below instead of throwing.
        if (const auto* awards = std::any_cast<std::vector<GameNet::SShowRaiseHero>>(&argument)) {
            ShowDropItemFlyLayer(*awards);
        } else {
            eng::Console::writef("Popup{%s} takes a list of awards: nothing opened", kDropItemFlyPopup);
        }
    });
    eng::Application::addCommand(kUnlockCommand, &commandFunctionUnlock);
}

}  // namespace Dunmarrow
