// The prologue road of scripts/play end to end: the real host binary in real time plays
// scripts/roads/prologue.txt (a new role, the first-start screen, the prologue battle with its
// three dialogues, the home screen) with the sample guide table's battle lessons against the test
// server in this process. Checked: what the server received, the screens in order and the
// start-animation state and progress the game reports on the console. The sample fight ends while
// a lesson is still on screen, so this also shows that the closing dialogue opens past the mask.
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

class PrologueRoad : public dmtest::HostRoadTest {};

TEST_F(PrologueRoad, ANewRolePlaysThePrologueAndLandsOnTheHomeScreen) {
    const dmtest::RoadRun run = play("prologue", "prologue");
    expectNoFaultLines(run);
    expectInOrder(run.console, {"open the interface[3] CCreateNameLayer", "open the interface[42] CStartArmatureLayer",
                                "CStartArmatureLayer: first lap over: start-animation state 1, mission 10000",
                                "open the interface[30] Battle::CBattleLayer", "{CStartArmatureLayer}: destroy now",
                                "CBattleLayer: the prologue ended during guide step 1001",
                                "CBattleLayer: the prologue is over: start-animation state 2, progress mission 10101",
                                "open the interface[16] CHomePageLayer"});

    // The game server got the role creation, then the three plot reports and the guide reports
    // (2,20): only the hand-over to the home screen's first step as the fight ends under the
    // first lesson in the prologue's
    // order, besides heartbeats; no battle request of type 6 (no result for the prologue).
    std::vector<uint32_t> plots;
    std::vector<int> guide;
    bool created = false;
    for (const dmtest::RoadRequest& r : run.requests) {
        EXPECT_NE(r.type, 6) << "a battle request (6," << r.id << ")";
        if (r.type == 2 && r.id == 4) created = true;
        if (r.type == 2 && r.id == 20) {
            ASSERT_EQ(r.payload.size(), 2u);
            guide.push_back(r.payload[0] | r.payload[1] << 8);
        }
        if (r.type == 2 && r.id == 21) {
            ASSERT_EQ(r.payload.size(), 4u);
            EXPECT_TRUE(created) << "a report before the role exists";
            plots.push_back(r.payload[0] | r.payload[1] << 8 | r.payload[2] << 16 | uint32_t(r.payload[3]) << 24);
        }
    }
    EXPECT_EQ(plots, (std::vector<uint32_t>{1000041, 1000071, 1000061}));
    EXPECT_EQ(guide, (std::vector<int>{1101}));
}

}  // namespace
