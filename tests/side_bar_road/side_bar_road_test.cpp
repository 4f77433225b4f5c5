// The side-bar road through the real host and the test server (scripts/roads/side-bar.txt on the
// side-bar scenario): the claims of the daily tasks, the carnival, the limited activities, the
// growth fund and the gift box reach the server with their bytes, in the road's order.
#include <algorithm>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class SideBarRoad : public dmtest::HostRoadTest {};

TEST_F(SideBarRoad, EveryPopUpOfTheSideBarClaimsInTurn) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("side-bar", "side-bar", "--clock \"2023-11-15 12:00:00\" --input CODE1");
    expectNoFaultLines(run);
    expectInOrder(run.console,
                  {"{CEveryDayTaskLayer}: create now", "{CEveryDayTaskLayer}: destroy now",
                   // The carnival on day 1 of 7 (6.5 days left): task 1 claimable, task 2 not yet; day 4 refused.
                   "{CSevenDayCarnivalLayer}: create now", "name SevenDayRowProgress | text 1/2",
                   "name SevenDayRowProgress | text 1/1", "name SevenDayCountdown | text 剩余时间：6天11:59",
                   "system tip{第4天尚未开启}",
                   "{CRewardAnimationLayer}: destroy now", "{CSevenDayCarnivalLayer}: destroy now",
                   // The arena's rewards at 95: the first claimable; then the adventure's tab.
                   "{CLimiteActivityLayer}: create now", "name SevenDayRowProgress | text 95/200",
                   "name SevenDayRowProgress | text 95/100", "name SevenDayRowProgress | text 50/50",
                   "name LimitTabName2 | text Adventure", "name LimitTabName1 | text Arena",
                   "name LimitCountdown | text 剩余时间：0天00:59", "name SevenDayRowProgress | text 20/100",
                   "name SevenDayRowProgress | text 20/50", "name LimitCountdown | text 剩余时间：0天01:59",
                   "{CLimiteActivityLayer}: destroy now", "{CGrowUpLayer}: create now", "{CGiftLayer}: create now",
                   "name Title | text Arena_prize", "{CActivateKeyLayer}: destroy now",
                   "name Title | text Gift_code_reward", "name FestivalTries"});
    // Every claim with its bytes, in the road's order.
    const std::vector<std::pair<int, int>> claimKinds = {{11, 9}, {11, 10}, {11, 14}, {11, 17}, {11, 5},
                                                         {8, 1},  {8, 1},   {11, 11}, {6, 26}};
    std::vector<std::pair<int, int>> claims;
    for (const std::pair<int, int>& kind : run.kinds())
        if (std::find(claimKinds.begin(), claimKinds.end(), kind) != claimKinds.end()) claims.push_back(kind);
    EXPECT_EQ(claims, claimKinds);
    using Bytes = std::vector<uint8_t>;
    EXPECT_EQ(run.payloads(11, 9), (std::vector<Bytes>{{0x02, 0x00}}));
    EXPECT_EQ(run.payloads(11, 10), (std::vector<Bytes>{{0x00}}));
    EXPECT_EQ(run.payloads(11, 14), (std::vector<Bytes>{{0x01}})) << "task 1 of day 1, page 1";
    EXPECT_EQ(run.payloads(11, 17), (std::vector<Bytes>{{0x04, 0x00}})) << "the arena's first reward";
    EXPECT_EQ(run.payloads(11, 5), (std::vector<Bytes>{{0x14, 0x00}}));
    EXPECT_EQ(run.payloads(8, 1), (std::vector<Bytes>{{0x5b, 0x1b, 0, 0, 0, 0, 0, 0}, {0x02}}));
    EXPECT_EQ(run.payloads(11, 11),
              (std::vector<Bytes>{{0x43, 0x4f, 0x44, 0x45, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(run.payloads(6, 26), (std::vector<Bytes>{{0x01}})) << "the festival's battle, kind 7";
}

}  // namespace
