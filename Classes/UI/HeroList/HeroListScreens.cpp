/*
 * Registers how the hero bag and the hero picker are made, so that other code opens them by
 * interface id or pop-up name without including their classes.
 */
#include "UI/HeroList/HeroListScreens.h"

#include <any>

#include "Core/Logger.h"
#include "Engine/GameScene.h"
#include "UI/HeroList/HeroListLayer.h"
#include "UI/HeroList/HeroSelectListLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterHeroListScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_HeroList, [] { return static_cast<eng::Node*>(CHeroListLayer::create()); });
    RegisterPopupFactory(kHeroSelectListPopup, [](const std::any& argument) {
        // The pointer form gives null instead of throwing on a wrong type, and the match is exact:
        // a short or an enum is refused.
        const int* mode = std::any_cast<int>(&argument);
        if (!mode) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs an int mode", kHeroSelectListPopup);
            return;
        }
        OpenHeroSelectListLayer(*mode);
    });
}

}  // namespace Dunmarrow
