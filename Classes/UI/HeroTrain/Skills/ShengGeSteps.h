#pragma once
// The ShengGe page's numbers, apart from its widgets: what the next level's row asks of the
// hero's step progress and what one step or all steps change. The row comes from a file, so
// a row of 0 steps gives a bar of 0, a progress above the row's steps counts as the steps and
// negative values count as 0.
#include <cstdint>

namespace Dunmarrow {

struct SHeroShengGeData;

// The row's two ints: the steps to reach its level and the material spent by each step.
int ShengGeRowSteps(const SHeroShengGeData* row);
int ShengGeRowMaterialPerStep(const SHeroShengGeData* row);

struct SShengGeView {
    bool atTop = false;   // the level is the highest the table has
    bool hasNext = false; // the next level's row exists
    int steps = 0;        // steps of the next level
    int progress = 0;     // the hero's progress, at most steps
    int percent = 0;      // progress x 100 / steps, whole percent
    int stepCost = 0;     // material for one step
    int allCost = 0;      // material for the steps left
};

// `level` of a table of `rowCount` levels, `next` the row of level + 1 (or null).
SShengGeView ShengGeViewOf(int level, int rowCount, const SHeroShengGeData* next, int progress);

struct SShengGeChange {
    uint16_t level = 0;
    uint16_t progress = 0;
    int spent = 0;  // material to take off the pile
};
// One step (mode 0) or every step left (mode 1) from `level` as the view shows it.
SShengGeChange ApplyShengGeMode(const SShengGeView& view, int level, int mode);

}  // namespace Dunmarrow
