/*
 * Forwards table queries to the global manager, so that callers need only the forward declarations
 * in the header and not the manager's own. Each function tests the manager pointer at every call
 * and keeps nothing, so results follow whichever manager exists at that moment.
 */
#include "Data/doc/TableAccess.h"

#include "Data/doc/GameDataManager.h"

namespace Dunmarrow {
namespace Tables {

const CEveryDayTaskData* EveryDayTask() { return GGameDataMgr ? &GGameDataMgr->m_EveryDayTaskData : nullptr; }
const CResetPurchaseBaseData* ResetPurchase() { return GGameDataMgr ? &GGameDataMgr->m_ResetPurchaseData : nullptr; }
const CMyseriousTreasureBaseData* MyseriousTreasure() {
    return GGameDataMgr ? &GGameDataMgr->m_MyseriousTreasureBaseData : nullptr;
}

// A 0 can mean no manager or no row, and callers cannot tell these apart.
int MissionKind(uint32_t missionId) {
    const SMissionBaseData* row = GGameDataMgr ? GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(missionId) : nullptr;
    return row ? row->GetKind() : 0;
}

int EliteMissionBigChapter(uint32_t missionId) {
    // The chapter lookup takes an int, so ids above 2147483647 are refused before the cast could
    // change their value.
    if (!GGameDataMgr || missionId > 0x7FFFFFFFu) return 0;
    const SChapterBaseData* row =
        GGameDataMgr->m_ChapterBaseData.GetChapterBaseByEliteMissionID(static_cast<int>(missionId));
    return row ? row->iBigChapter : 0;
}

void PlotMissionIds(std::vector<unsigned int>& out, uint32_t missionId) {
    // Clearing first means the caller's old ids do not survive when there is no manager.
    out.clear();
    if (GGameDataMgr) GGameDataMgr->m_MissionBaseData.GetPlotMissionIdVector(out, missionId);
}

void EliteMissionIds(std::vector<unsigned int>& out, uint32_t eliteMissionId) {
    out.clear();
    if (GGameDataMgr) GGameDataMgr->m_ChapterBaseData.GetEliteMissionIdVector(out, eliteMissionId);
}

bool HasGameActivity(int activityId) {
    return GGameDataMgr && GGameDataMgr->m_GameActivityData.findGameActivity(activityId) != nullptr;
}

int HeroRace(unsigned int heroId) {
    const SHeroBaseData* row = GGameDataMgr ? GGameDataMgr->m_HeroBaseData.GetHeroBaseByID(heroId) : nullptr;
    return row ? row->iRace : 0;
}

}  // namespace Tables
}  // namespace Dunmarrow
