/*
 * Hands the treasure screens to the interface registry by id and to the pop-up registry by name.
 * Only the factories are stored here; no screen is created until one of them runs.
 */
#include "UI/Treasure/TreasureScreens.h"

#include <any>

#include "Engine/GameScene.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Treasure/ExploreBottomLayers.h"
#include "UI/Treasure/MysteriousTreasureDescribeLayer.h"
#include "UI/Treasure/MysteriousTreasureExploreLayer.h"
#include "UI/Treasure/MysteriousTreasureLayer.h"

namespace Dunmarrow {

void RegisterTreasureScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_MysteriousTreasure,
                                   [] { return static_cast<eng::Node*>(CMysteriousTreasureLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_MysteriousTreasureDescribe,
                                   [] { return static_cast<eng::Node*>(CMysteriousTreasureDescribeLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_MysteriousTreasureExplore,
                                   [] { return static_cast<eng::Node*>(CMysteriousTreasureExploreLayer::create()); });
    RegisterPopupFactory(kExploreRewardPopup, [](const std::any&) { OpenExploreRewardLayer(); });
    // The picker hands its choice over only while the exploration screen exists.
    RegisterPopupFactory(kTreasureIconDoor, [](const std::any& argument) {
        // The pointer form of any_cast gives null instead of throwing when the type differs. The
        // match is exact: the caller must pack a Data::CHero*, and a const Data::CHero* would be
        // ignored without notice. The result points at the stored pointer, hence *hero below.
        const auto* hero = std::any_cast<Data::CHero*>(&argument);
        if (hero && g_pTreasureExploreLayer) g_pTreasureExploreLayer->updateIconImage(*hero);
    });
}

}  // namespace Dunmarrow
