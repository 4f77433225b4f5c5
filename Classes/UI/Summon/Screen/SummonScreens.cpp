/*
 * Registers the factory through which the game creates the summon screen by its interface id.
 */
#include "UI/Summon/Screen/SummonScreens.h"

#include "Engine/GameScene.h"
#include "UI/Summon/Screen/CallEquipLayer.h"

namespace Dunmarrow {

void RegisterSummonScreen() {
    Game::RegisterInterfaceFactory(Game::UILT_CallEquip, [] { return static_cast<eng::Node*>(CCallEquipLayer::create()); });
}

}  // namespace Dunmarrow
