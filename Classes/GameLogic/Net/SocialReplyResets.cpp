// What the chat, friend, guild, rank and shop handlers keep across messages belongs to one
// login: the per-login reset empties it, after the player's release saved the private history.
#include "Engine/GameScene.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/RankHandlers.h"

namespace Dunmarrow {
namespace GameNet {

void registerSocialReplyLoginResets() {
    Game::registerPerLoginReset([] {
        g_WholeWorldNoticeMsg.Clear();
        g_chatMap.clear();
        g_fGmMsgRunTime = 0.f;
        // An arena list whose last part never came does not leak into the next login.
        g_bFirstRecvArenaTop = 0;
        g_bFirstRecvArenaChallege = 0;
        g_bSendAllianceInfoMsg = 0;
        g_bAllianceRankInfo = 0;
        g_bFromMainBottomLayer2 = 0;
    });
}

}  // namespace GameNet
}  // namespace Dunmarrow
