#pragma once
// The payload builder of every request the client sends, one per message and named after it.
// Each takes the fields of its payload in wire order and returns the request with exactly the
// payload's bytes; senders only call a builder and GameNet::SendNetRequest.
//
// Numbers are written little-endian; ids are the 64-bit unique ids of heroes, equipment,
// items, friends and guild members. Texts typed by the player go into their char[n] fields
// cut to n - 1 bytes at a character boundary. A list longer than its 8-bit count can carry is
// refused (a log line, nothing sent), never wrapped.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "GameLogic/NetMsg/NetRequest.h"

namespace Dunmarrow {
namespace GameNet {

// ---- type 1, login server
// (1,6), platform id 0: account (char[72]), password (char[24]) and the fixed device text.
SNetRequest Build_NLL_Login_Merge_Account(const SNetVersion& app, const SNetVersion& res, const char* account,
                                          const char* password);
// (1,6), any other platform: the channel login text (char[1024]).
SNetRequest Build_NLL_Login_Merge_Channel(uint16_t platformId, const SNetVersion& app, const SNetVersion& res,
                                          const char* loginText);
// (1,6) in the layout of the platform id (its low 16 bits travel).
SNetRequest Build_NLL_Login_Merge(int32_t platformId, const SNetVersion& app, const SNetVersion& res,
                                  const char* account, const char* password, const char* loginText);

// ---- type 2, game-server login and player state
SNetRequest Build_NGL_CreatRole(const char* roleName, uint8_t gender);
SNetRequest Build_NGL_TimeLapse();
// One signed 32-bit battle value per deck hero, in deck order; no count field.
SNetRequest Build_NGL_SaveBattleVal(const std::vector<int32_t>& battleValues);
SNetRequest Build_NGL_NoviceGuide(uint16_t guideStep);
SNetRequest Build_NGL_PlotDialogue(uint32_t plotId);
SNetRequest Build_NGL_OpenFunction(uint16_t openFuncLevel);
// (2,29) and (2,31) carry the same 102 bytes.
SNetRequest Build_NGL_GameLogin(const char* account, uint64_t loginKey, int32_t platformId, uint16_t serverId,
                                const SNetVersion& app, const SNetVersion& res);
SNetRequest Build_NGL_Login_ReConnect(const char* account, uint64_t loginKey, int32_t platformId,
                                      uint16_t serverId, const SNetVersion& app, const SNetVersion& res);
SNetRequest Build_NGL_Augury_RecoverTime();
SNetRequest Build_NGL_EliterNovice();
SNetRequest Build_NGL_PlotCompetition();

// ---- type 3, GM
// The command text whole with its terminator; refused when it does not fit one payload.
SNetRequest Build_NET_GM_SEND(const char* command);
// What the friend-search box sends for a typed text: the GM command when the text is longer
// than 4 bytes, begins with "/gm " and the role record's GM flag (byte 67) is 1; otherwise the
// friend search.
SNetRequest BuildFriendSearchRequest(const char* text, uint8_t gmFlag);

// ---- type 4, heroes
SNetRequest Build_NGH_HERO_EVOLUTION(uint64_t heroId);
SNetRequest Build_NGH_HERO_ENHANCE(uint64_t heroId, bool tenLevels);
SNetRequest Build_NGH_GS_HERO_SKILLLEVELUP(uint64_t heroId, uint8_t skillPosition);
SNetRequest Build_NGH_HERO_MOVE(uint8_t deckPosition, uint64_t heroId);
SNetRequest Build_NGH_HERO_BREAK(uint64_t heroId);
SNetRequest Build_NGH_GS_HERO_MAKE(uint16_t heroBaseId);
SNetRequest Build_NGH_GS_HERO_ShengGe(uint64_t heroId, bool allSteps);
SNetRequest Build_NGH_GS_Equip_AllEhance(uint64_t heroId);
// 8-bit n, the fate data's 8-bit (formed) and 16-bit (fate id) values, n hero ids.
SNetRequest Build_NGH_GS_HERO_YF(uint8_t formed, uint16_t fateId, const std::vector<uint64_t>& heroIds);

// ---- type 6, battles
SNetRequest Build_NET_GS_BATTLE_ENTER(uint32_t missionId);
SNetRequest Build_NET_GS_BATTLE_RESULT(uint32_t missionId, bool won, uint8_t stars);
SNetRequest Build_NET_GS_BATTLE_ACTIVITY_ENTER(uint32_t missionId, uint16_t activityId);
SNetRequest Build_NET_GS_BATTLE_ACTIVITY_RESULT(uint32_t missionId, uint16_t activityId, bool won);
SNetRequest Build_NET_GS_BATTLE_WIZARD_ENTER();
SNetRequest Build_NET_GS_BATTLE_WIZARD_SETTLEMENT(bool won, uint8_t value, const std::array<uint32_t, 10>& raceValues);
SNetRequest Build_NET_GS_BATTLE_PVP_ENTER(uint64_t opponentRoleId);
SNetRequest Build_NET_GS_BATTLE_PVP_RESULT(bool won, uint64_t opponentRoleId);
SNetRequest Build_NET_GS_BATTLE_SWEEP(uint8_t runs, uint32_t missionId);
SNetRequest Build_NET_GS_BATTLE_WORLDBOSS_CHALLEGE();
SNetRequest Build_NET_GS_BATTLE_WORLDBOSS_HURT(uint32_t damage);
SNetRequest Build_NET_GS_BATTLE_WORLDBOSS_OVER(uint32_t damage);
SNetRequest Build_NET_GS_BATTLE_PK_ENTER();
// The four forms of the quiz answer, told apart by first byte and length: an answer (1, right),
// taking the question (2), the question asked (3, type, row), and the end of a duel against a
// computer opponent (result, right answers).
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER(bool right);
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER_Take();
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER_Question(uint16_t questionType, uint16_t questionRow);
SNetRequest Build_NET_GS_BATTLE_PK_ANSWER_Robot(uint8_t result, uint8_t rightAnswers);
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_ENTER(uint8_t floor, uint8_t task);
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_BATTLEVALUE(uint8_t starsSpent, uint8_t buffKind);
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_OVER(uint8_t floor, uint8_t task, uint8_t stars);
SNetRequest Build_NET_GS_BATTLE_ADVENTURE_SWEEP();
SNetRequest Build_NET_GS_BATTLE_QTE_DROP(uint32_t gold, uint16_t boxes);
SNetRequest Build_NET_GS_BATTLE_TREASURY_ATTACK(uint8_t treasureBoxId);
SNetRequest Build_NET_GS_BATTLE_TREASURY_OCCUPY(uint8_t treasureBoxId, bool won);
SNetRequest Build_NET_GS_BATTLE_FestivalLimt_ENTER();
SNetRequest Build_NET_GS_BATTLE_FestivalLimt_RESULT();

// ---- type 7, shops
SNetRequest Build_NET_GS_SHOP_LOTTERY(uint8_t drawType);
SNetRequest Build_NET_GS_SHOP_SCORE(uint16_t itemId, uint16_t count);
SNetRequest Build_NET_GS_SHOP_CHALLENGE_RESET(uint8_t resetKind, uint32_t targetId);
// 1 buys stamina, 7 skill points.
SNetRequest Build_NET_GS_SHOP_TILI(uint8_t kind);
SNetRequest Build_NET_GS_SHOP_CHARGE(uint32_t price);
SNetRequest Build_NET_GS_SHOP_COMPETITION(uint16_t itemId, uint16_t count);
SNetRequest Build_NET_GS_SHOP_REVIVE_IN_BOSS();
SNetRequest Build_NET_GS_SHOP_RANDOMSHOP_BUY(uint16_t itemId, uint16_t count);
SNetRequest Build_NET_GS_SHOP_RANDOMSHOP_FRESH();
SNetRequest Build_NET_GS_SHOP_MONEY_PRODUCT(bool tenfold);
SNetRequest Build_NET_GS_SHOP_VIPLEVEL_PRESENT(uint16_t vipLevel);

// ---- type 8, presents
SNetRequest Build_NET_GS_PRESNET_OPEN(uint64_t presentId);
SNetRequest Build_NET_GS_PRESNET_OPEN_All();

// ---- type 9, friends
SNetRequest Build_NET_GS_FRIEND_ADD(uint64_t roleId);
SNetRequest Build_NET_GS_FRIEND_SEARCH(const char* name);
SNetRequest Build_NET_GS_FRIEND_SEARCH_RANDOM();
SNetRequest Build_NET_GS_FRIEND_HANDLE(bool accept, uint64_t applicantRoleId);
// Accepts every listed applicant: 2, then the role ids (at most 255).
SNetRequest Build_NET_GS_FRIEND_HANDLE_All(const std::vector<uint64_t>& applicantRoleIds);
SNetRequest Build_NET_GS_FRIEND_ENCOURAGE(uint64_t friendRoleId);
SNetRequest Build_NET_GS_FRIEND_DELETE(uint64_t friendRoleId);
SNetRequest Build_NET_GS_FRIEND_RECIVEPHYSICAL(uint64_t friendRoleId);
SNetRequest Build_NET_GS_FRIEND_RECIVEPHYSICAL_All();

// ---- type 10, chat
SNetRequest Build_NET_GS_CHAT_RECV(uint64_t friendRoleId, const char* text);
// World and guild lines: a 120-byte field holding up to 120 bytes of the text (zero-padded).
SNetRequest Build_NET_GS_CHAT_WORLD(const char* text);
SNetRequest Build_NET_GS_CHAT_GUILD(const char* text);

// ---- type 11, awards
SNetRequest Build_NET_GS_AWARD_LOGIN(uint8_t dayIndex);
SNetRequest Build_NET_GS_AWARD_SIGN(uint8_t dayIndex);
SNetRequest Build_NET_GS_AWARD_ACHIEVEMENT(int32_t achievementId);
SNetRequest Build_NET_GS_AWARD_GROWTHPLAN(uint16_t level);
SNetRequest Build_NET_GS_AWARD_TILI();
SNetRequest Build_NET_GS_AWARD_MONTHCARD();
SNetRequest Build_NET_GS_AWARD_MISSION(uint16_t rewardId);
SNetRequest Build_NET_GS_AWARD_DAILYTASK(uint16_t taskId);
SNetRequest Build_NET_GS_AWARD_DAILYBOX(uint8_t boxIndex);
SNetRequest Build_NET_GS_AWARD_CDKEY(const char* giftCode);
SNetRequest Build_NET_GS_AWARD_CHARGESUCCESSION(uint8_t stepIndex);
// The wire carries the step index + 1.
SNetRequest Build_NET_GS_AWARD_PLOTCOMPETITION(uint8_t stepNumber);
SNetRequest Build_NET_GS_AWARD_SEVENDAYTASK(uint8_t taskId);
SNetRequest Build_NET_GS_AWARD_SEVENDAYALLTASK(uint8_t rewardLevel);
SNetRequest Build_NET_GS_AWARD_BASICACTIVITY(uint16_t activityId);
SNetRequest Build_NET_GS_AWARD_TIMELIMITACTIVITY(uint16_t itemId);
SNetRequest Build_NET_GS_AWARD_CHARGEEACHEXTRA(uint8_t firstKey, uint8_t secondKey, int32_t chargeValue);
SNetRequest Build_NET_GS_AWARD_CHARGETOTALEXTRA(uint8_t firstKey, uint8_t secondKey, int32_t chargeValue);

// ---- type 12, items
SNetRequest Build_NET_GS_ITEM_BOX(uint64_t itemId, uint8_t count);
// 8-bit n, then n x (item id, 16-bit count).
SNetRequest Build_NET_GS_ITEM_SELL(const std::vector<std::pair<uint64_t, uint16_t>>& items);
SNetRequest Build_NET_GS_ITEM_USE(uint64_t itemId, uint8_t count);

// ---- type 13, rank lists (every request is empty)
SNetRequest Build_NET_GS_RANK_WIZARD();
SNetRequest Build_NET_GS_RANK_ARENA_TOP();
SNetRequest Build_NET_GS_RANK_ARENA_CHALLEGE();
SNetRequest Build_NET_GS_RANK_KILL_BOSS_HURT();
SNetRequest Build_NET_GS_RANK_ADVENTURE();
SNetRequest Build_NET_GS_RANK_TASK();
SNetRequest Build_NET_GS_RANK_BATTLEVALUE();

// ---- type 14, activities
SNetRequest Build_NET_GS_ACTIVITY_WORLDBOSS_ENTER();
SNetRequest Build_NET_GS_ACTIVITY_TREASURY_INFO();
// Four hero slots, 0 for an empty one.
SNetRequest Build_NET_GS_ACTIVITY_TREASURY_EXPLORE(uint8_t treasureBoxId, uint8_t durationIndex,
                                                   const std::array<uint64_t, 4>& heroIds);
SNetRequest Build_NET_GS_ACTIVITY_TREASURY_FINISH(uint8_t treasureBoxId);

// ---- type 15, equipment
SNetRequest Build_NGE_GS_EQUIP_SELL(const std::vector<uint64_t>& equipIds);
SNetRequest Build_NGE_GS_EQUIP_EVOLUTION(uint64_t equipId);
SNetRequest Build_NGE_GS_EQUIP_ENHANCE(bool automatic, uint64_t equipId);
SNetRequest Build_NEG_GS_EQUIP_MOVE(bool putOn, uint8_t slot, uint64_t heroId, uint64_t equipId);
SNetRequest Build_NGH_GS_EQUIP_MAKE(uint16_t equipBaseId);
SNetRequest Build_NGE_GS_EQUIP_FenJie(const std::vector<uint64_t>& equipIds);
SNetRequest Build_NGE_GS_EQUIP_MOVE_ALL(uint64_t heroId, const std::vector<uint64_t>& equipIds);

// ---- type 16, guilds
SNetRequest Build_NET_GS_GUILD_INFO();
SNetRequest Build_NET_GS_GUILD_ApplicationList();
SNetRequest Build_NET_GS_GUILD_LIST_More();
SNetRequest Build_NET_GS_GUILD_CREATE(const char* guildName, uint8_t emblem);
SNetRequest Build_NET_GS_GUILD_DESTORY();
SNetRequest Build_NET_GS_GUILD_QUIT(uint64_t ownMemberId);
SNetRequest Build_NET_GS_GUILD_APPLY(uint32_t guildId);
SNetRequest Build_NET_GS_GUILD_APPLY_REVOKE(uint32_t guildId);
SNetRequest Build_NET_GS_GUILD_APPLY_HANDLE(bool accept, uint64_t applicantRoleId);
SNetRequest Build_NET_GS_GUILD_VICELEADER_HANDLE(uint64_t memberId);
SNetRequest Build_NET_GS_GUILD_KICKMEMBER(uint64_t memberId);
SNetRequest Build_NET_GS_GUILD_TRANSFER(uint64_t memberId);
// 1 or 2, the two join states.
SNetRequest Build_NET_GS_GUILD_STATE_CHANGE(uint8_t joinState);
SNetRequest Build_NET_GS_GUILD_ICON(uint8_t emblem);
SNetRequest Build_NET_GS_GUILD_CONTRIBUTE(uint8_t donationKind);
SNetRequest Build_NET_GS_GUILD_SCORE_AWARD(uint32_t boxPoints);
SNetRequest Build_NET_GS_GUILD_SHOP(uint8_t shopItem);
SNetRequest Build_NET_GS_GUILD_NameSearch(const char* guildName);

// ---- type 17, phone information
// 16-bit length L, the device text cut to 2,045 bytes at a character boundary, a zero byte,
// then padding: the payload is (L + 7) rounded down to a multiple of 4, at most 2,048 bytes.
SNetRequest Build_NET_GS_PHONE_INFO(const char* deviceText);

}  // namespace GameNet
}  // namespace Dunmarrow
