// The adventure road through the real host and the test server (scripts/roads/adventure.txt on
// the adventure scenario): from the event dungeons hub into the crazy adventure, task 1 won at
// difficulty 2 and back with task 2 current, the buff view, the adventure ranking in the event
// rank list; then the side bar's battle-value activity, its tabs and a reach reward's claim.
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;

class AdventureRoad : public dmtest::HostRoadTest {};

TEST_F(AdventureRoad, ATaskWonTheRankingAndABattleValueClaimFromTheirEntries) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("adventure", "adventure");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console,
        {"open the interface[26] CEventCopyLayer", "open the interface[34] CCrazyAdventureLayer",
         "{CCrazyChangeLayer}: create now!", "open the interface[30]", "{CBattleWinLayer}: create now!",
         "open the interface[34] CCrazyAdventureLayer", "{CEventWizardRankLayer}: create now!",
         "open the interface[16] CHomePageLayer", "open the interface[50] CBattleValueActivityLayer"}));

    // The enter request names floor 1, task 1; the result the 2 stars of difficulty 2.
    EXPECT_EQ(run.payloads(6, 19), (std::vector<Bytes>{{0x01, 0x01}}));
    ASSERT_EQ(run.count(6, 21), 1) << run.console;
    const Bytes result = run.find(6, 21)->payload;
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0], 1);
    EXPECT_EQ(result[1], 1);
    EXPECT_EQ(result[2], 2);
    EXPECT_EQ(run.payloads(13, 6), (std::vector<Bytes>{{}}));
    EXPECT_EQ(run.count(13, 8), 1);
    // The reach reward of row 503 (1000, below the deck's value), the topmost claim button.
    EXPECT_EQ(run.payloads(11, 16), (std::vector<Bytes>{{0xF7, 0x01}}));

    // In order: the battle before the ranking, the ranking before the battle-value screen's.
    std::vector<std::pair<int, int>> order;
    for (const auto& kind : run.kinds())
        if (kind == std::make_pair(6, 19) || kind == std::make_pair(6, 21) || kind == std::make_pair(13, 6) ||
            kind == std::make_pair(13, 8) || kind == std::make_pair(11, 16))
            order.push_back(kind);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{6, 19}, {6, 21}, {13, 6}, {13, 8}, {11, 16}}));

    // After the win: 2 run stars, task 2 the one to touch, task 1 with its stars.
    EXPECT_NE(run.console.find("name Label1 | text 2"), std::string::npos) << run.console;
    // The battle-value screen: the own rank of the ranking, the countdown running.
    EXPECT_NE(run.console.find("name LabelOwnRank | text 3"), std::string::npos);
    EXPECT_EQ(run.console.find("name LabelCountdown | text \n"), std::string::npos);
}

}  // namespace
