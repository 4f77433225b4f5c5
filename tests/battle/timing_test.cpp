// The screen's timing rules that the battle screen and the headless view share.
#include <gtest/gtest.h>

#include "System/BattleScreen.h"

namespace {

using namespace Dunmarrow::Battle;

// Cast type 1 takes 0.3 s from fighters 2 and -3 and 0.4 s from 4 and -6, divided by the speed;
// speed 0 counts as 1. Types 2 to 4 take half the total without dividing by speed again, so 1.2 at
// speed 2 gives 0.6. Types 0 and 7 give a flat 0.6, whatever the total.
TEST(BattleTiming, HitDelayByCastType) {
    struct {
        int castType, attacker;
        float speed, total, delay;
    } cases[] = {
        {1, 2, 1, 0, 0.3f},   {1, 4, 1, 0, 0.4f},    {1, 2, 2, 0, 0.15f}, {1, 4, 2, 0, 0.2f},
        {1, -6, 1, 0, 0.4f},  {1, -3, 1, 0, 0.3f},   {2, 2, 2, 1.2f, 0.6f}, {3, 2, 2, 1.2f, 0.6f},
        {4, -1, 1, 0.8f, 0.4f}, {0, 2, 1, 5, 0.6f},  {7, 2, 1, 5, 0.6f},  {1, 2, 0, 0, 0.3f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HitDelay(c.castType, c.attacker, c.speed, c.total), c.delay)
            << c.castType << " from " << c.attacker << " at speed " << c.speed;
}

// In the gather-qi ids, attack kind 3 gives 2 and the lower kinds give 1, with 700 added for an
// enemy: kind 3 from -2 gives 702.
TEST(BattleTiming, CastDelayGatherQiAndDeathEffects) {
    EXPECT_FLOAT_EQ(CastDelay(1, false, 1.2f, 0.9f), 0.6f) << "half the attack action";
    EXPECT_FLOAT_EQ(CastDelay(1, false, 0, 0.9f), 0.f) << "a figure that does not play";
    EXPECT_FLOAT_EQ(CastDelay(2, false, 1.2f, 0.9f), 0.9f) << "a skill waits for its gather-qi effect";
    EXPECT_FLOAT_EQ(CastDelay(3, true, 1.2f, 0.9f), 0.6f) << "a charged skill has gathered already";
    EXPECT_EQ(GetHeroGatherQiEffectID(3, 2), 2);
    EXPECT_EQ(GetHeroGatherQiEffectID(2, 2), 1);
    EXPECT_EQ(GetHeroGatherQiEffectID(3, -2), 702);
    EXPECT_EQ(GetHeroGatherQiEffectID(1, -2), 701);
    EXPECT_EQ(DeathEffectId(false), 997);
    EXPECT_EQ(DeathEffectId(true), 998);
    // A captain's figure plays action 3 and another fighter's plays action 0, on either side, but
    // only when one of the two battle flags is set.
    struct {
        bool pve, pvp;
        int fighter;
        bool captain;
        int action;
        bool plays;
    } figures[] = {
        {true, false, 2, false, 0, true},  {true, false, 1, true, 0, false}, {true, false, -1, true, 3, true},
        {true, false, 2, false, 1, false}, {false, true, -2, false, 0, true}, {false, true, -1, true, 0, false},
        {false, false, 2, false, 0, false},
    };
    for (const auto& f : figures)
        EXPECT_EQ(FigurePlaysAction(f.pve, f.pvp, f.fighter, f.captain, f.action), f.plays) << f.fighter << " " << f.action;
}

}  // namespace
