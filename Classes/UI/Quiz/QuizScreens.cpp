#include "UI/Quiz/QuizScreens.h"

#include <string>
#include <vector>

#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Quiz/PkToTheEndData.h"
#include "UI/Quiz/PkToTheEndLayer.h"
#include "UI/Quiz/QuizBoxes.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/application.h"
#include "engine/console.h"

namespace Dunmarrow {

namespace {

bool commandQuizEnter(const std::vector<std::string>& args, std::string* error) {
    if (!args.empty()) {
        *error = std::string(kQuizEnterCommand) + " takes nothing";
        return false;
    }
    const bool sent = GameNet::SendNetRequest(GameNet::Build_NET_GS_BATTLE_PK_ENTER());
    eng::Console::writef("quiz enter: %s", sent ? "sent" : "not sent");
    return true;
}

}  // namespace

void RegisterQuizScreens() {
    g_pPkToTheEndData = CPkToTheEndData::SharePkToTheEndData();
    Game::RegisterInterfaceFactory(Game::UILT_PkToTheEnd,
                                   [] { return static_cast<eng::Node*>(CPkToTheEndLayer::create()); });
    RegisterPopupFactory(kPkWaitPopup, [](const std::any&) { OpenPkToTheEndWaitLayer(); });
    RegisterPopupFactory(kPkEndPopup, [](const std::any&) { OpenPkEndLayer(); });
    RegisterPopupFactory(kPkInfoPopup, [](const std::any&) { OpenPkToTheEndInfo(); });
    eng::Application::addCommand(kQuizEnterCommand, &commandQuizEnter);
}

}  // namespace Dunmarrow
