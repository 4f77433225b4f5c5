/*
 * Answers the questions the stage screens share: which missions a chapter lists, how many stars it
 * shows, which elite chapter is open, whether a mission has tries left and where a battle returns
 * to. The answers are worked out on each call from the config tables, the progress in
 * Data::g_PassMissionInfo and the challenge records. The sweep entry chains several of them as
 * gates and opens its dialog only when all of them pass. SelectBackLayerForBattleMode also writes
 * g_bFromBattleOver, so call it only when a battle is really being left.
 */
#include "UI/Stage/StageRules.h"

#include <algorithm>
#include <any>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Engine/GameLayer.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Stage/results/StageResults.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {

namespace Data {
const SChapterBaseData* g_pIntoNormalChapter = nullptr;
}

bool g_bFromBattleOver = false;
bool g_bBossFlagIgnore = false;

namespace {

constexpr uint32_t kAllEliteDone = 12657;
constexpr uint32_t kLastEliteMission = 420604;
// The last index of aiMission; it keeps the slot loop of ListedMissionIds inside the array.
constexpr int kLastMissionSlot = SChapterBaseData::kMissionSlots - 1;
constexpr int kSaoDangLevelEntry = 4;  // Open_SaoDang
constexpr int kClickSound = 2;

const CChapterBaseDataList* chapters() { return GGameDataMgr ? &GGameDataMgr->m_ChapterBaseData : nullptr; }

const SMissionBaseData* missionRow(uint32_t id) {
    return GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(id) : nullptr;
}

// A mission without a challenge record counts as zero stars.
int starsOf(uint32_t missionId) {
    const GameNet::SMissionChallengeDataInfo* record =
        CGmameResetBuyTimesData::ShareData()->getMissionChallengeInfoByID(missionId);
    return record ? record->cStar : 0;
}

}  // namespace

// The division is whole-number: with m = 9, 1 to 3 stars show one, 4 to 8 show two and 9 shows
// three. The test for m comes first, so a row without a maximum is full even at s = 0.
int ShownChapterStars(int s, int m) {
    if (m <= 0) return 3;
    if (s <= 0) return 0;
    if (s >= m) return 3;
    return s <= m / 3 ? 1 : 2;
}

int ChapterStarSum(const SChapterBaseData& row) {
    int sum = 0;
    for (int mission : row.aiMission) {
        // Stops at the first zero, while ListedMissionIds skips zeros in a passed chapter and goes
        // on, so a gap between slots would make the two cover different missions.
        if (mission == 0) break;
        sum += starsOf(static_cast<uint32_t>(mission));
    }
    return sum;
}

std::vector<int> ListedMissionIds(const SChapterBaseData& row) {
    std::vector<int> ids;
    const uint32_t progress = Data::g_PassMissionInfo.dwStoryId;
    const uint32_t id = static_cast<uint32_t>(row.iId);
    if (id < progress) {
        for (int mission : row.aiMission)
            if (mission != 0) ids.push_back(mission);
    } else if (id == progress) {
        // The bound is inclusive: a mission number of 3 lists slots 0 to 3, four missions. The
        // minimum is taken on unsigned values, so a huge number is capped before the cast could
        // turn it negative.
        const int last = static_cast<int>(std::min<uint32_t>(Data::g_PassMissionInfo.dwMissionNum, kLastMissionSlot));
        for (int slot = 0; slot <= last; ++slot) ids.push_back(row.aiMission[slot]);
    }
    return ids;
}

uint32_t EliteProgressLookupId() {
    const uint32_t e = Data::g_PassMissionInfo.dwEliteMissionId;
    return e == kAllEliteDone ? kLastEliteMission : e;
}

const SChapterBaseData* ProgressChapterRow() {
    const CChapterBaseDataList* table = chapters();
    return table ? table->GetChapterBaseByID(static_cast<int>(Data::g_PassMissionInfo.dwStoryId)) : nullptr;
}

const SChapterBaseData* ChapterRowOfEliteMission(uint32_t eliteMission) {
    const CChapterBaseDataList* table = chapters();
    return table ? table->GetChapterBaseByEliteMissionID(static_cast<int>(eliteMission)) : nullptr;
}

bool IsOpenEliterGates() {
    const SChapterBaseData* row = ProgressChapterRow();
    return row && row->iBigChapter >= 2;
}

// Starts from the big chapter of the story progress, takes one off unless the whole story is
// passed, then lets a lower elite progress cap the result. Story in chapter 5 and elite progress
// in chapter 2 give 2; elite progress in chapter 6 gives 4. An elite id without a chapter row sets
// no cap.
int GetMaxEliterChapterId() {
    const SChapterBaseData* progress = ProgressChapterRow();
    if (!progress) {
        // A progress naming no chapter row opens no elite chapter.
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "story %u has no chapter row: no elite chapter is open",
                       Data::g_PassMissionInfo.dwStoryId);
        return 0;
    }
    int c = progress->iBigChapter;
    const CChapterBaseDataList* table = chapters();
    // The table needs no null test, since the progress row was just found in it. Standing on the
    // final mission is not enough: byChallenged must be set as well.
    const bool allPassed = static_cast<int>(Data::g_PassMissionInfo.dwMissionId) == table->GetFinalMissionId() &&
                           Data::g_PassMissionInfo.byChallenged != 0;
    if (!allPassed) --c;
    const SChapterBaseData* elite = ChapterRowOfEliteMission(Data::g_PassMissionInfo.dwEliteMissionId);
    if (elite && elite->iBigChapter < c) return elite->iBigChapter;
    return c;
}

// Returns 1 when the tries are used up and the player has been shown the reminder or a tip, 0 when
// the caller may go on. A mission without a record has not been tried and passes. With a limit of
// 3, 3 tries made, 1 reset used and 2 allowed, the reminder opens; with 2 resets used, only the
// tip shows.
int ShowBuyChallengeTimeLayer(CGameBaseLayer* caller, int missionId) {
    const GameNet::SMissionChallengeDataInfo* record =
        CGmameResetBuyTimesData::ShareData()->getMissionChallengeInfoByID(static_cast<uint32_t>(missionId));
    if (!record) return 0;
    const SMissionBaseData* row = missionRow(static_cast<uint32_t>(missionId));
    const int limit = row ? row->GetDailyTimes() : 0;
    if (record->cTimes < limit) return 0;
    const int allowance =
        GGameDataMgr ? GGameDataMgr->m_ResetPurchaseData.getVipResetTime(CResetPurchaseBaseData::RESET_MISSION) : 0;
    if (record->cResetTimes < allowance) {
        OpenPopup(kBattleReminderPopup, BattleReminderArgs(0, caller, missionId));
    } else {
        Game::CRootScene::ShowSystemTips(Game::GameString(89));
    }
    return 1;
}

// A mission without a row falls to the elite map. An active skip returns its own interface and
// leaves g_bFromBattleOver untouched.
int SelectBackLayerForBattleMode() {
    const SMissionBaseData* row = missionRow(static_cast<uint32_t>(g_iMissionID));
    const int back = (row && row->GetKind() == SMissionBaseData::kOrdinary) ? Game::UILT_OrdinaryLevel
                                                                            : Game::UILT_EliteLevel;
    if (g_sSkipInfoData.byActive) return g_sSkipInfoData.iInterfaceId;
    g_bFromBattleOver = true;
    return back;
}

float CascadeStepDelay(int lastOrder) { return lastOrder >= 5 && lastOrder <= 9 ? 0.025f : 0.15f; }

// Orders 0, 1 and 2 give 730, 600 and 470; from order 3 on the board stays at 340.
float TopBoardY(int order) { return 730.0f - 130.0f * static_cast<float>(std::min(order, 3)); }

bool IsRequestAwaited() {
    // The overlay object can exist without being shown, so it counts only while it has a parent.
    if (!g_pNetDelayLayer || !g_pNetDelayLayer->getParent()) return false;
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "a request awaits its answer: this tap sends nothing");
    return true;
}

void execSaoDang(int missionId, CGameBaseLayer* owner) {
    EventSystem::Sound::playEffect(kClickSound);
    if (IsRequestAwaited()) return;
    const int unlock = g_iLevelLimit[kSaoDangLevelEntry];
    if (Data::g_player.GetPlayerData().wLevel < unlock) {
        Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(135, unlock).c_str());
        return;
    }
    // Asked before the stars, so a mission with no tries left leads to the reminder or its tip
    // even when it has fewer than three stars.
    if (ShowBuyChallengeTimeLayer(owner, missionId) == 1) return;
    if (starsOf(static_cast<uint32_t>(missionId)) < 3) {
        Game::CRootScene::ShowSystemTips(Game::GameString(136));
        return;
    }
    OpenPopup(kSaoDangPopup, missionId);
}

}  // namespace Dunmarrow
