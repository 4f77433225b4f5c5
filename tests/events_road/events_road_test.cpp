// The events road through the real host and the test server (scripts/roads/events.txt on the
// events scenario): the side bar's gifts button opens the events hub; today's open-server row
// sends (11,1) with its index and today's sign-in row (11,2) with its own; each reply sets its
// game flag, pays its award and shows the row's claimed mark.
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;
using Dump = dmtest::PlayerDump;
using dmtest::lineOf;
using dmtest::playerDumps;

// The "widget" lines of the console between the first `from` and the next `to` after it.
std::vector<std::string> widgetLines(const std::string& console, const std::string& from, const std::string& to,
                                     size_t after = 0) {
    std::vector<std::string> out;
    const size_t begin = console.find(from, after);
    if (begin == std::string::npos) return out;
    const size_t end = console.find(to, begin + from.size());
    std::istringstream in(console.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("widget ", 0) == 0) out.push_back(line);
    return out;
}

int countContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

uint64_t flagsOf(const Dump& dump) {
    const std::string role = lineOf(dump, "player role ");
    const size_t at = role.find(" flags 0x");
    uint64_t flags = 0;
    if (at != std::string::npos) std::sscanf(role.c_str() + at + 9, "%" SCNx64, &flags);
    return flags;
}

class EventsRoad : public dmtest::HostRoadTest {};

TEST_F(EventsRoad, TheGiftsButtonOpensTheHubWhoseClaimsReachTheServerAndBack) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("events", "events", "--clock '2026-12-27 12:30:00'");
    expectNoFaultLines(run);
    EXPECT_NE(run.console.find("dunmarrow-host: the game's clock starts at 2026-12-27 12:30:00 local time"),
              std::string::npos);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "player dump begin", "open the interface[14] CEventMainLayer",
                      "{CNetDelayLayer}: destroy now!", "player dump begin", "Inner Every Day sign finished!",
                      "{CNetDelayLayer}: destroy now!", "player dump begin"}));

    // One claim each, with today's row index, the open-server one first.
    ASSERT_EQ(run.count(11, 1), 1);
    ASSERT_EQ(run.count(11, 2), 1);
    EXPECT_EQ(run.find(11, 1)->payload, Bytes{2});
    EXPECT_EQ(run.find(11, 2)->payload, Bytes{9});
    const std::vector<std::pair<int, int>> kinds = run.kinds();
    const auto first = std::find(kinds.begin(), kinds.end(), std::make_pair(11, 1));
    EXPECT_NE(std::find(first, kinds.end(), std::make_pair(11, 2)), kinds.end());

    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;
    const Dump &atHome = dumps[0], &opened = dumps[1], &signedIn = dumps[2];
    // Game flag 2 (today's open-server reward) then flag 1 (signed in today).
    EXPECT_EQ(flagsOf(atHome) & 0x6, 0u);
    EXPECT_EQ(flagsOf(opened) & 0x6, 0x4u);
    EXPECT_EQ(flagsOf(signedIn) & 0x6, 0x6u);
    EXPECT_EQ(lineOf(atHome, "player soul "), "player soul kind 7 id 30101 pile 20");
    EXPECT_EQ(lineOf(opened, "player soul "), "player soul kind 7 id 30101 pile 25");
    EXPECT_EQ(lineOf(atHome, "player item "), "player item id 8001 base 60001 pile 5");
    EXPECT_EQ(lineOf(signedIn, "player item "), "player item id 8001 base 60001 pile 6");
    EXPECT_EQ(lineOf(signedIn, "player interface "), "player interface 14");

    // The hub shows the tabs whose pages exist; the claimed marks: days 1 and 2 on entry,
    // then day 3; on the sign-in page days 1 to 10 after today's claim (the open-server page has
    // left the page area).
    const std::string sent = "{CNetDelayLayer}: create now!", answered = "{CNetDelayLayer}: destroy now!";
    const size_t hubOpen = run.console.find("open the interface[14] CEventMainLayer");
    const std::vector<std::string> hub = widgetLines(run.console, "open the interface[14] CEventMainLayer", sent);
    EXPECT_EQ(countContaining(hub, "| name TabOpenServer |"), 1) << run.console;
    EXPECT_EQ(countContaining(hub, "| name TabSignIn |"), 1);
    EXPECT_EQ(countContaining(hub, "| name TabPray |"), 1);
    EXPECT_EQ(countContaining(hub, "| name ClaimedMark |"), 2);
    const std::vector<std::string> opened2 =
        widgetLines(run.console, answered, "Inner Every Day sign finished!", hubOpen);
    EXPECT_EQ(countContaining(opened2, "| name ClaimedMark |"), 3);
    const size_t signSent = run.console.find(sent, run.console.find("Inner Every Day sign finished!"));
    const std::vector<std::string> signed2 = widgetLines(run.console, answered, "player dump begin", signSent);
    EXPECT_EQ(countContaining(signed2, "| name ClaimedMark |"), 10);
}

}  // namespace
