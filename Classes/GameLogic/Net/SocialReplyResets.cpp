// What the chat, friend, guild, rank and shop handlers keep across messages belongs to one
// login: the per-login reset empties it, after the player's release saved the private history.
#include "Engine/GameScene.h"
#include "GameLogic/Net/ChatHandlers.h"

namespace Dunmarrow {
namespace GameNet {

void registerSocialReplyLoginResets() {
    Game::registerPerLoginReset([] {
        g_WholeWorldNoticeMsg.Clear();
        g_chatMap.clear();
        g_fGmMsgRunTime = 0.f;
    });
}

}  // namespace GameNet
}  // namespace Dunmarrow
