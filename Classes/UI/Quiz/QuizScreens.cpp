/*
 * Other code reaches the quiz duel by a global pointer, an interface id and popup names; one call
 * here connects all three.
 */
#include "UI/Quiz/QuizScreens.h"

#include <any>

#include "Engine/GameScene.h"
#include "UI/Quiz/PkToTheEndData.h"
#include "UI/Quiz/PkToTheEndLayer.h"
#include "UI/Quiz/QuizBoxes.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterQuizScreens() {
    // Set at registration, not by a factory, so the data can be reached before a duel screen is
    // created.
    g_pPkToTheEndData = CPkToTheEndData::SharePkToTheEndData();
    Game::RegisterInterfaceFactory(Game::UILT_PkToTheEnd,
                                   [] { return static_cast<eng::Node*>(CPkToTheEndLayer::create()); });
    // These three boxes take no parameters, so the popup argument is ignored.
    RegisterPopupFactory(kPkWaitPopup, [](const std::any&) { OpenPkToTheEndWaitLayer(); });
    RegisterPopupFactory(kPkEndPopup, [](const std::any&) { OpenPkEndLayer(); });
    RegisterPopupFactory(kPkInfoPopup, [](const std::any&) { OpenPkToTheEndInfo(); });
}

}  // namespace Dunmarrow
