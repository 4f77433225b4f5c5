// The daily-task and growth-fund road through the real host and the test server: the side
// bar's task button, the claim of the finished task (11,9) and the score box it unlocks (11,10),
// then the growth fund's level-20 claim (11,5); the server's records hold the three requests
// with their bytes, in order, and the screen dumps the score before and after.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;

// The widget lines of the n-th screen dump (from 0) of the console.
std::vector<std::string> screenDump(const std::string& console, int n) {
    std::vector<std::string> out;
    std::istringstream in(console);
    int seen = -1;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        const bool widget = line.rfind("widget ", 0) == 0;
        if (widget && !inside) ++seen;
        inside = widget;
        if (widget && seen == n) out.push_back(line);
    }
    return out;
}

// The text shown by the widget named `name` in a dump, or "<none>".
std::string textOf(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& l : lines) {
        if (l.find("| name " + name + " |") == std::string::npos) continue;
        const size_t at = l.find("| text ");
        return at == std::string::npos ? "" : l.substr(at + 7);
    }
    return "<none>";
}

// Some widget named `name` in a dump shows `text`.
bool anyShows(const std::vector<std::string>& lines, const std::string& name, const std::string& text) {
    const std::string want = "| name " + name + " | text " + text;
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= want.size() && l.compare(l.size() - want.size(), want.size(), want) == 0;
    });
}

class DailyTasksRoad : public dmtest::HostRoadTest {};

TEST_F(DailyTasksRoad, TaskClaimScoreBoxAndGrowthFundClaimReachTheServerInOrder) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("daily-tasks", "daily-tasks");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "{CEveryDayTaskLayer}: create now!",
                      "{CEveryDayTaskLayer}: destroy now!", "{CGrowUpLayer}: create now!"}));

    ASSERT_EQ(run.count(11, 9), 1) << run.console;
    ASSERT_EQ(run.count(11, 10), 1);
    ASSERT_EQ(run.count(11, 5), 1);
    EXPECT_EQ(run.find(11, 9)->payload, (Bytes{0x02, 0x00}));  // task 2, type 0's level-30 row
    EXPECT_EQ(run.find(11, 10)->payload, Bytes{0x00});
    EXPECT_EQ(run.find(11, 5)->payload, (Bytes{0x14, 0x00}));  // level 20
    const std::vector<std::pair<int, int>> kinds = run.kinds();
    const auto task = std::find(kinds.begin(), kinds.end(), std::make_pair(11, 9));
    const auto box = std::find(task, kinds.end(), std::make_pair(11, 10));
    EXPECT_NE(box, kinds.end());
    EXPECT_NE(std::find(box, kinds.end(), std::make_pair(11, 5)), kinds.end());

    // The score: 25, then 35 once the claim's reply is in (box 0 unlocked by it).
    EXPECT_EQ(textOf(screenDump(run.console, 0), "DailyTaskScore"), "25") << run.console;
    EXPECT_EQ(textOf(screenDump(run.console, 1), "DailyTaskScore"), "35");
    // The finished task shows its target twice before the claim.
    EXPECT_TRUE(anyShows(screenDump(run.console, 0), "DailyTaskProgress", "5/5"));
    // The growth fund's rows, with their diamonds.
    const std::vector<std::string> fund = screenDump(run.console, 3);
    for (const char* diamonds : {"200", "300", "400"}) EXPECT_TRUE(anyShows(fund, "Label3", diamonds)) << diamonds;
}

}  // namespace
