// A won battle's replies in the real host against the test server: the win screen opens from
// the result reply, shows the reply's gold and experience and the dropped item, and its back
// button closes it; the server hears nothing from the screen beyond the road's own requests.
#include <string>
#include <utility>
#include <vector>

#include "test_support/host_road.h"

namespace {

class WinRoad : public dmtest::HostRoadTest {};

TEST_F(WinRoad, AResultReplyOpensTheWinScreenAndBackClosesIt) {
    // The returning road, with a battle's drops (one item 60001) and result (exp 50, gold 700)
    // behind the answer to the game login.
    std::string text = scenarioText("returning");
    text += "on 2 29 reply 6 3 u8:1 u8:2 u16:60001 u32:1 u64:0\n";
    text += "on 2 29 reply 6 2 u32:50 u32:700\n";
    const dmtest::RoadRun run =
        playScript(std::string(DM_SOURCE) + "/tests/stage_results/win_road.txt", text, "console.txt");
    const std::string& console = run.console;

    ASSERT_EQ(run.status, 0) << console;
    ASSERT_NO_FATAL_FAILURE(
        expectInOrder(console, {"{CBattleWinLayer}: create now!", "name LabelGold | text 700", "{CBattleWinLayer}: destroy now!"}));
    EXPECT_NE(console.find("name LabelExp | text 50"), std::string::npos) << console;
    expectNoFaultLines(run);

    const std::vector<std::pair<int, int>> received = run.kinds();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0], std::make_pair(1, 6));
    EXPECT_EQ(received[1], std::make_pair(2, 29));
    for (const auto& r : received) EXPECT_NE(r.first, 6) << "the win screen sends nothing: " << r.second;
}

}  // namespace
