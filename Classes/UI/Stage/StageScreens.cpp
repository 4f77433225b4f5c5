/*
 * Connects the stage screens to the rest of the program: the root scene gets a factory for each
 * chapter map, and the result screens get functions that reach the maps, the mission list and the
 * battle entry. The links read the global screen pointers when they are called, not when they are
 * installed, so they can be set before a screen exists and do nothing for one that is absent.
 */
#include "UI/Stage/StageScreens.h"

#include "Engine/GameScene.h"
#include "UI/Stage/BattleEntry.h"
#include "UI/Stage/EliteLevelLayer.h"
#include "UI/Stage/EnterGameLayer.h"
#include "UI/Stage/OrdinaryLevelLayer.h"
#include "UI/Stage/StageRules.h"
#include "UI/Stage/results/StageLinks.h"

namespace Dunmarrow {

namespace {

// The result screens reach the maps, the mission list and the battle entry through these; the
// links other screens own are left as they are.
void installStageLinks() {
    SStageLinks& links = StageLinks();
    links.selectBackLayerForBattleMode = [] { return SelectBackLayerForBattleMode(); };
    links.openEliteInnerLayer = [](int missionId) { OpenEliteInnerLayer(missionId); };
    links.reloadMissionList = [] {
        if (g_pEnterGameLayer && g_pEnterGameLayer->tableView()) g_pEnterGameLayer->tableView()->reloadData();
    };
    links.refreshMissionItem = [] {
        if (g_pEnterGameLayer) g_pEnterGameLayer->RefreshMissionItem();
    };
    links.openInterfaceBattleLayer = [](unsigned mission, int activityId, int kind, int chapterFlag) {
        Game::OpenInterfaceBattleLayer(mission, activityId, kind, chapterFlag);
    };
    links.getMaxEliterChapterId = [] { return GetMaxEliterChapterId(); };
    // The win screen's Next button applies the elite chapter limit only while this holds.
    links.ordinaryMapExists = [] { return g_pOrdinaryLevelLayer != nullptr; };
    // Kind 1 goes to the ordinary map and kind 2 to the elite map; another kind is ignored.
    links.setChapterRewardBtn = [](int kind, int big) {
        if (kind == 1 && g_pOrdinaryLevelLayer) g_pOrdinaryLevelLayer->SetChapterRewardBtn(big);
        if (kind == 2 && g_pEliteLevelLayer) g_pEliteLevelLayer->SetChapterRewardBtn(big);
    };
    links.setBossFlagIgnore = [] { g_bBossFlagIgnore = true; };
}

}  // namespace

void RegisterStageScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_OrdinaryLevel, [] { return static_cast<eng::Node*>(COrdinaryLevelLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_EliteLevel, [] { return static_cast<eng::Node*>(CEliteLevelLayer::create()); });
    installStageLinks();
}

}  // namespace Dunmarrow
