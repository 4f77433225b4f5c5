/*
 * Ties the donation place and the guild shop to factories that create them on demand, and hands
 * DescribeGuild to the player dump, which keeps it under the section name "guild".
 */
#include "UI/Guild/Donate/GuildDonateScreens.h"

#include "Engine/GameScene.h"
#include "Engine/PlayerDump.h"
#include "UI/Guild/Donate/AllianceShopListLayer.h"
#include "UI/Guild/Donate/DonatePlace.h"
#include "UI/Guild/Donate/GuildPlayerDump.h"

namespace Dunmarrow {

void RegisterGuildDonateScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_DonatePlace, [] { return static_cast<eng::Node*>(CDonatePlace::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_AllianceShopList,
                                   [] { return static_cast<eng::Node*>(CAllianceShopListLayer::create()); });
    Engine::SetPlayerDumpSection("guild", &DescribeGuild);
}

}  // namespace Dunmarrow
