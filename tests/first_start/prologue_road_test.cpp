// The prologue road of scripts/play end to end: the real host binary in real time plays
// scripts/roads/prologue.txt (a new role, the first-start screen, the prologue battle with its
// three dialogues, the home screen) against the test server in this process. Checked: what the
// server received, the screens in order and the start-animation state and progress the game
// reports on the console. The road does not yet press through the newbie guide's battle
// lessons (steps 1000 to 1007), which wait for events of their own: the run's local resources
// carry the sample guide table without them, so the prologue plays as without a guide.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

class PrologueRoad : public dmtest::HostRoadTest {};

TEST_F(PrologueRoad, ANewRolePlaysThePrologueAndLandsOnTheHomeScreen) {
    // The local resources come before the packaged ones.
    std::filesystem::create_directories(dir_.file("res/assets/data"));
    {
        std::ifstream in(std::string(DM_SOURCE) + "/assets/tables/fresh_player_Tips.txt");
        std::ofstream out(dir_.file("guide.txt"));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("100", 0) != 0 || line.size() < 5 || line[3] < '0' || line[3] > '7' || line[4] != ' ')
                out << line << "\n";
    }
    const std::string compile = std::string("'") + DM_TABLEC_EXE + "' compile '" + dir_.file("guide.txt") + "' '" +
                                dir_.file("res/assets/data/fresh_player_Tips.dat") + "'";
    ASSERT_EQ(std::system(compile.c_str()), 0);
    const dmtest::RoadRun run = play("prologue", "prologue");
    expectNoFaultLines(run);
    expectInOrder(run.console, {"open the interface[3] CCreateNameLayer", "open the interface[42] CStartArmatureLayer",
                                "CStartArmatureLayer: first lap over: start-animation state 1, mission 10000",
                                "open the interface[30] Battle::CBattleLayer", "{CStartArmatureLayer}: destroy now",
                                "CBattleLayer: the prologue is over: start-animation state 2, progress mission 10101",
                                "open the interface[16] CHomePageLayer"});

    // The game server got the role creation, then the three plot reports in the prologue's
    // order, besides heartbeats; no battle request of type 6 (no result for the prologue).
    std::vector<uint32_t> plots;
    bool created = false;
    for (const dmtest::RoadRequest& r : run.requests) {
        EXPECT_NE(r.type, 6) << "a battle request (6," << r.id << ")";
        if (r.type == 2 && r.id == 4) created = true;
        if (r.type == 2 && r.id == 21) {
            ASSERT_EQ(r.payload.size(), 4u);
            EXPECT_TRUE(created) << "a report before the role exists";
            plots.push_back(r.payload[0] | r.payload[1] << 8 | r.payload[2] << 16 | uint32_t(r.payload[3]) << 24);
        }
    }
    EXPECT_EQ(plots, (std::vector<uint32_t>{1000041, 1000071, 1000061}));
}

}  // namespace
