// The host's battle trace: a battle is framed from the pass that leaves the initial or over
// state, requests are recorded on their way out, and END follows the type 28 at the next pass;
// and the host's seed reaches the game's random source.
#include "game_options.h"
#include "host_trace.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Core/Random.h"
#include "System/WarFront.h"

namespace {

using namespace battlerun;
using Dunmarrow::Front::g_WarFront;

TEST(HostBattleTrace, FramesABattleFromItsFirstPassToItsEnd) {
    HostBattleTrace trace;
    g_WarFront.StopBattle();
    trace.passStart();  // the shell idles: nothing is recorded
    trace.event(16, "E16 0 1 5 1", 0);
    trace.request(2, 7, {});
    EXPECT_FALSE(trace.inBattle());

    g_WarFront.SetState(1);  // Initialize ran in this pass's hand-offs
    trace.passStart();
    trace.event(16, "E16 0 1 5 1", 0);
    trace.passStart();
    g_WarFront.SetState(5);
    trace.passStart();
    trace.event(28, "E28 1", 1);
    trace.request(6, 2, {0x75, 0x27, 0x00, 0x00, 0x01, 0x03});
    trace.passStart();
    EXPECT_FALSE(trace.inBattle());
    trace.event(16, "E16 0 1 5 1", 0);  // after the end: not recorded
    const std::string stars = std::to_string(g_WarFront.GetWarStartNum());
    EXPECT_EQ(trace.pending().text(), "0 S 1\n0 E16 0 1 5 1\n2 S 5\n2 E28 1\n2 Q 6 2 752700000103\n2 END 1 " + stars +
                                          "\n");
    g_WarFront.StopBattle();
}

TEST(HostGameOptions, SeedReachesTheStartUpSeeding) {
    host::Options o;
    o.hasSeed = true;
    o.seed = 424242;
    std::string error;
    ASSERT_TRUE(host::applyGameOptions(o, &error)) << error;
    EXPECT_EQ(Dunmarrow::Random::SeedAtStartup(), 424242);
    Dunmarrow::Random::ClearStartupSeedOverride();
    host::finishGameOptions();
}

TEST(HostGameOptions, TheHostWritesItsBattleTraceOrRefusesTheFile) {
    dmtest::TempDir tmp;
    const std::string host = std::string(DM_BINARY) + "/host/dunmarrow-host --assets " + DM_ASSETS + " --frames 5";
    EXPECT_EQ(std::system((host + " --seed 3 --battle-trace " + tmp.file("trace.txt") + " 2>/dev/null").c_str()), 0);
    EXPECT_TRUE(std::ifstream(tmp.file("trace.txt")).good());
    const int refused = std::system((host + " --battle-trace " + tmp.file("no/such/dir.txt") + " 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(refused), 2);
}

}  // namespace
