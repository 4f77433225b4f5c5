#include "UI/Stage/StageScreens.h"

#include "Engine/GameScene.h"
#include "UI/Stage/EliteLevelLayer.h"
#include "UI/Stage/OrdinaryLevelLayer.h"

namespace Dunmarrow {

void RegisterStageScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_OrdinaryLevel, [] { return static_cast<eng::Node*>(COrdinaryLevelLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_EliteLevel, [] { return static_cast<eng::Node*>(CEliteLevelLayer::create()); });
}

}  // namespace Dunmarrow
