// The seeded random source: libc's 48-bit sequence in a state of its own, so that a battle
// replays from its seed whatever else draws from libc.
#include <cstdlib>

#include "battle_fixture.h"

namespace battletest {
namespace {

TEST(RandomSource, MatchesLibcAfterTheSameSeed) {
    for (long seed : {1L, 7L, 0L, 0x1234ABCDL, -5L}) {
        srand48(seed);
        Random::Seed(seed);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::Next(), lrand48()) << seed << " draw " << i;
    }
}

using DeterminismTest = BattleTest;

std::vector<std::string> PlayBattle(BattleTest& t, long seed) {
    t.front().StopBattle();
    t.data().releaseData();
    clearBattleEventList();
    buff::clearBuffList();
    t.events.clear();
    Random::Seed(seed);
    t.StartStage(10101);
    for (int frame = 0; frame < 900; ++frame) t.Frame();
    return t.events.lines;
}

TEST_F(DeterminismTest, ABattleReplaysFromItsSeed) {
    for (MonsterSpec& m : monsters) m.hp = 3000;
    monsters[0].critRate = 0.5f;
    LoadTables();
    screen.nextWaveWhenCleared = true;
    SetDeck({{0, 30005}, {1, 30001}, {2, 30002}, {3, 30003}, {4, 30006}});
    const std::vector<std::string> first = PlayBattle(*this, 5);
    ASSERT_GT(first.size(), 100u);

    // Whatever reseeds or draws from libc in between moves nothing.
    srand48(99);
    std::srand(3);
    (void)lrand48();
    (void)std::rand();
    EXPECT_EQ(PlayBattle(*this, 5), first);
    EXPECT_NE(PlayBattle(*this, 6), first) << "random targets and criticals follow the seed";
}

}  // namespace
}  // namespace battletest
