#include "UI/Rank/RankScreens.h"

#include "Engine/GameScene.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Rank/RankListLayer.h"

namespace Dunmarrow {

void RegisterRankScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_RankList, [] { return static_cast<eng::Node*>(CRankListLayer::create()); });
    g_pKillBossData = CKillBossData::ShareData();
}

}  // namespace Dunmarrow
