#pragma once
// The calls of the end screens, the sweeps, the reminder and the star rewards into screens that
// other libraries build (the chapter maps and the mission list, the battle entry, the activity
// stage list and the adventure screen; the function-unlock notice defaults to the home screens'). Each is a hook the
// owning library installs at registration; an empty hook logs "<name> is not available" and
// answers its fallback, so these screens never depend on the libraries above them.
#include <functional>

namespace Dunmarrow {

struct SStageLinks {
    // The interface to show after a stage battle (ordinary map 4, elite map 35 or the pending
    // jump's screen). Fallback: 4.
    std::function<int()> selectBackLayerForBattleMode;
    std::function<void(int missionId)> openEliteInnerLayer;
    // The mission list, when open: reload its table view / refresh its top board.
    std::function<void()> reloadMissionList;
    std::function<void()> refreshMissionItem;
    std::function<void(unsigned mission, int activityId, int kind, int chapterFlag)> openInterfaceBattleLayer;
    // Fallback: 0.
    std::function<int()> getMaxEliterChapterId;
    // Whether the ordinary chapter map exists. Fallback: false.
    std::function<bool()> ordinaryMapExists;
    // Kind 1 ordinary, 2 elite: that map, when it exists, refreshes its reward button.
    std::function<void(int kind, int bigChapter)> setChapterRewardBtn;
    // The function-unlock notice: 0 no row for the level, 1 or 2 a row (shown before, or opened
    // now). Fallback: the home screens' Open2FunctionLayer.
    std::function<int(bool flag)> open2FunctionLayer;
    // The activity stage list, when open, refreshes its tries.
    std::function<void()> initializeChallengeTimes;
    // The chapter map re-opens the boss mission's list on return (`g_bBossFlagIgnore`).
    std::function<void()> setBossFlagIgnore;
    // The crazy adventure screen moves to its next task.
    std::function<void()> judgeNextTask;
};

// Replaces every hook (an empty member restores its fallback).
void SetStageLinks(SStageLinks links);
SStageLinks& StageLinks();

namespace StageLink {
int SelectBackLayerForBattleMode();
void OpenEliteInnerLayer(int missionId);
void ReloadMissionList();
void RefreshMissionItem();
void OpenInterfaceBattleLayer(unsigned mission, int activityId, int kind, int chapterFlag);
int GetMaxEliterChapterId();
bool OrdinaryMapExists();
void SetChapterRewardBtn(int kind, int bigChapter);
int Open2FunctionLayer(bool flag);
void InitializeChallengeTimes();
void JudgeNextTask();
}  // namespace StageLink

}  // namespace Dunmarrow
