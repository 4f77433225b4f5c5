/*
 * Lets the scene code create the rank list screen from its interface id alone.
 */
#include "UI/Rank/RankScreens.h"

#include "Engine/GameScene.h"
#include "UI/Rank/RankListLayer.h"

namespace Dunmarrow {

void RegisterRankScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_RankList, [] { return static_cast<eng::Node*>(CRankListLayer::create()); });
}

}  // namespace Dunmarrow
