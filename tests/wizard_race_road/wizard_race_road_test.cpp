// The wizard race road through the real host and the test server (scripts/roads/wizard-race.txt
// on the wizard-race scenario): from the event dungeons hub to the race page and its rank rewards,
// Start, the join list, the race battle with its standings after each heat, the settlement and
// the result board, then the wizard ranking opening the event rank list.
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;

uint32_t word(const Bytes& p, size_t at) {
    return static_cast<uint32_t>(p[at] | p[at + 1] << 8 | p[at + 2] << 16) | static_cast<uint32_t>(p[at + 3]) << 24;
}

class WizardRaceRoad : public dmtest::HostRoadTest {};

TEST_F(WizardRaceRoad, FromTheHubThroughTheHeatsToTheResultBoardAndTheRanking) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("wizard-race", "wizard-race", "--seed 5");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[26] CEventCopyLayer", "open the interface[27] CEventWizardLayer",
                      "{CEventWizardRankRewardLayer}: create now!", "{CEventWizardRankRewardLayer}: destroy now!",
                      "{CWizardLayer}: create now!", "{CWizardLayer}: destroy now!", "{CWizardJoinLayer}: create now!",
                      "open the interface[30]", "{CWizardJoinLayer}: create now!", "{CWizardJoinLayer}: create now!",
                      "open the interface[15] CWizardEndLayer", "open the interface[27] CEventWizardLayer",
                      "{CEventWizardRankLayer}: create now!"}));

    // The race page shows 4 of 5 tries left; the join list names the two entrants.
    EXPECT_NE(run.console.find("name Times | text 4/5"), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("text Ardent"), std::string::npos);
    EXPECT_NE(run.console.find("text Brisk"), std::string::npos);

    // The game server's requests in order: the enter, the settlement, the ranking.
    std::vector<std::pair<int, int>> order;
    for (const auto& k : run.kinds())
        if (k == std::make_pair(6, 6) || k == std::make_pair(6, 7) || k == std::make_pair(13, 1)) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{6, 6}, {6, 7}, {13, 1}}));
    EXPECT_TRUE(run.find(6, 6)->payload.empty());
    EXPECT_TRUE(run.find(13, 1)->payload.empty());

    // The settlement: won, the player's place among ten, two heats timed and eight empty.
    const Bytes settle = run.find(6, 7)->payload;
    ASSERT_EQ(settle.size(), 42u);
    EXPECT_EQ(settle[0], 1);
    EXPECT_GE(settle[1], 1);
    EXPECT_LE(settle[1], 10);
    EXPECT_GT(word(settle, 2), 0u);
    EXPECT_GT(word(settle, 6), 0u);
    for (size_t heat = 2; heat < 10; ++heat) EXPECT_EQ(word(settle, 2 + 4 * heat), 0u) << heat;

    // The board: the server's score, gold, total time and place; the points 1200 + 45.
    for (const char* shown : {"name Label3 | text 45", "name Label4 | text 800", "name Label5 | text 61.25",
                              "name Label6 | text 1245", "name Label7 | text 12"})
        EXPECT_NE(run.console.find(shown), std::string::npos) << shown;
    // The event rank list of the wizard ranking: the own place and the points of each record.
    for (const char* shown : {"name OwnRank | text 12", "name RowValue | text 2000", "name OwnValue | text 1245"})
        EXPECT_NE(run.console.find(shown), std::string::npos) << shown;
}

}  // namespace
