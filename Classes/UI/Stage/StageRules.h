#pragma once
// The stage side's rules that the maps, the mission list, the elite box and the end screens
// share, kept apart from the screens so that each rule is one function over the tables, the
// progress record and the challenge counts.
#include <cstdint>
#include <vector>

namespace Dunmarrow {

struct SChapterBaseData;
class CGameBaseLayer;

namespace Data {
// The chapter row whose mission list is open (set by the ordinary map and the battle entry).
extern const SChapterBaseData* g_pIntoNormalChapter;
}  // namespace Data

// A stage battle is returning to a map (from SelectBackLayerForBattleMode to the next time a
// map leaves the scene).
extern bool g_bFromBattleOver;
// Re-open the mission list after the battle even for a boss mission (the win screen's guide).
extern bool g_bBossFlagIgnore;

// Stars shown on an ordinary node: s the stars won in its missions, m its maximum. A row whose
// maximum is 0 shows three; a sum above the maximum counts as full.
int ShownChapterStars(int s, int m);
// The stars won in a row's missions, in slot order up to the first empty slot.
int ChapterStarSum(const SChapterBaseData& row);

// The missions a node lists: every non-zero slot before the progress chapter, slots 0 to the
// progress record's mission number in it (a number above 8 counts as 8), nothing after it.
std::vector<int> ListedMissionIds(const SChapterBaseData& row);

// The elite progress mission as the maps look it up (every elite mission done: 12657 names the
// last elite mission, 420604).
uint32_t EliteProgressLookupId();
// The chapter row of the progress record's story id, of an elite mission; null when none.
const SChapterBaseData* ProgressChapterRow();
const SChapterBaseData* ChapterRowOfEliteMission(uint32_t eliteMission);

bool IsOpenEliterGates();
int GetMaxEliterChapterId();
int ShowBuyChallengeTimeLayer(CGameBaseLayer* caller, int missionId);
int SelectBackLayerForBattleMode();

// Entrance cascade step: 0.025 s when the last board's order is 5 to 9, else 0.15 s.
float CascadeStepDelay(int lastOrder);
// The top board's y for a tapped board of that order.
float TopBoardY(int order);

// The reminder, the sweep dialog and the star rewards (UI/Stage/results) open through the
// pop-up registration point under the names of UI/Stage/results/StageResults.h.
// A request awaits its answer (the waiting overlay is up): one request per tap, so the Begin
// and sweep buttons send nothing more until it is answered.
bool IsRequestAwaited();

// The sweep entry of the mission list and the elite box: level, tries, three stars, then the
// sweep dialog for the mission.
void execSaoDang(int missionId, CGameBaseLayer* owner);

}  // namespace Dunmarrow
