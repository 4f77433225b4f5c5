/*
 * Forwards calls from the result screens to functions that other screens install. One SStageLinks
 * object holds the hooks; the StageLink functions test their hook at call time and call it, or
 * else fall back. The fallbacks differ: a logged line, a fixed answer, the home screens' notice
 * or, for plain refreshes, nothing at all. Hooks have to be installed before a screen calls
 * through them, or that call gets the fallback.
 */
#include "UI/Stage/results/StageLinks.h"

#include "Core/Logger.h"
#include "UI/Home/FunctionUnlockLayer.h"

namespace Dunmarrow {

namespace {
void notAvailable(const char* name) { LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s is not available", name); }
}  // namespace

SStageLinks& StageLinks() {
    static SStageLinks links;
    return links;
}

// Swaps the whole set: hooks left empty in `links` lose what was installed before. To change a
// single hook, assign it through StageLinks().
void SetStageLinks(SStageLinks links) { StageLinks() = std::move(links); }

namespace StageLink {

int SelectBackLayerForBattleMode() {
    if (StageLinks().selectBackLayerForBattleMode) return StageLinks().selectBackLayerForBattleMode();
    notAvailable("SelectBackLayerForBattleMode");
    return 4;
}

void OpenEliteInnerLayer(int missionId) {
    if (StageLinks().openEliteInnerLayer) return StageLinks().openEliteInnerLayer(missionId);
    notAvailable("OpenEliteInnerLayer");
}

void ReloadMissionList() {
    if (StageLinks().reloadMissionList) StageLinks().reloadMissionList();
}

void RefreshMissionItem() {
    if (StageLinks().refreshMissionItem) StageLinks().refreshMissionItem();
}

void OpenInterfaceBattleLayer(unsigned mission, int activityId, int kind, int chapterFlag) {
    if (StageLinks().openInterfaceBattleLayer) return StageLinks().openInterfaceBattleLayer(mission, activityId, kind, chapterFlag);
    notAvailable("OpenInterfaceBattleLayer");
}

int GetMaxEliterChapterId() {
    if (StageLinks().getMaxEliterChapterId) return StageLinks().getMaxEliterChapterId();
    notAvailable("GetMaxEliterChapterId");
    return 0;
}

bool OrdinaryMapExists() { return StageLinks().ordinaryMapExists ? StageLinks().ordinaryMapExists() : false; }

void SetChapterRewardBtn(int kind, int bigChapter) {
    if (StageLinks().setChapterRewardBtn) StageLinks().setChapterRewardBtn(kind, bigChapter);
}

int Open2FunctionLayer(bool flag) {
    if (StageLinks().open2FunctionLayer) return StageLinks().open2FunctionLayer(flag);
    // The qualified name is needed: unqualified, it would find this StageLink function and call
    // itself without end.
    return Dunmarrow::Open2FunctionLayer(flag);
}

void InitializeChallengeTimes() {
    if (StageLinks().initializeChallengeTimes) StageLinks().initializeChallengeTimes();
}

void JudgeNextTask() {
    if (StageLinks().judgeNextTask) return StageLinks().judgeNextTask();
    notAvailable("CCrazyAdventureLayer::judgeNextTask");
}

}  // namespace StageLink
}  // namespace Dunmarrow
