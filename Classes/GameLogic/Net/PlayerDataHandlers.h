#pragma once
// Receive handlers of the player's data on the game-server login type (2): presents, activity
// lists, money and clocks, achievements, shop counts, adventure and chapter-reward state,
// unread chat, the seven-day, battle-value and limited activities, the payment keys and the
// version notice. Each writes the player model or a table's state, then refreshes what is open
// through its seam pointer. The sweep drops (2,16) are with the battle replies (GameReplyHandlers.h).
#include <cstdint>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

// Set while a sequence of present batches is being received; cleared at the last batch and by
// the per-login reset.
extern uint8_t g_bPresentFlag;
// Seconds left of the battle-value activity (the frame loop counts it down with its screen).
extern int32_t g_iBattleValueActivityCdTime;

namespace GameNet {

// Ids 10, 14, 21, 24 and 25: the server's notices that change nothing here.
void Recv_NGL_Ignored(Net::_SNetPacket* packet);
void Recv_NGL_Present(Net::_SNetPacket* packet);
void Recv_NGL_ACTIVITY(Net::_SNetPacket* packet);
void Recv_NGL_EVFRESH(Net::_SNetPacket* packet);
void Recv_NGL_SkillPointRecover(Net::_SNetPacket* packet);
void Recv_NGL_Recover(Net::_SNetPacket* packet);
void Recv_NGL_Achievement(Net::_SNetPacket* packet);
void Recv_NGL_ScoreShopItem(Net::_SNetPacket* packet);
void Recv_NGL_Version(Net::_SNetPacket* packet);
void Recv_NGL_AdventureData(Net::_SNetPacket* packet);
void Recv_NGL_MissionReward(Net::_SNetPacket* packet);
void Recv_NGL_Augury_RecoverTime(Net::_SNetPacket* packet);
void Recv_NGL_EliterNovice(Net::_SNetPacket* packet);
void Recv_NGL_UnreadWorldChat(Net::_SNetPacket* packet);
void Recv_NGL_PlotCompetition(Net::_SNetPacket* packet);
void Recv_NGL_PaymentKey(Net::_SNetPacket* packet);
void Recv_NGL_SevenDayTask(Net::_SNetPacket* packet);
void Recv_NGL_BasicActivity(Net::_SNetPacket* packet);
void Recv_NGL_LimitActivity(Net::_SNetPacket* packet);
void Recv_NGL_UnreadGuildChat(Net::_SNetPacket* packet);

// Registers the per-login reset of what these handlers filled: g_bPresentFlag, the two chat
// histories and the gift data. Start-up, once.
void registerPlayerDataLoginResets();

}  // namespace GameNet
}  // namespace Dunmarrow
