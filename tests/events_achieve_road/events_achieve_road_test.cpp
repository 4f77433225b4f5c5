// The achievements road through the real host and the test server: the hub's achievements tab
// shows each group's current achievement (the kind-15 row capped at "5000+"); the claimable
// first achievement sends (11,3) with its id and its reply pays the award and moves the group
// on; an open achievement's button opens the detail pop-up with its four rewards and nothing
// is sent; the pop-up's close button takes it away.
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

// The "widget" lines of each `dump screen`, in order (a dump ends at the first other line, so
// the road puts a console line between two dumps).
std::vector<std::vector<std::string>> screenDumps(const std::string& console) {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(console);
    bool inDump = false;
    for (std::string line; std::getline(in, line);) {
        const bool widget = line.rfind("widget ", 0) == 0;
        if (widget && !inDump) out.emplace_back();
        if (widget) out.back().push_back(line);
        inDump = widget;
    }
    return out;
}

int countContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class EventsAchieveRoad : public dmtest::HostRoadTest {};

TEST_F(EventsAchieveRoad, AClaimGoesToTheServerAndBackAndAnOpenRowShowsItsDetail) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("events-achieve", "events-achieve", "--clock '2026-12-27 12:30:00'");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(run.console, {"open the interface[14] CEventMainLayer", "{CNetDelayLayer}: create now!",
                                                         "{CNetDelayLayer}: destroy now!", "player dump begin"}));

    // One claim, of achievement 1, and nothing for the row that only shows its detail.
    EXPECT_EQ(run.payloads(11, 3), (std::vector<Bytes>{{1, 0, 0, 0}}));

    const std::vector<std::vector<std::string>> screens = screenDumps(run.console);
    ASSERT_EQ(screens.size(), 4u) << run.console;
    const std::vector<std::string>&page = screens[0], &claimed = screens[1], &detail = screens[2], &closed = screens[3];
    // Seven groups, one row each: achievement 1 first (completed), the kind-15 row capped.
    EXPECT_EQ(countContaining(page, "| name Button_obtain |"), 7) << run.console;
    EXPECT_EQ(countContaining(page, "| tag 101 | name Button_obtain |"), 1);
    EXPECT_EQ(countContaining(page, "| tag 107 | name Button_obtain |"), 1);
    EXPECT_EQ(countContaining(page, "| name AchieveProgress | text 5000+/50"), 1);
    EXPECT_EQ(countContaining(page, "| name AchieveProgress | text 10/10"), 2);  // achievements 1 and 4
    // After the reply group 0 shows its second achievement (level 20 reached: 20/20).
    EXPECT_EQ(countContaining(claimed, "| tag 101 | name Button_obtain |"), 0);
    EXPECT_EQ(countContaining(claimed, "| tag 102 | name Button_obtain |"), 1);
    EXPECT_EQ(countContaining(claimed, "| name AchieveProgress | text 20/20"), 1);
    // The detail pop-up of achievement 11 with its four rewards, then gone again.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(countContaining(detail, "| name AchieveViewReward" + std::to_string(k) + " |"), 1) << k;
    EXPECT_EQ(countContaining(closed, "| name AchieveViewPages |"), 0);
    EXPECT_EQ(countContaining(closed, "| name Button_obtain |"), 7);

    const std::vector<dmtest::PlayerDump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;
    EXPECT_EQ(lineOf(dumps[0], "player item "), "player item id 8001 base 60001 pile 5");
    EXPECT_EQ(lineOf(dumps[1], "player item "), "player item id 8001 base 60001 pile 6");
    EXPECT_EQ(lineOf(dumps[2], "player item "), "player item id 8001 base 60001 pile 6");
}

}  // namespace
