// The result requests of a finished battle, the re-send after a lost answer, and what a won stage
// changes in the challenge counts and the story progress. Every request goes through the
// catalogue's builder and its one send function.
#include <array>

#include "Core/Logger.h"
#include "Data/doc/CrazyAdventureData.h"
#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/DailyTaskData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MissionData.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginValues.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/BattleShell.h"
#include "System/WarFront.h"
#include "UI/Common/CommonFunc.h"

namespace Dunmarrow {
namespace Battle {
namespace {

using GameNet::ENetWait;
using GameNet::SendNetRequest;

// Stored as the elite progress once no further chapter follows; setNextMissionInfo() also stops on
// this id in its ordinary branch.
constexpr uint32_t kLastEliteProgress = 12657;

Front::CWarFront& front() { return Front::g_WarFront; }

}  // namespace

// The pick-up report goes once per battle: a report that reached a keyed connection is never
// repeated by the re-send (the server would count the gold twice).
void CBattleLayerData::sendPickupReport() {
    // The flag is cleared only by initialize(), so it outlasts releaseData() and still holds when
    // the result is re-sent.
    if (m_bPickupSent) return;
    const bool queued = SendNetRequest(GameNet::Build_NET_GS_BATTLE_QTE_DROP(static_cast<uint32_t>(m_iGold),
                                                                            static_cast<uint16_t>(m_iBoxes)));
    // Both conditions count: a report queued without a connection leaves the flag false, and the
    // next sendMsg() sends it again.
    m_bPickupSent = queued && BattleShell().connected();
}

void CBattleLayerData::showFailOrWait(bool won) {
    if (!won) Game::AddFaileLayer();
}

// Returns false only for a kind without a request. True does not prove that something was sent: a
// won wizard race sends nothing here.
bool CBattleLayerData::sendKindResult(int kind, uint8_t result, uint8_t stars) {
    const bool won = result == 1;
    // A win waits for its answer behind a spinner, while a loss goes straight on to the fail
    // screen where there is one.
    const ENetWait wait = won ? ENetWait::Spinner : ENetWait::None;
    const uint32_t mission = static_cast<uint32_t>(g_iMissionID);
    switch (kind) {
        case BPT_Checkpoint:
            SendNetRequest(GameNet::Build_NET_GS_BATTLE_RESULT(mission, won, stars), wait);
            showFailOrWait(won);
            return true;
        case BPT_Activity:
            SendNetRequest(GameNet::Build_NET_GS_BATTLE_ACTIVITY_RESULT(mission, g_iActID, won), wait);
            // A lost gold activity shows no fail screen.
            if (!won && IsMaterialActivity(g_iActID)) Game::AddFaileLayer();
            return true;
        case BPT_Wizard:
            // A won race is left to a direct call of sendPveWizardMsg(), as the re-send makes.
            if (!won) sendPveWizardMsg();
            return true;
        case BPT_KillBoss:
            if (!won) {
                KillBossLost();
                // From here IsPveKillBoss() is false, also while the front sends its message. The
                // switch is unaffected because sendMsg() passed in a copy of the kind.
                m_iBattleType = BPT_None;
            }
            // Sent for a win and a loss alike.
            front().SendWorldBossOver(true);
            return true;
        case BPT_Adventure: {
            CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
            // Without adventure data the request goes out with floor 0 and task 0.
            const uint8_t floor = adventure ? adventure->getRunState().cFloor : 0;
            const uint8_t task = adventure ? adventure->getRunState().cTask : 0;
            SendNetRequest(GameNet::Build_NET_GS_BATTLE_ADVENTURE_OVER(floor, task, won ? stars : 0), wait);
            showFailOrWait(won);
            return true;
        }
        case BPT_Treasure: {
            const int box = CMyseriousTreasureUIData::getInstance()->getSelectBoxBaseDataID();
            SendNetRequest(GameNet::Build_NET_GS_BATTLE_TREASURY_OCCUPY(static_cast<uint8_t>(box), won), wait);
            showFailOrWait(won);
            return true;
        }
        case BPT_FestivalLimt:
            // This request carries neither mission nor outcome and shows the spinner even after a
            // loss.
            SendNetRequest(GameNet::Build_NET_GS_BATTLE_FestivalLimt_RESULT(), ENetWait::Spinner);
            return true;
        default:
            Logger::LogError("battle of kind %d has no result request", kind);
            return false;
    }
}

void CBattleLayerData::sendMsg() {
    // The arena branch does not set m_iResultState, which the re-send requires to be 1.
    if (IsPvP()) {
        sendPVPMsg();
        releaseData();
        return;
    }
    const int kind = m_iBattleType;
    if (kind == BPT_Adventure) {
        // The stars then equal the adventure task's chosen grade.
        CCrazyAdventureData* adventure = CCrazyAdventureData::ShareData();
        // Must come before GetWarStartNum() below, which reads the stars. A chosen grade of 2 sets
        // one dead, no adventure data sets three.
        front().SetDeadNum(3 - (adventure ? adventure->getNowTaskStarNum() : 0));
    }
    // Any front result other than 1 is sent as a loss.
    const uint8_t result = static_cast<uint8_t>(front().GetResult() == 1 ? 1 : 0);
    const uint8_t stars = static_cast<uint8_t>(front().GetWarStartNum());
    // Only these four kinds report gold and boxes, and the report goes ahead of the result.
    if (kind == BPT_Checkpoint || kind == BPT_Activity || kind == BPT_Adventure || kind == BPT_FestivalLimt)
        sendPickupReport();
    sendKindResult(kind, result, stars);
    // 1 marks a result that has been sent and may need repeating. It is set after sending and
    // survives releaseData().
    m_iResultState = 1;
    releaseData();
}

void CBattleLayerData::send_ReConnect_Battle_Msg() {
    // Only a win is repeated, and not while the delay layer is already showing.
    if (m_iResultState != 1 || front().GetResult() != 1 || BattleShell().netDelayShown()) return;
    // The wizard race bypasses sendMsg(), since sendKindResult() would send nothing for a win.
    if (m_iBattleType == BPT_Wizard) {
        sendPveWizardMsg();
        return;
    }
    // Running the complete path again does little twice: a pick-up report that got through is
    // skipped by its flag, and releaseData() does not unload files again.
    sendMsg();
}

void CBattleLayerData::setCustomsInfo() {
    CGmameResetBuyTimesData* counts = CGmameResetBuyTimesData::ShareData();
    if (!counts) return;
    const unsigned mission = static_cast<unsigned>(g_iMissionID);
    counts->setMissionChallengeData(mission, 1, 1);
    // The stars come from the front, so this must run while it still holds the finished battle.
    counts->setMissionAnswerLv(mission, front().GetWarStartNum());
}

namespace {

// Each of the three lists may be absent and is skipped on its own. The daily list uses its own
// kind number, the other two share the progress type.
void AdvanceTasks(int dailyKind, int progressType) {
    if (CEveryDayUIData* daily = CEveryDayUIData::SharedBaseData()) daily->addEveryDayTaskSchedule(dailyKind, 1);
    if (g_pSevenDayUIData) g_pSevenDayUIData->addSevenDayTypeProgress(progressType, 1);
    if (g_pLimitUiData) g_pLimitUiData->addLimitProgress(progressType, 1);
}

}  // namespace

void CBattleLayerData::setNextMissionInfo() {
    if (!GGameDataMgr) return;
    const CChapterBaseDataList& chapters = GGameDataMgr->m_ChapterBaseData;
    const CMissionBaseDataList& missions = GGameDataMgr->m_MissionBaseData;
    Data::SPassMissionInfo& progress = Data::g_PassMissionInfo;
    const uint32_t id = static_cast<uint32_t>(g_iMissionID);

    // Elite stages are handled first and return, so an elite win never moves the ordinary story.
    if (const SChapterBaseData* elite = chapters.GetChapterBaseByEliteMissionID(g_iMissionID)) {
        AdvanceTasks(1, 3);
        // The task counts above rise with every win, but progress moves only when the won stage is
        // the current one; replaying an older stage leaves it alone.
        if (progress.dwEliteMissionId == id) {
            const SChapterBaseData* next = nullptr;
            // The next chapter is found by its index, which is one higher, and not by its id.
            for (const SChapterBaseData& row : chapters.rows())
                if (row.iIndex == elite->iIndex + 1) next = &row;
            progress.dwEliteMissionId = next ? static_cast<uint32_t>(next->iEliteMission) : kLastEliteProgress;
        }
        return;
    }
    if (id == kLastEliteProgress) return;

    AdvanceTasks(0, 2);
    if (progress.dwMissionId != id) return;
    const SMissionBaseData* row = missions.GetMissionBaseByID(id);
    // The story ends at the final mission or at the last row: with 300 missions, index 299 gives
    // 300 and stops.
    if (!row || static_cast<int>(id) == chapters.GetFinalMissionId() || row->iIndex + 1 >= missions.GetMissionNum())
        return;
    const SMissionBaseData* next = missions.GetMissionBaseByIndex(row->iIndex + 1);
    if (!next) return;
    // Kept before the progress is overwritten, because the chapter comparison further down needs
    // the old story.
    const uint32_t oldStory = progress.dwStoryId;
    // The id holds both the chapter and the number: 1204 gives story 12, remainder 4 and number 3.
    // Remainders 0 and 1 both give number 0.
    const uint32_t story = next->iId / 100;
    const int remainder = static_cast<int>(next->iId % 10);
    int number = remainder == 0 ? 0 : remainder - 1;
    if (number > 9) Logger::LogError("error uMissionIndex");
    // Looked up before anything is stored, so an unknown chapter leaves the story progress as it
    // was.
    const SChapterBaseData* chapter = chapters.GetChapterBaseByID(static_cast<int>(story));
    if (!chapter) {
        Logger::LogError("error wStoryId");
        return;
    }
    progress.dwStoryId = story;
    progress.dwMissionNum = static_cast<uint32_t>(number);
    // Keeps the index within the chapter's mission slots.
    const int slot = std::min(number, SChapterBaseData::kMissionSlots - 1);
    progress.dwMissionId = static_cast<uint32_t>(chapter->aiMission[slot]);
    // A mismatch is only logged; the id from the chapter table stays in force.
    if (progress.dwMissionId != next->iId) Logger::LogError("error method");

    const SChapterBaseData* oldChapter = chapters.GetChapterBaseByID(static_cast<int>(oldStory));
    // True only when the story steps from a lower big chapter into the second one, which is when
    // elite progress is set to its start.
    if (oldChapter && oldChapter->iBigChapter < chapter->iBigChapter && chapter->iBigChapter == 2) {
        DM_ASSERT_INFO(oldChapter->iLastOfBigChapter == 1, "setNextMissionInfo");
        // Steps back to the first chapter of the finished big chapter: id 10 at position 10 gives
        // 1. Its elite mission becomes the elite progress.
        const int first = oldChapter->iId - oldChapter->iPosInBigChapter + 1;
        if (const SChapterBaseData* firstChapter = chapters.GetChapterBaseByID(first))
            progress.dwEliteMissionId = static_cast<uint32_t>(firstChapter->iEliteMission);
    }
    if (CGmameResetBuyTimesData* counts = CGmameResetBuyTimesData::ShareData()) {
        // If the new current mission already has stars it is marked as challenged; otherwise the
        // mark is left as it is.
        const GameNet::SMissionChallengeDataInfo* info = counts->getMissionChallengeInfoByID(progress.dwMissionId);
        if (info && info->cStar != 0) progress.byChallenged = 1;
    }
}

}  // namespace Battle
}  // namespace Dunmarrow
