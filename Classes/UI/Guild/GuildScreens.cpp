#include "UI/Guild/GuildScreens.h"

#include "Engine/GameScene.h"
#include "UI/Guild/AllianceHomeLayer.h"

namespace Dunmarrow {

void RegisterGuildScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_AllianceHome,
                                   [] { return static_cast<eng::Node*>(CAllianceHomeLayer::create()); });
}

}  // namespace Dunmarrow
