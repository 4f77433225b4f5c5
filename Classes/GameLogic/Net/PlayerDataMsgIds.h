#pragma once
// Stand-in for the message catalogue's ids of the player-data messages until it lands.
#include <cstdint>

namespace Dunmarrow {
namespace GameNet {

enum EPlayerDataMsg : uint8_t {
    NGL_SaveBattleVal = 10,
    NGL_Present = 12,
    NGL_ACTIVITY = 13,
    NGL_SetItem = 14,
    NGL_EVFRESH = 15,
    NGL_SkillPointRecover = 17,
    NGL_Recover = 18,
    NGL_Achievement = 19,
    NGL_PlotDialogue = 21,
    NGL_ScoreShopItem = 22,
    NGL_Announce = 24,
    NGL_Charge_Link = 25,
    NGL_Version = 26,
    NGL_AdventureData = 27,
    NGL_MissionReward = 28,
    NGL_Augury_RecoverTime = 32,
    NGL_EliterNovice = 33,
    NGL_UnreadWorldChat = 34,
    NGL_PlotCompetition = 35,
    NGL_PaymentKey = 36,
    NGL_SevenDayTask = 37,
    NGL_BasicActivity = 38,
    NGL_LimitActivity = 39,
    NGL_UnreadGuildChat = 40,
};

}  // namespace GameNet
}  // namespace Dunmarrow
