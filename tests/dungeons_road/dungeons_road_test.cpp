// The event dungeons road through the real host and the test server (scripts/roads/dungeons.txt
// on the dungeons scenario): the bottom bar's activity button opens the hub, the material entry
// the material page; slot 1's Go, stage 1 and Begin send the activity enter of mission 30101 in
// activity 1; the battle's result goes out and the win screen returns to the material page. Then
// a daily task's Go opens the quiz entry page, whose Begin (pressed twice) sends one quiz enter.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;

class DungeonsRoad : public dmtest::HostRoadTest {};

TEST_F(DungeonsRoad, FromTheHubThroughAMaterialStageToTheWinAndOnToTheQuizPage) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("dungeons", "dungeons", "--seed 7");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "open the interface[26] CEventCopyLayer",
                      "name BtnMaterial", "open the interface[29] CEventMaterialLayer", "{CChallengeLayer}: create now!",
                      // Activity 1: three tries a day, one used.
                      "name Tries | text 2", "{CChallengeInnerLayer}: create now!", "{CChallengeLayer}: destroy now!",
                      "{CChallengeInnerLayer}: destroy now!", "open the interface[30]", "{CBattleWinLayer}: create now!",
                      "open the interface[29] CEventMaterialLayer", "open the interface[16] CHomePageLayer",
                      "open the interface[28] CEventPKToEndLayer", "name LabelNum | text 8", "name LabelScore | text 40",
                      "{CPkToTheEndWaitLayer}: create now!"}));

    const dmtest::RoadRequest* enter = run.find(6, 4);
    ASSERT_NE(enter, nullptr) << "Begin sent the activity enter";
    EXPECT_EQ(enter->payload, (Bytes{0x95, 0x75, 0, 0, 1, 0}));
    EXPECT_EQ(run.count(6, 4), 1);
    ASSERT_EQ(run.count(6, 5), 1) << "the activity result";
    EXPECT_EQ(run.find(6, 5)->payload, (Bytes{0x95, 0x75, 0, 0, 1, 0, 1})) << "mission, activity, won";
    EXPECT_EQ(run.count(6, 14), 1) << "two taps on Begin, one quiz enter";
    // In order: the activity enter, its result, the quiz enter.
    std::vector<std::pair<int, int>> order;
    for (const auto& kind : run.kinds())
        if (kind == std::make_pair(6, 4) || kind == std::make_pair(6, 5) || kind == std::make_pair(6, 14)) order.push_back(kind);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{6, 4}, {6, 5}, {6, 14}}));
}

}  // namespace
