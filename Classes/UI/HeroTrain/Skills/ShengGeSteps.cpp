/*
 * Turns a level's row and the hero's stored progress into the numbers to show, then derives from
 * that view what one step or all steps change. It only calculates: applying the change to the hero
 * and the bag is left to the caller.
 */
#include "UI/HeroTrain/Skills/ShengGeSteps.h"

#include <algorithm>
#include <climits>

#include "Data/doc/HeroData.h"

namespace Dunmarrow {

int ShengGeRowSteps(const SHeroShengGeData* row) { return row ? std::max(0, row->aiValue[0]) : 0; }
int ShengGeRowMaterialPerStep(const SHeroShengGeData* row) { return row ? std::max(0, row->aiValue[1]) : 0; }

SShengGeView ShengGeViewOf(int level, int rowCount, const SHeroShengGeData* next, int progress) {
    SShengGeView v;
    v.atTop = level >= rowCount;
    if (v.atTop || !next) return v;
    v.hasNext = true;
    v.steps = ShengGeRowSteps(next);
    v.progress = std::clamp(progress, 0, v.steps);
    v.percent = v.steps > 0 ? static_cast<int>(static_cast<long long>(v.progress) * 100 / v.steps) : 0;
    v.stepCost = ShengGeRowMaterialPerStep(next);
    // Multiplied in 64 bits, then capped at INT_MAX. With 10 steps, progress 4 and 5 per step,
    // percent is 40 and allCost is 30.
    const long long all = static_cast<long long>(v.stepCost) * (v.steps - v.progress);
    v.allCost = static_cast<int>(std::min<long long>(all, INT_MAX));
    return v;
}

SShengGeChange ApplyShengGeMode(const SShengGeView& view, int level, int mode) {
    SShengGeChange c;
    c.level = static_cast<uint16_t>(level);
    c.progress = static_cast<uint16_t>(view.progress);
    if (view.atTop || !view.hasNext) return c;
    // A single step can also finish the level: at progress 9 of 10, 9 + 1 >= 10 raises the level
    // and progress restarts at 0.
    const bool levelUp = mode == 1 || view.progress + 1 >= view.steps;
    c.level = static_cast<uint16_t>(levelUp ? level + 1 : level);
    c.progress = static_cast<uint16_t>(levelUp ? 0 : view.progress + 1);
    c.spent = mode == 1 ? view.allCost : view.stepCost;
    return c;
}

}  // namespace Dunmarrow
