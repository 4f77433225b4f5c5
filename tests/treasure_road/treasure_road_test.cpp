// The treasure road through the real host and the test server: the info (14,4) from the hub's
// entry, box 1's attack (6,24) and the won battle's occupy (6,25), box 2's exploration (14,5)
// with the picked hero, box 3's collect (14,6); the server's records hold them with their bytes,
// in order, and the screen dumps show the box states and the finished box's log.
#include <algorithm>
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;

class TreasureRoad : public dmtest::HostRoadTest {};

TEST_F(TreasureRoad, AttackExplorationAndCollectReachTheServerInOrder) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("treasure", "treasure");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[26] CEventCopyLayer", "open the interface[39] CMysteriousTreasureLayer",
                      "open the interface[40] CMysteriousTreasureDescribeLayer", "{CBattleWinLayer}: create now!",
                      "open the interface[41] CMysteriousTreasureExploreLayer", "m_iSelectIndex[1]",
                      "{CExploreRewardLayer}: create now!"}));

    ASSERT_EQ(run.count(14, 4), 1) << run.console;
    ASSERT_EQ(run.count(6, 24), 1);
    ASSERT_EQ(run.count(6, 25), 1);
    ASSERT_EQ(run.count(14, 5), 1);
    ASSERT_EQ(run.count(14, 6), 1);
    EXPECT_TRUE(run.find(14, 4)->payload.empty());
    EXPECT_EQ(run.find(6, 24)->payload, Bytes{11});  // box 1's base id
    EXPECT_EQ(run.find(6, 25)->payload.at(0), 11);
    // Box 2 (base id 12), 8 hours, Torvik (unique id 5002) in slot 1, the other slots empty.
    Bytes explore = {12, 1, 0x8a, 0x13, 0, 0, 0, 0, 0, 0};
    explore.resize(34, 0);
    EXPECT_EQ(run.find(14, 5)->payload, explore);
    EXPECT_EQ(run.find(14, 6)->payload, Bytes{13});
    const std::vector<std::pair<int, int>> kinds = run.kinds();
    auto at = kinds.begin();
    for (const auto& kind : {std::make_pair(14, 4), std::make_pair(6, 24), std::make_pair(6, 25), std::make_pair(14, 5),
                             std::make_pair(14, 6)}) {
        at = std::find(at, kinds.end(), kind);
        EXPECT_NE(at, kinds.end()) << kind.first << "," << kind.second;
    }
    // Box 3's finds as the exploration panel sums them from its log, and the stamina Begin took
    // at once (80 less 26; the battle's cost is the server's to count).
    EXPECT_NE(run.console.find("ExploreFindsStrip/-1/-1/2 | Label | tag 2 | name  | text 10"), std::string::npos)
        << run.console;
    EXPECT_NE(run.console.find(" tili 54 "), std::string::npos) << run.console;
}

}  // namespace
