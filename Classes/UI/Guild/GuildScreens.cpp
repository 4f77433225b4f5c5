/*
 * Registers a factory for four guild interfaces, so that a screen can be opened by its interface
 * number without its opener knowing the class. Registration creates no layer; that happens when a
 * factory is run.
 */
#include "UI/Guild/GuildScreens.h"

#include "Engine/GameScene.h"
#include "UI/Guild/AllianceApplicationList.h"
#include "UI/Guild/AllianceHomeLayer.h"
#include "UI/Guild/CreateAllianceLayer.h"
#include "UI/Guild/NotAllianceMemberLayer.h"

namespace Dunmarrow {

void RegisterGuildScreens() {
    // The cast gives the lambda the return type eng::Node*, the base that the different layers
    // have in common.
    Game::RegisterInterfaceFactory(Game::UILT_NotAllianceMember,
                                   [] { return static_cast<eng::Node*>(CNotAllianceMemberLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_CreateAlliance,
                                   [] { return static_cast<eng::Node*>(CCreateAllianceLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_AllianceApplicationList,
                                   [] { return static_cast<eng::Node*>(CAllianceApplicationList::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_AllianceHome,
                                   [] { return static_cast<eng::Node*>(CAllianceHomeLayer::create()); });
}

}  // namespace Dunmarrow
