// Newbie-guide tests and steps, battle-side tests and the lineup size by level.
#include <cstdarg>
#include <vector>

#include "Config/GameConfig.h"
#include "Data/doc/GameDataManager.h"
#include "UI/Common/CommonFunc.h"

namespace Dunmarrow {

uint16_t g_GuideId = 0;
int32_t g_iPVEOrPVP = 0;

namespace {

// The local static is built on first use, so an opener can be set even while other globals are
// still being initialised.
std::function<void()>& guideMaskOpener() {
    static std::function<void()> opener;
    return opener;
}

void openGuideMask() {
    // Without an opener set, opening the mask does nothing.
    if (guideMaskOpener()) guideMaskOpener()();
}

bool guideOn() { return g_iFreshmanGuideStatus == 1; }

bool listHas(int value, int first, va_list args) {
    // The 0 that ends the list is the only stop, so each caller must pass it last, and a value of
    // 0 is never found. The caller may only call va_end on args afterwards.
    for (int each = first; each != 0; each = va_arg(args, int)) {
        if (each == value) return true;
    }
    return false;
}

// The step group of the current guide row, or 0 when there is no row.
int currentStepGroup() {
    if (!GGameDataMgr) return 0;
    const SFreshmanGuide* row = GGameDataMgr->m_FreshmanGuideData.getFreshmanGuideInfo(g_GuideId);
    return row ? row->iStepGroup : 0;
}

struct SDeckStep {
    int level;
    int places;
};
// Highest threshold first: the first one the level reaches gives the count.
const SDeckStep kMainDeckSteps[] = {{30, 11}, {20, 9}, {5, 7}, {0, 5}};
const SDeckStep kBenchSteps[] = {{50, 6}, {45, 4}, {0, 2}};

template <size_t N>
int placesAt(const SDeckStep (&steps)[N], int level) {
    for (const SDeckStep& step : steps) {
        // Level 25 on the main deck misses 30 and stops at 20, giving 9 places; this depends on
        // the descending order of the table.
        if (level >= step.level) return step.places;
    }
    return steps[N - 1].places;  // below every threshold (a negative level)
}

}  // namespace

void SetGuideMaskOpener(std::function<void()> opener) { guideMaskOpener() = std::move(opener); }

bool IsNercomerGuideId(int id) { return guideOn() && g_GuideId == id; }

bool IsNercomerGuideIds(int id, ...) {
    if (!guideOn()) return false;
    va_list args;
    va_start(args, id);
    const bool found = listHas(g_GuideId, id, args);
    va_end(args);
    return found;
}

bool IsTheSameGuideStepIds(int group, ...) {
    if (!guideOn()) return false;
    const int current = currentStepGroup();
    // Leaves early when there is no row, or the row's group is 0, which the list could not match
    // anyway.
    if (current == 0) return false;
    va_list args;
    va_start(args, group);
    const bool found = listHas(current, group, args);
    va_end(args);
    return found;
}

// Unlike the Is... tests, the Open... functions do not look at the guide status; they compare only
// the current step or id.
void OpenSameGuidesStep(int group, ...) {
    const int current = currentStepGroup();
    if (current == 0) return;
    va_list args;
    va_start(args, group);
    const bool found = listHas(current, group, args);
    va_end(args);
    if (found) openGuideMask();
}

void OpenNercomerGuide(int id) {
    if (g_GuideId == id) openGuideMask();
}

void OpenNercomerGuides(int id, ...) {
    va_list args;
    va_start(args, id);
    const bool found = listHas(g_GuideId, id, args);
    va_end(args);
    if (found) openGuideMask();
}

void promoteNercomerGuide(int from, int to) {
    // Moves on only from the expected step, so a repeated or late call changes nothing. The id is
    // kept in 16 bits, so `to` must fit 0 to 65535.
    if (g_GuideId == from) g_GuideId = static_cast<uint16_t>(to);
}

// Compares with single values, not with intervals; the list ends with 0 like the others here.
bool IsNumBelongToRanges(int number, int value, ...) {
    va_list args;
    va_start(args, value);
    const bool found = listHas(number, value, args);
    va_end(args);
    return found;
}

bool IsPvE() { return g_iPVEOrPVP == 1; }
bool IsPvP() { return g_iPVEOrPVP == 2; }

// Both ends of the range count as elite.
bool IsEliteMission(int id) { return g_iEliteMissionBeginID <= id && id <= g_iEliteMissionEndID; }

int GetAvailableDeckNum(int level, int kind) {
    if (kind == kMainDeck) return placesAt(kMainDeckSteps, level);
    if (kind == kBenchDeck) return placesAt(kBenchSteps, level);
    // Other kinds have three places at any level.
    return 3;
}

}  // namespace Dunmarrow
