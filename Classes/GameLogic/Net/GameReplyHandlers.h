#pragma once
// Receive handlers of the replies and pushes that grant awards and move the player's objects:
// the award type (11), activities and presents (14, 8), heroes, equipment and items (4, 15, 12)
// and the GM messages (3). Each changes the model first, then calls what is open through its
// seam pointer.
#include <cstdint>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

// Set by the claiming screens right before they send their request; the replies mark that row.
extern int g_iBattleValueActivityAwardID;  // (11,16): the battle-value activity row
extern int g_iSevenDayTaskAwardID;         // (11,14): the seven-day table row number
extern int g_iLimitActivityAwardID;        // (11,17): the limited-activity item id

// What the last result replies brought, for the end screens.
extern int32_t g_iRcvBattleExp;
extern int32_t g_iRcvBattleGold;
extern int32_t g_iRcvMagicGold;
extern int32_t g_iRcvMagicScore;
extern int32_t g_iRcvMagicTotalTime;
extern int32_t g_iRcvMagicTotalRank;

namespace GameNet {

// Type 11.
void Recv_NET_GS_AWARD_LOGIN(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_SIGN(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_ACHIEVEMENT(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_GROWTHPLAN(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_TILI(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_MONTHCARD(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_MISSION(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_DAILYTASK(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_DAILYBOX(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_CHARGESUCCESSION(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_PLOTCOMPETITION(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_SEVENDAYTASK(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_SEVENDAYALLTASK(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_BASICACTIVITY(Net::_SNetPacket* packet);
void Recv_NET_GS_AWARD_TIMELIMITACTIVITY(Net::_SNetPacket* packet);
// (11,18), (11,19): the award list only.
void Recv_NET_GS_AWARD_Apply(Net::_SNetPacket* packet);

// Every type's ids whose replies change nothing.
void Recv_Reply_Ignored(Net::_SNetPacket* packet);

// Types 14 and 8.
void Recv_NET_GS_ACTIVITY_GROWTHPLAN_OPEN(Net::_SNetPacket* packet);
void Recv_NET_GS_ACTIVITY_WORLDBOSS_ENTER(Net::_SNetPacket* packet);
void Recv_NET_GS_ACTIVITY_TREASURY_INFO(Net::_SNetPacket* packet);
void Recv_NET_GS_ACTIVITY_TREASURY_EVENTLOG(Net::_SNetPacket* packet);
void Recv_NET_GS_ACTIVITY_EXTRA_CHARGE(Net::_SNetPacket* packet);
void Recv_NET_GS_PRESNET_OPEN(Net::_SNetPacket* packet);
void Recv_NET_GS_MAIL_RECEIVE(Net::_SNetPacket* packet);

// Types 4, 15 and 12.
void Recv_NGH_HERO_EVOLUTION(Net::_SNetPacket* packet);
void Recv_NGH_GS_HERO_SKILLLEVELUP(Net::_SNetPacket* packet);
void Recv_NGH_HERO_BREAK(Net::_SNetPacket* packet);
void Recv_NGH_GS_HERO_MAKE(Net::_SNetPacket* packet);
void Recv_NGH_GS_Equip_AllEhance(Net::_SNetPacket* packet);
void Recv_NGE_GS_EQUIP_SELL(Net::_SNetPacket* packet);
void Recv_NGE_GS_EQUIP_EVOLUTION(Net::_SNetPacket* packet);
void Recv_NEG_GS_EQUIP_MOVE(Net::_SNetPacket* packet);
void Recv_NGH_GS_EQUIP_MAKE(Net::_SNetPacket* packet);
void Recv_NGE_GS_EQUIP_FenJie(Net::_SNetPacket* packet);
void Recv_NGE_GS_EQUIP_MOVE_ALL(Net::_SNetPacket* packet);
void Recv_NET_GS_ITEM_BOX(Net::_SNetPacket* packet);
void Recv_NET_GS_ITEM_SELL(Net::_SNetPacket* packet);
void Recv_NET_GS_ITEM_USE(Net::_SNetPacket* packet);

// Type 6, the sweep drops (2,16), and the two activity replies that need the battle data.
void Recv_NET_GS_BATTLE_ENTER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_RESULT(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_BOXDROP(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_ACTIVITY_ENTER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_ACTIVITY_RESULT(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_WIZARD_ENTER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_WIZARD_SETTLEMENT(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_PVP_ENTER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_SWEEP(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_WORLDBOSS_CHALLEGE(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_WORLDBOSS_HURT(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_WORLDBOSS_OVER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_PK_ENTER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_PK_MATCH_INFO(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_PK_QUESTIONID(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_PK_ANSWER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_PK_RESULT(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_ADVENTURE_ENTER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_ADVENTURE_OVER(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_ADVENTURE_SWEEP(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_TREASURY_OCCUPY(Net::_SNetPacket* packet);
void Recv_NET_GS_BATTLE_FestivalLimt_RESULT(Net::_SNetPacket* packet);
// Ids 24 and 26: the battle starts loading.
void Recv_NET_GS_BATTLE_Initialize(Net::_SNetPacket* packet);
void Recv_NGL_DROP_ITEM(Net::_SNetPacket* packet);
void Recv_NET_GS_ACTIVITY_WORLDBOSS_OVER(Net::_SNetPacket* packet);
void Recv_NET_GS_ACTIVITY_TREASURY_FINISH(Net::_SNetPacket* packet);

// Type 3.
void Recv_NET_GS_GM_HERO(Net::_SNetPacket* packet);
void Recv_NET_GS_GM_DATA(Net::_SNetPacket* packet);
void Recv_NET_GS_GM_DEBRIS(Net::_SNetPacket* packet);
void Recv_NET_GS_GM_EQUIP(Net::_SNetPacket* packet);
void Recv_NET_GS_GM_CHARGE(Net::_SNetPacket* packet);
void Recv_NET_GS_GM_ITEM(Net::_SNetPacket* packet);

}  // namespace GameNet
}  // namespace Dunmarrow
