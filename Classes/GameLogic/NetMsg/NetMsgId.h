/*
 * Gives each protocol message its wire number as a pair: a type from ENetMsgType and an id from
 * that type's enumeration. Id numbers repeat across types, so an id means nothing alone; 1 is a GM
 * command under type 3 and a hero evolution under type 4. Request builders pass both numbers on
 * with the payload. The values are part of the wire format, so existing ones must not be
 * renumbered. The enumerations are unscoped, which lets an id convert to uint8_t by itself but
 * also lets it be paired with the wrong type unnoticed.
 */
#pragma once
// The protocol's vocabulary: message types (the high byte of the message key) and the named
// ids of every message, one enumeration per type. Handler lists and senders name messages by
// these, never by numbers. Kept apart from the network front so that the payload builders and
// the player model can use them without linking the transport.
#include <cstdint>

namespace Dunmarrow {
namespace GameNet {

// The uint8_t base keeps a type within the one byte it has in the message key. The values are
// written out, so moving a line changes nothing on the wire. Type 5 is not assigned.
enum ENetMsgType : uint8_t {
    NMT_NONE = 0,
    NMT_LS_Login = 1,
    NMT_GS_Login = 2,
    NMT_GS_GM = 3,
    NMT_GS_HERO = 4,
    NMT_GS_BATTLE = 6,
    NMT_GS_SHOP = 7,
    NMT_GS_PRESENT = 8,
    NMT_GS_FRIEND = 9,
    NMT_GS_CHAT = 10,
    NMT_GS_AWARD = 11,
    NMT_GS_ITEM = 12,
    NMT_GS_RANK = 13,
    NMT_GS_ACTIVITY = 14,
    NMT_GS_EQUIP = 15,
    // The guild messages: the type says ALLIANCE, while the ids and builders say GUILD.
    NMT_GS_ALLIANCE = 16,
    NMT_GS_PHONE = 17,
    // One past the highest type, not a type itself. A new type numbered 18 must push it to 19, or
    // a range test or table built on it would leave the new type out.
    NMT_Max = 18,
};

// Type 1, login server.
enum ENetMsg_LS_Login : uint8_t {
    NLL_NONE = 0,
    NLL_Logout = 2,
    NLL_Version = 3,
    NLL_Sort = 4,
    NLL_Timeout = 5,
    // Carries both login forms, account with password and channel text; the platform id in the
    // payload is 0 for the first.
    NLL_Login_Merge = 6,
};

// Type 2, game-server login and player state.
enum ENetMsg_GS_Login : uint8_t {
    NGL_NONE = 0,
    NGL_ERROR = 1,
    NGL_Login = 2,
    NGL_Logout = 3,
    NGL_CreatRole = 4,
    NGL_DeleteRole = 5,
    NGL_Register = 6,
    NGL_TimeLapse = 7,
    NGL_RoleInfo = 8,
    NGL_ItemInfo = 9,
    NGL_SaveBattleVal = 10,
    NGL_TaskInfo = 11,
    NGL_Present = 12,
    NGL_ACTIVITY = 13,
    NGL_SetItem = 14,
    NGL_EVFRESH = 15,
    NGL_DROP_ITEM = 16,
    NGL_SkillPointRecover = 17,
    NGL_Recover = 18,
    NGL_Achievement = 19,
    NGL_NoviceGuide = 20,
    // Its request carries a 32-bit plot id, while those of NGL_NoviceGuide and NGL_OpenFunction
    // carry 16 bits.
    NGL_PlotDialogue = 21,
    NGL_ScoreShopItem = 22,
    NGL_OpenFunction = 23,
    NGL_Announce = 24,
    NGL_Charge_Link = 25,
    NGL_Version = 26,
    NGL_AdventureData = 27,
    NGL_MissionReward = 28,
    NGL_GameLogin = 29,
    // The reconnect sends the same payload as NGL_GameLogin, so the id is all that tells the two
    // apart. Number 30 is not assigned.
    NGL_Login_ReConnect = 31,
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

// Type 3, GM.
enum ENetMsg_GS_GM : uint8_t {
    // Also reached from the friend search text: with the GM flag set, text that goes on after the
    // /gm prefix is sent under this id.
    NET_GM_SEND = 1,
    NET_GS_GM_HERO = 2,
    NET_GS_GM_DATA = 3,
    NET_GS_GM_DEBRIS = 4,
    NET_GS_GM_EQUIP = 5,
    NET_GS_GM_CHARGE = 6,
    NET_GS_GM_ITEM = 7,
};

// Type 4, heroes.
enum ENetMsg_GS_HERO : uint8_t {
    NGH_NONE = 0,
    NGH_HERO_EVOLUTION = 1,
    NGH_HERO_ENHANCE = 2,
    NGH_GS_HERO_SKILLLEVELUP = 3,
    NGH_HERO_MOVE = 4,
    NGH_HERO_SALE = 5,
    NGH_HERO_LOCK = 6,
    NGH_HERO_BREAK = 7,
    NGH_GS_HERO_MAKE = 8,
    NGH_GS_HERO_ShengGe = 9,
    NGH_GS_Equip_AllEhance = 10,
    NGH_GS_HERO_YF = 11,
};

// Type 6, battles.
enum ENetMsg_GS_BATTLE : uint8_t {
    NET_GS_BATTLE_NONE = 0,
    NET_GS_BATTLE_ENTER = 1,
    NET_GS_BATTLE_RESULT = 2,
    NET_GS_BATTLE_BOXDROP = 3,
    NET_GS_BATTLE_ACTIVITY_ENTER = 4,
    NET_GS_BATTLE_ACTIVITY_RESULT = 5,
    NET_GS_BATTLE_WIZARD_ENTER = 6,
    NET_GS_BATTLE_WIZARD_SETTLEMENT = 7,
    NET_GS_BATTLE_PVP_ENTER = 8,
    NET_GS_BATTLE_PVP_RESULT = 9,
    NET_GS_BATTLE_SWEEP = 10,
    NET_GS_BATTLE_WORLDBOSS_CHALLEGE = 11,
    NET_GS_BATTLE_WORLDBOSS_HURT = 12,
    NET_GS_BATTLE_WORLDBOSS_OVER = 13,
    NET_GS_BATTLE_PK_ENTER = 14,
    NET_GS_BATTLE_PK_MATCH_INFO = 15,
    NET_GS_BATTLE_PK_QUESTIONID = 16,
    // Four builders share this id with payloads of one, two or five bytes, so the id alone does
    // not settle the layout.
    NET_GS_BATTLE_PK_ANSWER = 17,
    NET_GS_BATTLE_PK_RESULT = 18,
    NET_GS_BATTLE_ADVENTURE_ENTER = 19,
    NET_GS_BATTLE_ADVENTURE_BATTLEVALUE = 20,
    NET_GS_BATTLE_ADVENTURE_OVER = 21,
    NET_GS_BATTLE_ADVENTURE_SWEEP = 22,
    NET_GS_BATTLE_QTE_DROP = 23,
    NET_GS_BATTLE_TREASURY_ATTACK = 24,
    NET_GS_BATTLE_TREASURY_OCCUPY = 25,
    NET_GS_BATTLE_FestivalLimt_ENTER = 26,
    NET_GS_BATTLE_FestivalLimt_RESULT = 27,
};

// Type 7, shops.
enum ENetMsg_GS_SHOP : uint8_t {
    // The shop type declares a receive handler for each number from 0 to 12, this one included, so
    // 0 cannot be treated as unused here.
    NET_GS_SHOP_NONE = 0,
    NET_GS_SHOP_LOTTERY = 1,
    NET_GS_SHOP_SCORE = 2,
    NET_GS_SHOP_CHALLENGE_RESET = 3,
    NET_GS_SHOP_TILI = 4,
    NET_GS_SHOP_CHARGE = 5,
    NET_GS_SHOP_COMPETITION = 6,
    NET_GS_SHOP_REVIVE_IN_BOSS = 7,
    NET_GS_SHOP_AUTOATTACK = 8,
    NET_GS_SHOP_RANDOMSHOP_BUY = 9,
    NET_GS_SHOP_RANDOMSHOP_FRESH = 10,
    NET_GS_SHOP_MONEY_PRODUCT = 11,
    NET_GS_SHOP_VIPLEVEL_PRESENT = 12,
};

// Type 8, presents and mail.
enum ENetMsg_GS_PRESENT : uint8_t {
    NET_GS_PRESNET_NONE = 0,
    NET_GS_PRESNET_OPEN = 1,
    NET_GS_MAIL_RECEIVE = 2,
};

// Type 9, friends.
enum ENetMsg_GS_FRIEND : uint8_t {
    NET_GS_FRIEND_ADD = 1,
    NET_GS_FRIEND_SEARCH = 2,
    NET_GS_FRIEND_SEARCH_RANDOM = 3,
    NET_GS_FRIEND_LIST = 4,
    NET_GS_FRIEND_APPLY = 5,
    NET_GS_FRIEND_HANDLE = 6,
    NET_GS_FRIEND_ENCOURAGE = 7,
    NET_GS_FRIEND_DELETE = 8,
    NET_GS_FRIEND_RECIVEPHYSICAL = 9,
};

// Type 10, chat.
enum ENetMsg_GS_CHAT : uint8_t {
    NET_GS_CHAT_RECV = 1,
    NET_GS_CHAT_WORLD = 2,
    NET_GS_WORLD_NOTICE = 3,
    NET_GS_GM_NOTICE = 4,
    NET_GS_CHAT_GUILD = 5,
    NET_GS_CHAT_FORBID = 6,
};

// Type 11, awards.
enum ENetMsg_GS_AWARD : uint8_t {
    NET_GS_AWARD_LOGIN = 1,
    NET_GS_AWARD_SIGN = 2,
    NET_GS_AWARD_ACHIEVEMENT = 3,
    NET_GS_AWARD_WIZARDLEVEL = 4,
    NET_GS_AWARD_GROWTHPLAN = 5,
    NET_GS_AWARD_TILI = 6,
    NET_GS_AWARD_MONTHCARD = 7,
    NET_GS_AWARD_MISSION = 8,
    NET_GS_AWARD_DAILYTASK = 9,
    NET_GS_AWARD_DAILYBOX = 10,
    NET_GS_AWARD_CDKEY = 11,
    NET_GS_AWARD_CHARGESUCCESSION = 12,
    NET_GS_AWARD_PLOTCOMPETITION = 13,
    NET_GS_AWARD_SEVENDAYTASK = 14,
    NET_GS_AWARD_SEVENDAYALLTASK = 15,
    NET_GS_AWARD_BASICACTIVITY = 16,
    NET_GS_AWARD_TIMELIMITACTIVITY = 17,
    NET_GS_AWARD_CHARGEEACHEXTRA = 18,
    NET_GS_AWARD_CHARGETOTALEXTRA = 19,
};

// Type 12, items.
enum ENetMsg_GS_ITEM : uint8_t {
    NET_GS_ITEM_BOX = 1,
    NET_GS_ITEM_SELL = 2,
    NET_GS_ITEM_USE = 3,
};

// Type 13, rank lists.
enum ENetMsg_GS_RANK : uint8_t {
    NET_GS_RANK_NONE = 0,
    NET_GS_RANK_WIZARD = 1,
    NET_GS_RANK_PK = 2,
    NET_GS_RANK_ARENA_TOP = 3,
    NET_GS_RANK_ARENA_CHALLEGE = 4,
    NET_GS_RANK_KILL_BOSS_HURT = 5,
    NET_GS_RANK_ADVENTURE = 6,
    NET_GS_RANK_TASK = 7,
    NET_GS_RANK_BATTLEVALUE = 8,
};

// Type 14, activities.
enum ENetMsg_GS_ACTIVITY : uint8_t {
    NET_GS_ACTIVITY_NONE = 0,
    NET_GS_ACTIVITY_GROWTHPLAN_OPEN = 1,
    NET_GS_ACTIVITY_WORLDBOSS_ENTER = 2,
    NET_GS_ACTIVITY_WORLDBOSS_OVER = 3,
    NET_GS_ACTIVITY_TREASURY_INFO = 4,
    NET_GS_ACTIVITY_TREASURY_EXPLORE = 5,
    NET_GS_ACTIVITY_TREASURY_FINISH = 6,
    NET_GS_ACTIVITY_TREASURY_EVENTLOG = 7,
    NET_GS_ACTIVITY_EXTRA_CHARGE = 8,
};

// Type 15, equipment.
enum ENetMsg_GS_EQUIP : uint8_t {
    NGE_GS_EQUIP_BAGEXPANSION = 1,
    NGE_GS_EQUIP_SELL = 2,
    NGE_GS_EQUIP_EVOLUTION = 3,
    NGE_GS_EQUIP_ENHANCE = 4,
    NEG_GS_EQUIP_MOVE = 5,
    // Prefixed NGH like the hero messages, yet it belongs to type 15. Go by the enumeration when
    // choosing the type, not by the prefix.
    NGH_GS_EQUIP_MAKE = 6,
    NGE_GS_EQUIP_FenJie = 7,
    NGE_GS_EQUIP_MOVE_ALL = 8,
};

// Type 16, guilds.
enum ENetMsg_GS_ALLIANCE : uint8_t {
    NET_GS_GUILD_INFO = 1,
    NET_GS_GUILD_ApplicationList = 2,
    NET_GS_GUILD_LIST_More = 3,
    NET_GS_GUILD_MemberList = 4,
    NET_GS_GUILD_MEMBER_CHANGE = 5,
    NET_GS_GUILD_ApplicantList = 6,
    NET_GS_GUILD_APPLICANT_CHANGE = 7,
    NET_GS_GUILD_CREATE = 8,
    NET_GS_GUILD_DESTORY = 9,
    NET_GS_GUILD_QUIT = 10,
    NET_GS_GUILD_APPLY = 11,
    NET_GS_GUILD_APPLY_REVOKE = 12,
    NET_GS_GUILD_APPLY_HANDLE = 13,
    NET_GS_GUILD_VICELEADER_HANDLE = 14,
    NET_GS_GUILD_KICKMEMBER = 15,
    NET_GS_GUILD_TRANSFER = 16,
    NET_GS_GUILD_STATE_CHANGE = 17,
    // Number 18 is not assigned. The gap has to stay, since closing it would renumber this id and
    // those after it.
    NET_GS_GUILD_ICON = 19,
    NET_GS_GUILD_CONTRIBUTE = 20,
    NET_GS_GUILD_SCORE_AWARD = 21,
    NET_GS_GUILD_SHOP = 22,
    NET_GS_GUILD_NameSearch = 23,
};

// Type 17, phone information.
enum ENetMsg_GS_PHONE : uint8_t {
    // The single id of its type; its payload is zero-padded text of at most 2048 bytes, length
    // field included.
    NET_GS_PHONE_INFO = 1,
};

}  // namespace GameNet
}  // namespace Dunmarrow
