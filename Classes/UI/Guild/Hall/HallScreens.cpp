/*
 * Ties the congress hall's interface id to a factory that creates its layer when the interface is
 * requested.
 */
#include "UI/Guild/Hall/HallScreens.h"

#include "Engine/GameScene.h"
#include "UI/Guild/Hall/CongressHallLayer.h"

namespace Dunmarrow {

void RegisterGuildHallScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_CongressHall,
                                   [] { return static_cast<eng::Node*>(CCongressHallLayer::create()); });
}

}  // namespace Dunmarrow
