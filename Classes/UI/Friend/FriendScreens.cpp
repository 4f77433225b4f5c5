/*
 * Registers two openers: a factory that creates the friend list and returns it as a node, and a
 * function that opens the search pop-up itself, ignoring its argument.
 */
#include "UI/Friend/FriendScreens.h"

#include "Engine/GameScene.h"
#include "UI/Friend/FriendRankLayer.h"
#include "UI/Friend/FriendSearchLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/SocialSeams.h"

namespace Dunmarrow {

void RegisterFriendScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_FriendRank, [] { return static_cast<eng::Node*>(CFriendRankLayer::create()); });
    RegisterPopupFactory(kFriendSearchPopup, [](const std::any&) { OpenFriendSearchLayer(); });
}

}  // namespace Dunmarrow
