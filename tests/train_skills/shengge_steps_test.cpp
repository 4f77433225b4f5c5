// The ShengGe numbers on rows of their own: the view of the next level's row and what one step
// or all steps change.
#include <gtest/gtest.h>

#include "Data/doc/HeroData.h"
#include "UI/HeroTrain/Skills/ShengGeSteps.h"

namespace trainskillstest {
namespace {

using namespace Dunmarrow;

// Fills just what the tests vary: the first value is the number of steps, the second the material
// for one step. The row's level stays 1 whatever hero level a test passes, so the expected results
// rest on the arguments and these two values.
SHeroShengGeData row(int steps, int perStep) {
    SHeroShengGeData r;
    r.iLevel = 1;
    r.aiValue[0] = steps;
    r.aiValue[1] = perStep;
    return r;
}

TEST(ShengGeSteps, TheViewOfTheNextRow) {
    // Progress is first held within the row's steps, then the bar is progress x 100 / steps and
    // the full cost is the steps left x the step cost. Two of five gives 40 and 3 x 3 = 9; one of
    // three gives 33. Progress 7 of 5 counts as 5, so nothing is left to pay. A row of no steps
    // must not be divided by.
    const struct {
        const char* what;
        int steps, perStep, progress;
        int shownProgress, percent, stepCost, allCost;
    } cases[] = {
        {"fresh", 5, 3, 0, 0, 0, 3, 15},
        {"two of five", 5, 3, 2, 2, 40, 3, 9},
        {"one step left", 5, 3, 4, 4, 80, 3, 3},
        {"progress above the steps counts as the steps", 5, 3, 7, 5, 100, 3, 0},
        {"a row of no steps gives a bar of 0", 0, 3, 2, 0, 0, 3, 0},
        {"negative values count as 0", -4, -2, 1, 0, 0, 0, 0},
        {"a third is rounded down", 3, 1, 1, 1, 33, 1, 2},
    };
    for (const auto& c : cases) {
        const SHeroShengGeData next = row(c.steps, c.perStep);
        const SShengGeView v = ShengGeViewOf(2, 10, &next, c.progress);
        EXPECT_FALSE(v.atTop) << c.what;
        EXPECT_TRUE(v.hasNext) << c.what;
        EXPECT_EQ(v.progress, c.shownProgress) << c.what;
        EXPECT_EQ(v.percent, c.percent) << c.what;
        EXPECT_EQ(v.stepCost, c.stepCost) << c.what;
        EXPECT_EQ(v.allCost, c.allCost) << c.what;
    }
    // The product is 4 x 10^18, far beyond an int, so the cost stops at the largest int.
    const SHeroShengGeData huge = row(2000000000, 2000000000);
    EXPECT_EQ(ShengGeViewOf(0, 10, &huge, 0).allCost, 2147483647) << "no overflow";
    const SHeroShengGeData any = row(5, 3);
    // A row is passed even at the top level; the top wins, so the cost is 0 and not (5 - 3) x 3 =
    // 6.
    const SShengGeView top = ShengGeViewOf(10, 10, &any, 3);
    EXPECT_TRUE(top.atTop);
    EXPECT_EQ(top.allCost, 0);
    // No row below the top level is a state of its own: not at the top, yet nothing to show next.
    const SShengGeView missing = ShengGeViewOf(3, 10, nullptr, 3);
    EXPECT_FALSE(missing.atTop);
    EXPECT_FALSE(missing.hasNext);
    EXPECT_EQ(missing.percent, 0);
}

TEST(ShengGeSteps, OneStepOrAllSteps) {
    // Each case starts at level 4; mode 0 takes one step and mode 1 all that are left. From 2 of
    // 5, one step spends 3 and gives progress 3, while all steps spend 9 and give level 5 with
    // progress 0. One step still costs 3 on a row of no steps or with progress beyond the end, and
    // the level rises by one.
    const struct {
        const char* what;
        int steps, perStep, progress, mode;
        int level, progressAfter, spent;
    } cases[] = {
        {"one step of five", 5, 3, 2, 0, 4, 3, 3},
        {"the last step raises the level", 5, 3, 4, 0, 5, 0, 3},
        {"all steps from two of five", 5, 3, 2, 1, 5, 0, 9},
        {"a row of no steps rises at once", 0, 3, 0, 0, 5, 0, 3},
        {"progress above the steps", 5, 3, 9, 0, 5, 0, 3},
    };
    for (const auto& c : cases) {
        const SHeroShengGeData next = row(c.steps, c.perStep);
        const SShengGeChange change = ApplyShengGeMode(ShengGeViewOf(4, 10, &next, c.progress), 4, c.mode);
        EXPECT_EQ(change.level, c.level) << c.what;
        EXPECT_EQ(change.progress, c.progressAfter) << c.what;
        EXPECT_EQ(change.spent, c.spent) << c.what;
    }
    const SHeroShengGeData any = row(5, 3);
    // At the top even all steps leave the level at 10 and spend nothing, although a row is at
    // hand.
    const SShengGeChange atTop = ApplyShengGeMode(ShengGeViewOf(10, 10, &any, 0), 10, 1);
    EXPECT_EQ(atTop.level, 10);
    EXPECT_EQ(atTop.spent, 0);
}

}  // namespace
}  // namespace trainskillstest
