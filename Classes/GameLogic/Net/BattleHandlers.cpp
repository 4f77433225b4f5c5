// Battle replies (6), the sweep drops (2,16), the world-boss kill notice (14,3) and the end of
// an exploration (14,6): they write the battle data, the dropped-item record and the player,
// count the activities, and open the end screens.
//
// The mission table has no achievement column: a won battle counts one toward achievement
// kind 2. The adventure table names no points column either: an adventure battle's points are
// its row's requirement value, the one the difficulty pop-up shows as "reqlabel"
// (docs/tables.md).
#include "GameLogic/Net/GameReplyHandlers.h"

#include <algorithm>
#include <vector>

#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/HandlerReading.h"
#include "GameLogic/Net/ReplyCounters.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/BoxDropData.h"
#include "System/WarFront.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Seams/KillBossSeam.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/console.h"

namespace Dunmarrow {

// Each reply overwrites these totals instead of adding to them. They are written only after the
// whole payload has been read, so a short reply leaves the values of the one before.
int32_t g_iRcvBattleExp = 0;
int32_t g_iRcvBattleGold = 0;
// The wizard settlement sets these four together. The score here is that of one race, while the
// running sum is kept in the role record.
int32_t g_iRcvMagicGold = 0;
int32_t g_iRcvMagicScore = 0;
int32_t g_iRcvMagicTotalTime = 0;
int32_t g_iRcvMagicTotalRank = 0;

namespace GameNet {

using detail::AddDailyTask;
using detail::AddSevenDayAndLimit;
using detail::LogShortPayload;
using detail::PayloadReader;
using detail::ReadList;

namespace {

// The replies that end a battle pass this to SetResultState. The plain, activity and wizard
// results do so before reading the payload, so even a short reply marks the battle as answered;
// the world-boss and adventure ends do so only after a whole record.
constexpr int kResultAnswered = 2;
constexpr int kAchieveBattlesWon = 2;
constexpr int kAchieveArena = 3;
constexpr int kWorldBossFighter = -1;
constexpr unsigned kInterfaceWizardResult = 15;
constexpr unsigned kInterfaceQuizDuel = 18;
constexpr unsigned kInterfaceWorldBoss = 32;
constexpr unsigned kInterfaceWorldBossOver = 33;
constexpr int kMusicWorldBossOver = 10;

Battle::CBattleLayerData* battle() { return Battle::CBattleLayerData::SharedBattleBaseData(); }

// Looks the row up afresh from g_iMissionID on each call. The result can be null, so callers test
// it and skip whatever depends on the row.
const SMissionBaseData* missionRow() {
    return GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(static_cast<unsigned>(g_iMissionID))
                        : nullptr;
}

// A missing row counts as not elite, so a sweep of an unknown mission is counted under the
// ordinary task numbers.
bool eliteMission() {
    const SMissionBaseData* row = missionRow();
    return row && row->GetKind() == SMissionBaseData::kElite;
}

// The drop ids of an enter reply, in order, at most 30; the rest of the list is zeroed.
void storeDropIds(Net::_SNetPacket* packet, const char* handler) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) {
        LogShortPayload(handler, packet, 1);
        // The handler goes on with a count of zero instead of returning, so the list below is
        // still cleared and no drop id of an earlier battle survives a short reply.
        count = 0;
    }
    int32_t* ids = battle()->DropIds();
    std::fill(ids, ids + Battle::CBattleLayerData::kDropIds, 0);
    int kept = 0;
    ReadList(reader, count, handler, [&](ByteReader& r) {
        uint16_t id = 0;
        if (!r.u16(id)) return false;
        // Ids past the limit are still read, which keeps the reader in step with the list, but are
        // not stored. With a limit of 30 and a count of 32, the first 30 fill the list and the
        // last two are dropped.
        if (kept < Battle::CBattleLayerData::kDropIds) ids[kept++] = id;
        return true;
    });
}

// Experience and gold of a result reply; false (logged) when short.
bool readExpAndGold(Net::_SNetPacket* packet, const char* handler) {
    ByteReader reader = PayloadReader(packet);
    uint32_t exp = 0;
    uint32_t gold = 0;
    // Both values go to locals first, so the two globals change together or not at all. Callers
    // must stop on false, since the globals then still describe an earlier reply.
    if (!reader.u32(exp) || !reader.u32(gold)) {
        LogShortPayload(handler, packet, 8);
        return false;
    }
    g_iRcvBattleExp = static_cast<int32_t>(exp);
    g_iRcvBattleGold = static_cast<int32_t>(gold);
    return true;
}

void addByte(uint8_t& field) {
    // Stops at 255; a plain increment would wrap the counter to 0 there.
    if (field < UINT8_MAX) ++field;
}

constexpr int kSweepDifficulty = 2;  // a sweep counts as the three-star difficulty

// The points of the current task's row at a difficulty onto the role record (offset 136); a
// missing row or a negative value adds nothing, with a line; the sum stops at the 32-bit top.
void addAdventurePoints(int difficulty, const char* handler) {
    // The difficulty counts from zero: 0, 1 and 2 for one, two and three stars. The row also
    // depends on the current task held by the adventure data, so this must be called while that
    // task is still the one to be paid for.
    const CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    const SCrazyAdventureData* row = adventure ? adventure->getCrazyAdventureData(difficulty) : nullptr;
    if (!row) {
        // The run state is fetched only for the log line; without adventure data an empty one
        // stands in, so the line can still be written.
        const GameNet::_SAdventureInfo run = adventure ? adventure->getRunState() : GameNet::_SAdventureInfo{};
        LOG_TRACE_INFO(handler, __LINE__, "no adventure row for floor %d task %d difficulty %d: no points added",
                       run.cFloor, run.cTask, difficulty);
        return;
    }
    if (row->iRequirement < 0) {
        LOG_TRACE_INFO(handler, __LINE__, "adventure row of mission %d gives %d points: none added", row->iMissionId,
                       row->iRequirement);
        return;
    }
    uint32_t& points = Data::g_player.GetMutablePlayerData().dwAdventurePoints;
    // The sum is made in 64 bits and then capped. With 4294967290 points and a row worth 10 it is
    // 4294967300, stored as 4294967295; in 32 bits it would wrap to 4.
    points = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{points} + static_cast<uint32_t>(row->iRequirement),
                                                      UINT32_MAX));
}

}  // namespace

void Recv_NET_GS_BATTLE_ENTER(Net::_SNetPacket* packet) {
    // The ids are stored before initialize(), as in the activity reply, so whatever initialize()
    // takes from the list belongs to the new battle.
    storeDropIds(packet, __FUNCTION__);
    battle()->initialize();
}

void Recv_NET_GS_BATTLE_RESULT(Net::_SNetPacket* packet) {
    battle()->SetResultState(kResultAnswered);
    // A short reply ends here with the result state set but with no achievement, stamina cost or
    // win screen.
    if (!readExpAndGold(packet, __FUNCTION__)) return;
    Data::g_player.AddAchieveServerData(1, kAchieveBattlesWon);
    // Only a PVE checkpoint costs stamina and moves the mission progress on; the arena reply sets
    // g_iPVEOrPVP to 2 and so skips this. Stamina is taken when the result arrives, not on entry.
    // A missing row skips the cost but not the two progress calls.
    if (g_iPVEOrPVP == 1 && Battle::IsPveCheckpoint()) {
        if (const SMissionBaseData* row = missionRow()) Data::g_player.DecCurTili(row->GetStaminaCost());
        battle()->setCustomsInfo();
        battle()->setNextMissionInfo();
    }
    RemoveNetDelayLayer();
    Game::AddWinLayer();
}

void Recv_NET_GS_BATTLE_BOXDROP(Net::_SNetPacket* packet) {
    std::vector<SSAwardItem> awards;
    if (packet) ReadAwardList(packet->Data(), packet->DataLen, awards);
    CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    // The record is reset even when the packet is null or the list is empty, so drops of an
    // earlier battle cannot show up in this one.
    drops->InitializeData();
    Data::g_player.ClearAutoBattleHero();
    // BeginAutoBattleHero and EndAutoBattleHero must enclose the whole loop, after the clear,
    // because the awards are handed out between them. The pair also runs when there are no awards.
    Data::g_player.BeginAutoBattleHero();
    for (const SSAwardItem& award : awards) {
        AddOneItemAward(award);
        drops->SetBoxDropData(award.byKind, award.wId, static_cast<int>(award.dwCount));
    }
    Data::g_player.EndAutoBattleHero();
}

void Recv_NET_GS_BATTLE_ACTIVITY_ENTER(Net::_SNetPacket* packet) {
    if (g_pChallengeInnerLayer) g_pChallengeInnerLayer->closeLayer();
    storeDropIds(packet, __FUNCTION__);
    battle()->initialize();
    // Entering already counts toward the seven-day and limited activities, whatever the outcome.
    // The daily task of a gold activity is counted later, in the result handler.
    if (Battle::IsMaterialActivity(g_iActID)) AddSevenDayAndLimit(8, 1);
    if (Battle::IsGoldActivity(g_iActID)) AddSevenDayAndLimit(7, 1);
}

void Recv_NET_GS_BATTLE_ACTIVITY_RESULT(Net::_SNetPacket* packet) {
    battle()->SetResultState(kResultAnswered);
    if (!readExpAndGold(packet, __FUNCTION__)) return;
    Data::g_player.AddAchieveServerData(1, kAchieveBattlesWon);
    RemoveNetDelayLayer();
    Game::AddWinLayer();
    // Reached only after a whole result, so a gold battle that was entered but got no valid result
    // does not count for the daily task.
    if (Battle::IsGoldActivity(g_iActID)) AddDailyTask(8, 1);
}

void Recv_NET_GS_BATTLE_WIZARD_ENTER(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t count = 0;
    if (!reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 1);
    // Done only once the count byte is there, so an empty payload leaves the race data as it was.
    // The order from here is racers, robots, the player, then the join layer, which is updated
    // last so that it finds all the slots filled.
    if (g_pWizardRaceData) g_pWizardRaceData->initializeData();
    // Nine racer slots: slot 9 is the player's own, filled below.
    constexpr int kRacerSlots = 9;
    int stored = 0;
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        uint8_t racer[IWizardRaceData::kRacerSize];
        if (!r.bytes(racer, sizeof racer)) return false;
        // Records past the ninth are read and dropped, to stay in step with the list. A count of
        // 11 keeps slots 0 to 8, skips two records and logs 11 sent, 9 kept.
        if (stored < kRacerSlots) {
            if (g_pWizardRaceData) g_pWizardRaceData->initializeWizardPlayerInfo(stored, racer);
            ++stored;
        }
        return true;
    });
    if (count > kRacerSlots) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%d racers sent, %d slots kept", count, kRacerSlots);
    // Passes the number of racers stored, not the number announced: if 6 are announced but the
    // payload ends after 4 whole records, the call gets 4.
    if (g_pWizardRaceData) g_pWizardRaceData->initializeRobotInfo(stored);
    CEventWizardManager::sharedEventWizardManager()->initializeSelfInfo();
    if (g_pWizardRaceData) g_pWizardRaceData->updateWizardJoinLayer(1);
    RemoveNetDelayLayer();
    AddDailyTask(11, 1);
    AddSevenDayAndLimit(6, 1);
}

void Recv_NET_GS_BATTLE_WIZARD_SETTLEMENT(Net::_SNetPacket* packet) {
    battle()->SetResultState(kResultAnswered);
    ByteReader reader = PayloadReader(packet);
    uint32_t gold = 0, score = 0, time = 0;
    uint16_t rank = 0;
    // The 14 bytes are three 32-bit values and a 16-bit rank. All are read before any is stored,
    // so a short settlement changes neither the globals nor the role record.
    if (!reader.u32(gold) || !reader.u32(score) || !reader.u32(time) || !reader.u16(rank)) {
        return LogShortPayload(__FUNCTION__, packet, 14);
    }
    g_iRcvMagicGold = static_cast<int32_t>(gold);
    g_iRcvMagicScore = static_cast<int32_t>(score);
    g_iRcvMagicTotalTime = static_cast<int32_t>(time);
    g_iRcvMagicTotalRank = rank;
    _SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // Adds this race to the role's total in 64 bits and stops at the 32-bit top, where a plain sum
    // would wrap to a small number.
    role.dwWizardScore = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{role.dwWizardScore} + score, UINT32_MAX));
    if (g_pWizardLayer) g_pWizardLayer->closeLayer();
    Data::g_player.AddAchieveServerData(1, kAchieveBattlesWon);
    addByte(role.byWizardSettleCount);
    RemoveNetDelayLayer();
    Game::CRootScene::OpenInterface(kInterfaceWizardResult);
}

void Recv_NET_GS_BATTLE_PVP_ENTER(Net::_SNetPacket*) {
    // This value makes the common result handler skip stamina and mission progress, as it tests
    // for 1. The arena achievement and tasks are counted here, on entry, so a lost duel counts
    // too.
    g_iPVEOrPVP = 2;
    Data::g_player.AddAchieveServerData(1, kAchieveArena);
    battle()->initialize();
    AddDailyTask(9, 1);
    AddSevenDayAndLimit(9, 1);
}

void Recv_NET_GS_BATTLE_SWEEP(Net::_SNetPacket* packet) {
    // Taken down before the payload is read, so a short reply does not leave the waiting layer on
    // the screen.
    RemoveNetDelayLayer();
    ByteReader reader = PayloadReader(packet);
    uint32_t exp = 0, gold = 0;
    if (!reader.u32(exp) || !reader.u32(gold)) return LogShortPayload(__FUNCTION__, packet, 8);
    g_iRcvBattleExp = static_cast<int32_t>(exp);
    g_iRcvBattleGold = static_cast<int32_t>(gold);
    Data::g_player.AddExp(exp);
    // The number of runs comes from the request kept in the drop record, not from the reply. It
    // scales the stamina cost, the challenge count and the activities: 10 runs of a mission
    // costing 6 take 60 stamina and count 10 times.
    const int runs = CBoxDropData::SharedBoxDropData()->GetRequestSaoDangTimes();
    if (const SMissionBaseData* row = missionRow()) Data::g_player.DecCurTili(runs * row->GetStaminaCost());
    CGmameResetBuyTimesData::ShareData()->setMissionChallengeData(static_cast<unsigned>(g_iMissionID), 1, runs);
    OpenPopup(kSaoDangEndPopup);
    const bool elite = eliteMission();
    // Elite sweeps count under daily task 1 and activity 3, others under 0 and 2.
    AddDailyTask(elite ? 1 : 0, runs);
    AddSevenDayAndLimit(elite ? 3 : 2, runs);
}

void Recv_NET_GS_BATTLE_WORLDBOSS_CHALLEGE(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint32_t hp = 0;
    if (!reader.u32(hp)) return LogShortPayload(__FUNCTION__, packet, 4);
    // Stored ahead of initialize(), so the battle is set up with the boss's current health already
    // in place.
    battle()->SetWorldBossHp(static_cast<int>(hp));
    battle()->initialize();
    AddDailyTask(14, 1);
}

void Recv_NET_GS_BATTLE_WORLDBOSS_HURT(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint32_t hp = 0;
    if (!reader.u32(hp)) return LogShortPayload(__FUNCTION__, packet, 4);
    // The front's call below takes no value, so the new health has to be in the battle data first.
    battle()->SetWorldBossHp(static_cast<int>(hp));
    Front::g_WarFront.initializeWorldBossHp();
}

void Recv_NET_GS_BATTLE_WORLDBOSS_OVER(Net::_SNetPacket* packet) {
    _SKillBossSelfInfo record;
    ByteReader reader = PayloadReader(packet);
    // The whole record must be there before anything changes; a short one leaves the result state,
    // the mark and the screens alone.
    if (!reader.bytes(record.byData, sizeof record.byData)) return LogShortPayload(__FUNCTION__, packet, record.kSize);
    battle()->SetResultState(kResultAnswered);
    if (g_pKillBossData) g_pKillBossData->initializeSelfInfo(record);
    addByte(Data::g_player.GetMutablePlayerData().byWorldBossMark);
    RemoveNetDelayLayer();
    // A battle of the kill-boss type returns to the boss screen with the end pop-up on top; any
    // other type gets the separate end screen. The type is cleared on the first path, so a kill
    // notice arriving afterwards is ignored by its handler, which requires that type.
    if (battle()->GetBattleType() == Battle::BPT_KillBoss) {
        battle()->SetBattleType(Battle::BPT_None);
        Game::CRootScene::OpenInterface(kInterfaceWorldBoss);
        OpenPopup(kKillBossEndPopup);
    } else {
        Game::CRootScene::OpenInterface(kInterfaceWorldBossOver);
    }
    EventSystem::Sound::playMusic(kMusicWorldBossOver);
}

void Recv_NET_GS_BATTLE_PK_ENTER(Net::_SNetPacket*) { OpenPopup(kPkWaitPopup); }

void Recv_NET_GS_BATTLE_PK_MATCH_INFO(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t state = 0;
    if (!reader.u8(state)) return LogShortPayload(__FUNCTION__, packet, 1);
    uint8_t opponent[IPkToTheEndData::kOpponentSize];
    // Only state 1 carries an opponent; other states need just the one byte, and the buffer then
    // stays unfilled and unused. The test comes before setMatchState, so a short state 1 reply
    // does not record a match.
    if (state == 1 && !reader.bytes(opponent, sizeof opponent)) {
        return LogShortPayload(__FUNCTION__, packet, 1 + sizeof opponent);
    }
    if (g_pPkToTheEndData) g_pPkToTheEndData->setMatchState(state);
    // An opponent is stored here but the duel does not open yet: the question reply opens it.
    // State 2 has no such reply to wait for and opens the duel itself. Any other state is only
    // recorded.
    if (state == 1) {
        if (g_pPkToTheEndData) g_pPkToTheEndData->setOtherPlayerBaseInfo(opponent);
    } else if (state == 2) {
        // No opponent found: a computer opponent with made-up questions, and the duel starts.
        if (g_pPkToTheEndData) {
            g_pPkToTheEndData->setOtherPlayerBaseInfo();
            // Both sides, 1 and 2, need a question at every index, as the question reply would
            // have given them.
            for (int i = 0; i < IPkToTheEndData::kQuestions; ++i) {
                g_pPkToTheEndData->creatQuestionData(i, 1);
                g_pPkToTheEndData->creatQuestionData(i, 2);
            }
        }
        if (g_pPkToTheEndWaitLayer) g_pPkToTheEndWaitLayer->removeLayer();
        Game::CRootScene::OpenInterface(kInterfaceQuizDuel);
    }
}

void Recv_NET_GS_BATTLE_PK_QUESTIONID(Net::_SNetPacket* packet) {
    constexpr size_t kSize = 2 * IPkToTheEndData::kQuestions * 4;
    // Two sides, and for each question two 16-bit numbers: five questions a side would take 40
    // bytes. The size is checked once up front, so the reads in the loop cannot run short and
    // their results need no test.
    if (!packet || packet->DataLen < kSize) return LogShortPayload(__FUNCTION__, packet, kSize);
    ByteReader reader = PayloadReader(packet);
    // The payload holds all questions of side 1, then all of side 2; swapping the loops would mix
    // the two sides up.
    for (int side = 1; side <= 2; ++side) {
        for (int i = 0; i < IPkToTheEndData::kQuestions; ++i) {
            uint16_t type = 0, row = 0;
            reader.u16(type);
            reader.u16(row);
            if (g_pPkToTheEndData) g_pPkToTheEndData->setQuestionData(i, side, type, row);
        }
    }
    if (g_pPkToTheEndWaitLayer) g_pPkToTheEndWaitLayer->removeLayer();
    Game::CRootScene::OpenInterface(kInterfaceQuizDuel);
}

void Recv_NET_GS_BATTLE_PK_ANSWER(Net::_SNetPacket* packet) {
    uint8_t answer[IPkToTheEndLayer::kAnswerSize];
    ByteReader reader = PayloadReader(packet);
    if (!reader.bytes(answer, sizeof answer)) return LogShortPayload(__FUNCTION__, packet, sizeof answer);
    // The answer is handed on undecoded, and dropped when the duel layer is gone.
    if (g_pPkToTheEndLayer) g_pPkToTheEndLayer->receiveFromServer(answer);
}

void Recv_NET_GS_BATTLE_PK_RESULT(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t result = 0;
    uint16_t won = 0, bonus = 0;
    if (!reader.u8(result) || !reader.u16(won) || !reader.u16(bonus)) return LogShortPayload(__FUNCTION__, packet, 5);
    _SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // The sum is made in 32 bits and capped at 65535. With 65000 points, 400 won and a bonus of
    // 300 it is 65700, stored as 65535; cut to 16 bits it would be 164.
    role.wPkPoints = static_cast<uint16_t>(std::min<uint32_t>(uint32_t{role.wPkPoints} + won + bonus, UINT16_MAX));
    if (g_pPkToTheEndData) g_pPkToTheEndData->setResult(result, won, bonus);
    OpenPopup(kPkEndPopup);
}

void Recv_NET_GS_BATTLE_Initialize(Net::_SNetPacket*) { battle()->initialize(); }

void Recv_NET_GS_BATTLE_ADVENTURE_ENTER(Net::_SNetPacket*) {
    battle()->initialize();
    AddDailyTask(12, 1);
}

void Recv_NET_GS_BATTLE_ADVENTURE_OVER(Net::_SNetPacket* packet) {
    SSAwardItem award;
    ByteReader reader = PayloadReader(packet);
    if (!Data::ReadRecord(reader, award)) return LogShortPayload(__FUNCTION__, packet, SSAwardItem::kSize);
    battle()->SetResultState(kResultAnswered);
    Game::AddWinLayer();
    // The row of the task just fought, at the difficulty chosen for it (1 to 3 stars).
    CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
    // Stars 1 to 3 become difficulties 0 to 2. Without adventure data the -1 is never looked up:
    // addAdventurePoints finds no data, logs and adds nothing.
    addAdventurePoints(adventure ? adventure->getNowTaskStarNum() - 1 : -1, __FUNCTION__);
    // Passes the number of the current task as the amount, where most activity counts here pass 1.
    if (adventure) AddSevenDayAndLimit(16, adventure->getRunState().cTask);
    AddOneItemAward(award);
    RemoveNetDelayLayer();
}

void Recv_NET_GS_BATTLE_ADVENTURE_SWEEP(Net::_SNetPacket* packet) {
    SSAwardItem award;
    ByteReader reader = PayloadReader(packet);
    if (!Data::ReadRecord(reader, award)) return LogShortPayload(__FUNCTION__, packet, SSAwardItem::kSize);
    AddOneItemAward(award);
    // Must come before addAdventurePoints below, which picks its row by the current task; called
    // later, the points would be those of the task before the sweep.
    if (CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData()) adventure->setSaoDangStarNum();
    if (g_pCrazyAdventureLayer) g_pCrazyAdventureLayer->showRewardBox();
    RemoveNetDelayLayer();
    // After the sweep stars the current task is the floor's last.
    addAdventurePoints(kSweepDifficulty, __FUNCTION__);
}

void Recv_NET_GS_BATTLE_TREASURY_OCCUPY(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint32_t gold = 0;
    uint8_t value = 0;
    if (!reader.u32(gold) || !reader.u8(value)) return LogShortPayload(__FUNCTION__, packet, 5);
    g_iRcvBattleGold = static_cast<int32_t>(gold);
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    // Marks the box before the win screen opens. Only the gold global is set by this reply, as it
    // carries no experience.
    treasure->setSelectBoxReceiveFinsh(value);
    eng::Console::writef("m_iSelectIndex[%d]", treasure->getSelectBox());
    RemoveNetDelayLayer();
    Game::AddWinLayer();
}

void Recv_NET_GS_BATTLE_FestivalLimt_RESULT(Net::_SNetPacket*) {
    battle()->SetResultState(kResultAnswered);
    // The payload is not read, so each reply counts one use, up to 255.
    addByte(Data::g_player.GetMutablePlayerData().byFestivalUsed);
    RemoveNetDelayLayer();
    Game::AddWinLayer();
}

void Recv_NGL_DROP_ITEM(Net::_SNetPacket* packet) {
    std::vector<SSAwardItem> awards;
    // Unlike the box drops, the record is not reset here, so the drops of successive sweep replies
    // build up in it.
    if (packet) ReadAwardList(packet->Data(), packet->DataLen, awards);
    CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    // Every drop is given to the player; the run's record keeps what fits.
    for (const SSAwardItem& award : awards) {
        drops->SetSaoDangDropData(award.byKind, award.wId, static_cast<int>(award.dwCount));
        AddOneItemAward(award);
    }
    // Called once a reply, after all its drops are recorded, and also for a run that dropped
    // nothing, so the run count follows the replies and not the items.
    drops->AddSaoDangtime();
}

void Recv_NET_GS_ACTIVITY_WORLDBOSS_OVER(Net::_SNetPacket*) {
    const int state = Front::g_WarFront.GetState();
    // The notice matters only while the front is fighting or waiting in a kill-boss battle; at
    // other times there is no boss on the field to bring down, and it is ignored.
    if ((state != Front::WFS_Fighting && state != Front::WFS_Waiting) ||
        battle()->GetBattleType() != Battle::BPT_KillBoss) {
        return;
    }
    Front::g_WarFront.HandleKillBossGoToDead(kWorldBossFighter);
}

void Recv_NET_GS_ACTIVITY_TREASURY_FINISH(Net::_SNetPacket* packet) {
    ByteReader reader = PayloadReader(packet);
    uint8_t box = 0;
    uint8_t count = 0;
    if (!reader.u8(box) || !reader.u8(count)) return LogShortPayload(__FUNCTION__, packet, 2);
    CBoxDropData* drops = CBoxDropData::SharedBoxDropData();
    // Reset only after the two header bytes are read, so a short reply keeps the previous record.
    drops->InitializeData();
    ReadList(reader, count, __FUNCTION__, [&](ByteReader& r) {
        SSAwardItem award;
        if (!Data::ReadRecord(r, award)) return false;
        // Awards are given as they are read, so if the list breaks off, those before the break
        // stay with the player and the steps below still run.
        AddOneItemAward(award);
        drops->SetBoxDropData(award.byKind, award.wId, static_cast<int>(award.dwCount));
        return true;
    });
    OpenPopup(kExploreRewardPopup);
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    // The reply names the box itself, so the right one is marked even if another is selected by
    // now.
    treasure->setSelectBoxReceiveFinsh(box);
    treasure->ReleaseSelectTreasuryLog();
    RemoveNetDelayLayer();
    OpenRewardAnimationLayer({});
}

}  // namespace GameNet
}  // namespace Dunmarrow
