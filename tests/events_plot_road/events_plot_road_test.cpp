// The plot road through the real host and the test server (scripts/roads/events-plot.txt on the
// events-plot scenario): the plot tab asks for its claim counts and shows them, its claim sends
// (11,13) with the row + 1 and the reply marks the row and counts it; the consecutive tab's
// grand reward sends (11,12) with row 0 and its reply marks the panel.
#include <cinttypes>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;
using dmtest::lineOf;
using dmtest::playerDumps;

// The "widget" lines of the console's first screen dump after `after`.
std::vector<std::string> screenAfter(const std::string& console, size_t after) {
    std::vector<std::string> out;
    const size_t begin = console.find("\nwidget ", after);
    if (begin == std::string::npos) return out;
    std::istringstream in(console.substr(begin + 1));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("widget ", 0) != 0) break;
        out.push_back(line);
    }
    return out;
}

// The widget line whose path ends in `path`, or "".
std::string widget(const std::vector<std::string>& lines, const std::string& path) {
    for (const std::string& l : lines)
        if (l.find(path + " |") != std::string::npos) return l;
    return "";
}

int countContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class EventsPlotRoad : public dmtest::HostRoadTest {};

TEST_F(EventsPlotRoad, ThePlotTabShowsTheServersCountsAndBothClaimsReachTheServerAndBack) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("events-plot", "events-plot", "--clock '2026-12-27 12:30:00'");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "player dump begin", "open the interface[14] CEventMainLayer",
                      "{CNetDelayLayer}: destroy now!", "player dump begin", "{CNetDelayLayer}: destroy now!",
                      "player dump begin"}));

    // The counts once, when the plot page's build ends; then one claim each, in order.
    EXPECT_EQ(run.count(2, 35), 1);
    ASSERT_EQ(run.count(11, 13), 1);
    ASSERT_EQ(run.count(11, 12), 1);
    EXPECT_EQ(run.find(2, 35)->payload, Bytes{});
    EXPECT_EQ(run.find(11, 13)->payload, Bytes{0x01});
    EXPECT_EQ(run.find(11, 12)->payload, Bytes{0x00});
    const std::vector<std::pair<int, int>> kinds = run.kinds();
    const auto counts = std::find(kinds.begin(), kinds.end(), std::make_pair(2, 35));
    const auto plotClaim = std::find(counts, kinds.end(), std::make_pair(11, 13));
    EXPECT_NE(plotClaim, kinds.end()) << "the counts are asked for before the claim";
    EXPECT_NE(std::find(plotClaim, kinds.end(), std::make_pair(11, 12)), kinds.end());
    // The drag over the tab strip selected nothing: only the plot tab's own request.
    EXPECT_EQ(run.count(11, 1), 0);

    // The plot page before its claim: the server's counts, row 0 claimable, the countdown.
    const size_t hubOpen = run.console.find("open the interface[14] CEventMainLayer");
    const std::vector<std::string> plot = screenAfter(run.console, hubOpen);
    EXPECT_NE(widget(plot, "/1000/PlotCount").find("| text 3/5"), std::string::npos) << run.console;
    EXPECT_NE(widget(plot, "/1001/PlotCount").find("| text 7/10"), std::string::npos);
    EXPECT_NE(widget(plot, "/1000/PlotCaption").find("| text 完成人数:"), std::string::npos);
    EXPECT_NE(widget(plot, "PlotCountdown").find("| text  0天01:59:"), std::string::npos);
    EXPECT_EQ(countContaining(plot, "| name ClaimedMark |"), 0);

    // After the plot reply: row 0 claimed and counted locally.
    const size_t plotAnswered = run.console.find("{CNetDelayLayer}: destroy now!", hubOpen);
    const std::vector<std::string> claimed = screenAfter(run.console, plotAnswered);
    EXPECT_EQ(countContaining(claimed, "| name ClaimedMark |"), 1) << run.console;
    EXPECT_NE(widget(claimed, "/1000/PlotCount").find("| text 4/5"), std::string::npos);

    // After the consecutive reply: the grand panel's mark, the four list rows still claimable.
    const size_t succession = run.console.find("{CNetDelayLayer}: destroy now!", plotAnswered + 1);
    const std::vector<std::string> grand = screenAfter(run.console, succession);
    EXPECT_NE(widget(grand, "ChargeDaysGrand/ClaimedMark"), "") << run.console;
    EXPECT_EQ(countContaining(grand, "| name ClaimedMark |"), 1);
    EXPECT_EQ(countContaining(grand, "| name ClaimBtn |"), 4);
    EXPECT_NE(widget(grand, "ChargeDaysCountdown").find("| text  1天01:59:"), std::string::npos);

    // The awards: two small tonics for the plot claim, three of Bram's souls for the grand one.
    const std::vector<dmtest::PlayerDump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;
    EXPECT_EQ(lineOf(dumps[0], "player item "), "player item id 8001 base 60001 pile 5");
    EXPECT_EQ(lineOf(dumps[1], "player item "), "player item id 8001 base 60001 pile 7");
    EXPECT_EQ(lineOf(dumps[1], "player soul "), "player soul kind 7 id 30101 pile 20");
    EXPECT_EQ(lineOf(dumps[2], "player soul "), "player soul kind 7 id 30101 pile 23");
    EXPECT_EQ(lineOf(dumps[2], "player interface "), "player interface 14");
}

}  // namespace
