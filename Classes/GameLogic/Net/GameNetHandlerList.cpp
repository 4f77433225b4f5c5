// The receive handlers of every message type: one line per handler, { message id, handler }.
// A type's registration function stores its list in the type's id table at start-up.
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/FriendHandlers.h"
#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/Net/LoginRoad.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "GameLogic/Net/RankHandlers.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "GameLogic/NetMsg/NetMsgId.h"

namespace Dunmarrow {
namespace GameNet {
namespace {

// Stays empty because the dispatcher drops packets of this type before it looks for a handler.
const std::vector<SNetHandlerEntry> kNone = {};
// Five of the six ids share one handler, and the merged login has its own. The type's table has
// 101 slots, so most of them stay null and packets with those ids are dropped.
const std::vector<SNetHandlerEntry> kLS_Login = {
    {NLL_NONE, &Recv_NLL_Nothing},
    {NLL_Logout, &Recv_NLL_Nothing},
    {NLL_Version, &Recv_NLL_Nothing},
    {NLL_Sort, &Recv_NLL_Nothing},
    {NLL_Timeout, &Recv_NLL_Nothing},
    {NLL_Login_Merge, &Recv_NLL_Login_Merge},
};
// The table takes ids 0 to 40, and the 37 entries leave at least four slots null. Two shared
// handlers, Recv_NGL_Nothing and Recv_NGL_Ignored, cover the replies that have no function of
// their own. To give one of those replies its own behaviour, replace the pointer in its line; the
// dispatcher and the rules need no change.
const std::vector<SNetHandlerEntry> kGS_Login = {
    {NGL_NONE, &Recv_NGL_Nothing},
    {NGL_ERROR, &Recv_NGL_ERROR},
    {NGL_Login, &Recv_NGL_Nothing},
    {NGL_Logout, &Recv_NGL_Nothing},
    {NGL_CreatRole, &Recv_NGL_Nothing},
    {NGL_DeleteRole, &Recv_NGL_Nothing},
    {NGL_Register, &Recv_NGL_Register},
    {NGL_TimeLapse, &Recv_NGL_Nothing},
    {NGL_RoleInfo, &Recv_NGL_RoleInfo},
    {NGL_ItemInfo, &Recv_NGL_ItemInfo},
    {NGL_TaskInfo, &Recv_NGL_TaskInfo},
    {NGL_Login_ReConnect, &Recv_NGL_Login_ReConnect},
    {NGL_SaveBattleVal, &Recv_NGL_Ignored},
    {NGL_Present, &Recv_NGL_Present},
    {NGL_ACTIVITY, &Recv_NGL_ACTIVITY},
    {NGL_SetItem, &Recv_NGL_Ignored},
    {NGL_EVFRESH, &Recv_NGL_EVFRESH},
    {NGL_SkillPointRecover, &Recv_NGL_SkillPointRecover},
    {NGL_Recover, &Recv_NGL_Recover},
    {NGL_Achievement, &Recv_NGL_Achievement},
    {NGL_PlotDialogue, &Recv_NGL_Ignored},
    {NGL_ScoreShopItem, &Recv_NGL_ScoreShopItem},
    {NGL_Announce, &Recv_NGL_Ignored},
    {NGL_Charge_Link, &Recv_NGL_Ignored},
    {NGL_Version, &Recv_NGL_Version},
    {NGL_AdventureData, &Recv_NGL_AdventureData},
    {NGL_MissionReward, &Recv_NGL_MissionReward},
    {NGL_Augury_RecoverTime, &Recv_NGL_Augury_RecoverTime},
    {NGL_EliterNovice, &Recv_NGL_EliterNovice},
    {NGL_UnreadWorldChat, &Recv_NGL_UnreadWorldChat},
    {NGL_PlotCompetition, &Recv_NGL_PlotCompetition},
    {NGL_PaymentKey, &Recv_NGL_PaymentKey},
    {NGL_SevenDayTask, &Recv_NGL_SevenDayTask},
    {NGL_BasicActivity, &Recv_NGL_BasicActivity},
    {NGL_LimitActivity, &Recv_NGL_LimitActivity},
    {NGL_UnreadGuildChat, &Recv_NGL_UnreadGuildChat},
    {NGL_DROP_ITEM, &Recv_NGL_DROP_ITEM},
};
// Valid ids are 0 to 7. The six entries leave at least two slots null, and a packet for a null
// slot ends in the dispatcher without a log line.
const std::vector<SNetHandlerEntry> kGS_GM = {
    {NET_GS_GM_HERO, &Recv_NET_GS_GM_HERO},
    {NET_GS_GM_DATA, &Recv_NET_GS_GM_DATA},
    {NET_GS_GM_DEBRIS, &Recv_NET_GS_GM_DEBRIS},
    {NET_GS_GM_EQUIP, &Recv_NET_GS_GM_EQUIP},
    {NET_GS_GM_CHARGE, &Recv_NET_GS_GM_CHARGE},
    {NET_GS_GM_ITEM, &Recv_NET_GS_GM_ITEM},
};
// Six of these eleven replies go to Recv_Reply_Ignored. The row is chosen by the type passed to
// registerList and not by the constant's name, so NGH_GS_Equip_AllEhance is received under the
// hero type although its name speaks of equipment.
const std::vector<SNetHandlerEntry> kGS_Hero = {
    {NGH_NONE, &Recv_Reply_Ignored},
    {NGH_HERO_EVOLUTION, &Recv_NGH_HERO_EVOLUTION},
    {NGH_HERO_ENHANCE, &Recv_Reply_Ignored},
    {NGH_GS_HERO_SKILLLEVELUP, &Recv_NGH_GS_HERO_SKILLLEVELUP},
    {NGH_HERO_MOVE, &Recv_Reply_Ignored},
    {NGH_HERO_SALE, &Recv_Reply_Ignored},
    {NGH_HERO_LOCK, &Recv_Reply_Ignored},
    {NGH_HERO_BREAK, &Recv_NGH_HERO_BREAK},
    {NGH_GS_HERO_MAKE, &Recv_NGH_GS_HERO_MAKE},
    {NGH_GS_HERO_ShengGe, &Recv_Reply_Ignored},
    {NGH_GS_Equip_AllEhance, &Recv_NGH_GS_Equip_AllEhance},
};
// The table takes ids 0 to 27, and there are 28 entries. A battle message with a higher id needs a
// larger size in kTypeRules as well as a line here; otherwise registration logs an assertion line
// and the handler is not stored. Recv_NET_GS_BATTLE_Initialize serves two entries, the treasury
// attack and the festival enter, so a change to it affects both.
const std::vector<SNetHandlerEntry> kGS_Battle = {
    {NET_GS_BATTLE_NONE, &Recv_Reply_Ignored},
    {NET_GS_BATTLE_ENTER, &Recv_NET_GS_BATTLE_ENTER},
    {NET_GS_BATTLE_RESULT, &Recv_NET_GS_BATTLE_RESULT},
    {NET_GS_BATTLE_BOXDROP, &Recv_NET_GS_BATTLE_BOXDROP},
    {NET_GS_BATTLE_ACTIVITY_ENTER, &Recv_NET_GS_BATTLE_ACTIVITY_ENTER},
    {NET_GS_BATTLE_ACTIVITY_RESULT, &Recv_NET_GS_BATTLE_ACTIVITY_RESULT},
    {NET_GS_BATTLE_WIZARD_ENTER, &Recv_NET_GS_BATTLE_WIZARD_ENTER},
    {NET_GS_BATTLE_WIZARD_SETTLEMENT, &Recv_NET_GS_BATTLE_WIZARD_SETTLEMENT},
    {NET_GS_BATTLE_PVP_ENTER, &Recv_NET_GS_BATTLE_PVP_ENTER},
    {NET_GS_BATTLE_PVP_RESULT, &Recv_Reply_Ignored},
    {NET_GS_BATTLE_SWEEP, &Recv_NET_GS_BATTLE_SWEEP},
    {NET_GS_BATTLE_WORLDBOSS_CHALLEGE, &Recv_NET_GS_BATTLE_WORLDBOSS_CHALLEGE},
    {NET_GS_BATTLE_WORLDBOSS_HURT, &Recv_NET_GS_BATTLE_WORLDBOSS_HURT},
    {NET_GS_BATTLE_WORLDBOSS_OVER, &Recv_NET_GS_BATTLE_WORLDBOSS_OVER},
    {NET_GS_BATTLE_PK_ENTER, &Recv_NET_GS_BATTLE_PK_ENTER},
    {NET_GS_BATTLE_PK_MATCH_INFO, &Recv_NET_GS_BATTLE_PK_MATCH_INFO},
    {NET_GS_BATTLE_PK_QUESTIONID, &Recv_NET_GS_BATTLE_PK_QUESTIONID},
    {NET_GS_BATTLE_PK_ANSWER, &Recv_NET_GS_BATTLE_PK_ANSWER},
    {NET_GS_BATTLE_PK_RESULT, &Recv_NET_GS_BATTLE_PK_RESULT},
    {NET_GS_BATTLE_ADVENTURE_ENTER, &Recv_NET_GS_BATTLE_ADVENTURE_ENTER},
    {NET_GS_BATTLE_ADVENTURE_BATTLEVALUE, &Recv_Reply_Ignored},
    {NET_GS_BATTLE_ADVENTURE_OVER, &Recv_NET_GS_BATTLE_ADVENTURE_OVER},
    {NET_GS_BATTLE_ADVENTURE_SWEEP, &Recv_NET_GS_BATTLE_ADVENTURE_SWEEP},
    {NET_GS_BATTLE_QTE_DROP, &Recv_Reply_Ignored},
    {NET_GS_BATTLE_TREASURY_ATTACK, &Recv_NET_GS_BATTLE_Initialize},
    {NET_GS_BATTLE_TREASURY_OCCUPY, &Recv_NET_GS_BATTLE_TREASURY_OCCUPY},
    {NET_GS_BATTLE_FestivalLimt_ENTER, &Recv_NET_GS_BATTLE_Initialize},
    {NET_GS_BATTLE_FestivalLimt_RESULT, &Recv_NET_GS_BATTLE_FestivalLimt_RESULT},
};
// Here every entry has a handler of its own, including the NONE entry. This type counts from 0, so
// a packet with id 0 is dispatched like the others. The 13 entries face a table of 13 slots, so a
// further id needs a larger size in kTypeRules first.
const std::vector<SNetHandlerEntry> kGS_Shop = {
    {NET_GS_SHOP_NONE, &Recv_NET_GS_SHOP_NONE},
    {NET_GS_SHOP_LOTTERY, &Recv_NET_GS_SHOP_LOTTERY},
    {NET_GS_SHOP_SCORE, &Recv_NET_GS_SHOP_SCORE},
    {NET_GS_SHOP_CHALLENGE_RESET, &Recv_NET_GS_SHOP_CHALLENGE_RESET},
    {NET_GS_SHOP_TILI, &Recv_NET_GS_SHOP_TILI},
    {NET_GS_SHOP_CHARGE, &Recv_NET_GS_SHOP_CHARGE},
    {NET_GS_SHOP_COMPETITION, &Recv_NET_GS_SHOP_COMPETITION},
    {NET_GS_SHOP_REVIVE_IN_BOSS, &Recv_NET_GS_SHOP_REVIVE_IN_BOSS},
    {NET_GS_SHOP_AUTOATTACK, &Recv_NET_GS_SHOP_AUTOATTACK},
    {NET_GS_SHOP_RANDOMSHOP_BUY, &Recv_NET_GS_SHOP_RANDOMSHOP_BUY},
    {NET_GS_SHOP_RANDOMSHOP_FRESH, &Recv_NET_GS_SHOP_RANDOMSHOP_FRESH},
    {NET_GS_SHOP_MONEY_PRODUCT, &Recv_NET_GS_SHOP_MONEY_PRODUCT},
    {NET_GS_SHOP_VIPLEVEL_PRESENT, &Recv_NET_GS_SHOP_VIPLEVEL_PRESENT},
};
// This type counts from 1 with size 3, so packets reach the handlers of ids 1 and 2 only. Higher
// ids log an assertion line under the name Recv_NMT_GS_GIFT, which is the text to search the log
// for.
const std::vector<SNetHandlerEntry> kGS_Present = {
    {NET_GS_PRESNET_NONE, &Recv_Reply_Ignored},
    {NET_GS_PRESNET_OPEN, &Recv_NET_GS_PRESNET_OPEN},
    {NET_GS_MAIL_RECEIVE, &Recv_NET_GS_MAIL_RECEIVE},
};
// Dispatch accepts ids 1 to 9. Id 10 would be logged as out of range, so a tenth friend message
// needs size 11 in kTypeRules.
const std::vector<SNetHandlerEntry> kGS_Friend = {
    {NET_GS_FRIEND_ADD, &Recv_NET_GS_FRIEND_ADD},
    {NET_GS_FRIEND_SEARCH, &Recv_NET_GS_FRIEND_SEARCH},
    {NET_GS_FRIEND_SEARCH_RANDOM, &Recv_NET_GS_FRIEND_SEARCH_RANDOM},
    {NET_GS_FRIEND_LIST, &Recv_NET_GS_FRIEND_LIST},
    {NET_GS_FRIEND_APPLY, &Recv_NET_GS_FRIEND_APPLY},
    {NET_GS_FRIEND_HANDLE, &Recv_NET_GS_FRIEND_HANDLE},
    {NET_GS_FRIEND_ENCOURAGE, &Recv_NET_GS_FRIEND_ENCOURAGE},
    {NET_GS_FRIEND_DELETE, &Recv_NET_GS_FRIEND_DELETE},
    {NET_GS_FRIEND_RECIVEPHYSICAL, &Recv_NET_GS_FRIEND_RECIVEPHYSICAL},
};
// Dispatch accepts ids 1 to 6, and each entry has its own handler.
const std::vector<SNetHandlerEntry> kGS_Chat = {
    {NET_GS_CHAT_RECV, &Recv_NET_GS_CHAT_RECV},
    {NET_GS_CHAT_WORLD, &Recv_NET_GS_CHAT_WORLD},
    {NET_GS_WORLD_NOTICE, &Recv_NET_GS_WORLD_NOTICE},
    {NET_GS_GM_NOTICE, &Recv_NET_GS_GM_NOTICE},
    {NET_GS_CHAT_GUILD, &Recv_NET_GS_CHAT_GUILD},
    {NET_GS_CHAT_FORBID, &Recv_NET_GS_CHAT_FORBID},
};
// Dispatch accepts ids 1 to 19, as many as there are entries. The two extra-charge awards share
// Recv_NET_GS_AWARD_Apply, and the wizard level and CD key replies are taken by
// Recv_Reply_Ignored. A further award id needs a larger size in kTypeRules, or its packets end in
// the range assertion.
const std::vector<SNetHandlerEntry> kGS_Award = {
    {NET_GS_AWARD_LOGIN, &Recv_NET_GS_AWARD_LOGIN},
    {NET_GS_AWARD_SIGN, &Recv_NET_GS_AWARD_SIGN},
    {NET_GS_AWARD_ACHIEVEMENT, &Recv_NET_GS_AWARD_ACHIEVEMENT},
    {NET_GS_AWARD_WIZARDLEVEL, &Recv_Reply_Ignored},
    {NET_GS_AWARD_GROWTHPLAN, &Recv_NET_GS_AWARD_GROWTHPLAN},
    {NET_GS_AWARD_TILI, &Recv_NET_GS_AWARD_TILI},
    {NET_GS_AWARD_MONTHCARD, &Recv_NET_GS_AWARD_MONTHCARD},
    {NET_GS_AWARD_MISSION, &Recv_NET_GS_AWARD_MISSION},
    {NET_GS_AWARD_DAILYTASK, &Recv_NET_GS_AWARD_DAILYTASK},
    {NET_GS_AWARD_DAILYBOX, &Recv_NET_GS_AWARD_DAILYBOX},
    {NET_GS_AWARD_CDKEY, &Recv_Reply_Ignored},
    {NET_GS_AWARD_CHARGESUCCESSION, &Recv_NET_GS_AWARD_CHARGESUCCESSION},
    {NET_GS_AWARD_PLOTCOMPETITION, &Recv_NET_GS_AWARD_PLOTCOMPETITION},
    {NET_GS_AWARD_SEVENDAYTASK, &Recv_NET_GS_AWARD_SEVENDAYTASK},
    {NET_GS_AWARD_SEVENDAYALLTASK, &Recv_NET_GS_AWARD_SEVENDAYALLTASK},
    {NET_GS_AWARD_BASICACTIVITY, &Recv_NET_GS_AWARD_BASICACTIVITY},
    {NET_GS_AWARD_TIMELIMITACTIVITY, &Recv_NET_GS_AWARD_TIMELIMITACTIVITY},
    {NET_GS_AWARD_CHARGEEACHEXTRA, &Recv_NET_GS_AWARD_Apply},
    {NET_GS_AWARD_CHARGETOTALEXTRA, &Recv_NET_GS_AWARD_Apply},
};
// Three entries for a table of four slots, ids 0 to 3, so at least one slot stays null. Ids above
// 3 are dropped without a log line, unlike in the types that count from 1.
const std::vector<SNetHandlerEntry> kGS_Item = {
    {NET_GS_ITEM_BOX, &Recv_NET_GS_ITEM_BOX},
    {NET_GS_ITEM_SELL, &Recv_NET_GS_ITEM_SELL},
    {NET_GS_ITEM_USE, &Recv_NET_GS_ITEM_USE},
};
// Counts from 1 with size 9, so packets with ids 1 to 8 are dispatched. A handler stored at id 0
// is found by netHandlerOf but is not run for a packet.
const std::vector<SNetHandlerEntry> kGS_Rank = {
    {NET_GS_RANK_NONE, &Recv_NET_GS_RANK_NONE},
    {NET_GS_RANK_WIZARD, &Recv_NET_GS_RANK_WIZARD},
    {NET_GS_RANK_PK, &Recv_NET_GS_RANK_PK},
    {NET_GS_RANK_ARENA_TOP, &Recv_NET_GS_RANK_ARENA_TOP},
    {NET_GS_RANK_ARENA_CHALLEGE, &Recv_NET_GS_RANK_ARENA_CHALLEGE},
    {NET_GS_RANK_KILL_BOSS_HURT, &Recv_NET_GS_RANK_KILL_BOSS_HURT},
    {NET_GS_RANK_ADVENTURE, &Recv_NET_GS_RANK_ADVENTURE},
    {NET_GS_RANK_TASK, &Recv_NET_GS_RANK_TASK},
    {NET_GS_RANK_BATTLEVALUE, &Recv_NET_GS_RANK_BATTLEVALUE},
};
// Follows the same rule as the rank list, ids 1 to 8. The treasury explore reply goes to
// Recv_Reply_Ignored, while the treasury info, finish and event log messages have handlers of
// their own.
const std::vector<SNetHandlerEntry> kGS_Activity = {
    {NET_GS_ACTIVITY_NONE, &Recv_Reply_Ignored},
    {NET_GS_ACTIVITY_GROWTHPLAN_OPEN, &Recv_NET_GS_ACTIVITY_GROWTHPLAN_OPEN},
    {NET_GS_ACTIVITY_WORLDBOSS_ENTER, &Recv_NET_GS_ACTIVITY_WORLDBOSS_ENTER},
    {NET_GS_ACTIVITY_WORLDBOSS_OVER, &Recv_NET_GS_ACTIVITY_WORLDBOSS_OVER},
    {NET_GS_ACTIVITY_TREASURY_INFO, &Recv_NET_GS_ACTIVITY_TREASURY_INFO},
    {NET_GS_ACTIVITY_TREASURY_EXPLORE, &Recv_Reply_Ignored},
    {NET_GS_ACTIVITY_TREASURY_FINISH, &Recv_NET_GS_ACTIVITY_TREASURY_FINISH},
    {NET_GS_ACTIVITY_TREASURY_EVENTLOG, &Recv_NET_GS_ACTIVITY_TREASURY_EVENTLOG},
    {NET_GS_ACTIVITY_EXTRA_CHARGE, &Recv_NET_GS_ACTIVITY_EXTRA_CHARGE},
};
// The constants carry the prefixes NGE, NEG and NGH, but all of them are stored in the equip
// type's table, so their values must be unique within this list and below 9. An id that matches
// one in the hero list does no harm, because each type has its own row.
const std::vector<SNetHandlerEntry> kGS_Equip = {
    {NGE_GS_EQUIP_BAGEXPANSION, &Recv_Reply_Ignored},
    {NGE_GS_EQUIP_SELL, &Recv_NGE_GS_EQUIP_SELL},
    {NGE_GS_EQUIP_EVOLUTION, &Recv_NGE_GS_EQUIP_EVOLUTION},
    {NGE_GS_EQUIP_ENHANCE, &Recv_Reply_Ignored},
    {NEG_GS_EQUIP_MOVE, &Recv_NEG_GS_EQUIP_MOVE},
    {NGH_GS_EQUIP_MAKE, &Recv_NGH_GS_EQUIP_MAKE},
    {NGE_GS_EQUIP_FenJie, &Recv_NGE_GS_EQUIP_FenJie},
    {NGE_GS_EQUIP_MOVE_ALL, &Recv_NGE_GS_EQUIP_MOVE_ALL},
};
// Seven of the 21 entries share Recv_NET_GS_GUILD_Nothing: create, apply, revoke, apply handling,
// vice leader handling, transfer and state change. The table takes ids 0 to 23, so at least three
// slots stay null. The list is stored by RegisterNet_GS_Partner, whose name differs from the
// type's.
const std::vector<SNetHandlerEntry> kGS_Alliance = {
    {NET_GS_GUILD_INFO, &Recv_NET_GS_GUILD_INFO},
    {NET_GS_GUILD_ApplicationList, &Recv_NET_GS_GUILD_ApplicationList},
    {NET_GS_GUILD_LIST_More, &Recv_NET_GS_GUILD_LIST_More},
    {NET_GS_GUILD_MemberList, &Recv_NET_GS_GUILD_MemberList},
    {NET_GS_GUILD_MEMBER_CHANGE, &Recv_NET_GS_GUILD_MEMBER_CHANGE},
    {NET_GS_GUILD_ApplicantList, &Recv_NET_GS_GUILD_ApplicantList},
    {NET_GS_GUILD_APPLICANT_CHANGE, &Recv_NET_GS_GUILD_APPLICANT_CHANGE},
    {NET_GS_GUILD_CREATE, &Recv_NET_GS_GUILD_Nothing},
    {NET_GS_GUILD_DESTORY, &Recv_NET_GS_GUILD_DESTORY},
    {NET_GS_GUILD_QUIT, &Recv_NET_GS_GUILD_QUIT},
    {NET_GS_GUILD_APPLY, &Recv_NET_GS_GUILD_Nothing},
    {NET_GS_GUILD_APPLY_REVOKE, &Recv_NET_GS_GUILD_Nothing},
    {NET_GS_GUILD_APPLY_HANDLE, &Recv_NET_GS_GUILD_Nothing},
    {NET_GS_GUILD_VICELEADER_HANDLE, &Recv_NET_GS_GUILD_Nothing},
    {NET_GS_GUILD_KICKMEMBER, &Recv_NET_GS_GUILD_KICKMEMBER},
    {NET_GS_GUILD_TRANSFER, &Recv_NET_GS_GUILD_Nothing},
    {NET_GS_GUILD_STATE_CHANGE, &Recv_NET_GS_GUILD_Nothing},
    {NET_GS_GUILD_CONTRIBUTE, &Recv_NET_GS_GUILD_CONTRIBUTE},
    {NET_GS_GUILD_SCORE_AWARD, &Recv_NET_GS_GUILD_SCORE_AWARD},
    {NET_GS_GUILD_SHOP, &Recv_NET_GS_GUILD_SHOP},
    {NET_GS_GUILD_NameSearch, &Recv_NET_GS_GUILD_NameSearch},
};
// A named object, so that the default case below can return a reference that stays valid.
const std::vector<SNetHandlerEntry> kEmpty = {};

}  // namespace

// Maps a type to its list by name, so the order of the cases does not have to follow the type
// numbers. The returned reference stays valid for the whole run. The lists are built while static
// objects are initialised, so code that runs from another file's static initialiser may find them
// not yet constructed; call this from normal start-up code.
const std::vector<SNetHandlerEntry>& netHandlerList(int type) {
    switch (type) {
        case NMT_NONE: return kNone;
        case NMT_LS_Login: return kLS_Login;
        case NMT_GS_Login: return kGS_Login;
        case NMT_GS_GM: return kGS_GM;
        case NMT_GS_HERO: return kGS_Hero;
        case NMT_GS_BATTLE: return kGS_Battle;
        case NMT_GS_SHOP: return kGS_Shop;
        case NMT_GS_PRESENT: return kGS_Present;
        case NMT_GS_FRIEND: return kGS_Friend;
        case NMT_GS_CHAT: return kGS_Chat;
        case NMT_GS_AWARD: return kGS_Award;
        case NMT_GS_ITEM: return kGS_Item;
        case NMT_GS_RANK: return kGS_Rank;
        case NMT_GS_ACTIVITY: return kGS_Activity;
        case NMT_GS_EQUIP: return kGS_Equip;
        case NMT_GS_ALLIANCE: return kGS_Alliance;
        // Taken by types without a list, such as NMT_GS_PHONE, and by numbers outside the range.
        // Callers can loop over the result without a null check. A new type needs a case here, a
        // row in kTypeRules and its two calls in initializeGameMsgTypeHandle; without the case its
        // table would stay empty and its packets would be dropped.
        default: return kEmpty;
    }
}

}  // namespace GameNet
}  // namespace Dunmarrow
