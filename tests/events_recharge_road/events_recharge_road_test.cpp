// The recharge pages' road through the real host and the test server
// (scripts/roads/events-recharge.txt on the events-recharge scenario): the first-charge tab
// shows its offer; the month-card claim sends (11,7) once and its reply shows one day less; the
// per-charge claim sends (11,18) with the step's value, and the server's new extra-charge state
// that follows the reply redraws the step as claimed.
#include <cinttypes>
#include <algorithm>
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
using Block = std::vector<std::string>;

// Each `dump screen`: the "widget" lines from one dump's first line (every dump starts with the
// same topmost widget) up to the next dump's.
std::vector<Block> screenDumps(const std::string& console) {
    std::vector<Block> out;
    std::istringstream in(console);
    std::string first;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("widget ", 0) != 0) continue;
        if (first.empty()) first = line;
        if (line == first) out.emplace_back();
        out.back().push_back(line);
    }
    return out;
}

int countContaining(const Block& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// The text of the first widget of that name.
std::string textOf(const Block& lines, const std::string& name) {
    for (const std::string& l : lines) {
        const size_t at = l.find("| name " + name + " | text ");
        if (at != std::string::npos) return l.substr(at + name.size() + 15);
    }
    return "(none)";
}

uint64_t flagsOf(const Dump& dump) {
    const std::string role = lineOf(dump, "player role ");
    const size_t at = role.find(" flags 0x");
    uint64_t flags = 0;
    if (at != std::string::npos) std::sscanf(role.c_str() + at + 9, "%" SCNx64, &flags);
    return flags;
}

bool hasLine(const Dump& dump, const std::string& text) {
    for (const std::string& l : dump)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

class EventsRechargeRoad : public dmtest::HostRoadTest {};

TEST_F(EventsRechargeRoad, TheMonthCardAndPerChargeClaimsReachTheServerAndComeBack) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("events-recharge", "events-recharge", "--clock '2026-12-27 12:30:00'");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(run.console, {"open the interface[16] CHomePageLayer", "player dump begin",
                                                        "open the interface[14] CEventMainLayer", "player dump begin",
                                                        "{CNetDelayLayer}: destroy now!", "player dump begin"}));

    // One claim each: the month card's s32 1 without an overlay, then activity 1's step 2
    // (charge kind 1, value 200).
    ASSERT_EQ(run.count(11, 7), 1) << run.console;
    ASSERT_EQ(run.count(11, 18), 1);
    EXPECT_EQ(run.find(11, 7)->payload, (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(run.find(11, 18)->payload, (Bytes{1, 1, 200, 0, 0, 0}));
    const std::vector<std::pair<int, int>> kinds = run.kinds();
    const auto card = std::find(kinds.begin(), kinds.end(), std::make_pair(11, 7));
    EXPECT_NE(std::find(card, kinds.end(), std::make_pair(11, 18)), kinds.end());

    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;
    const Dump &atHome = dumps[0], &carded = dumps[1], &charged = dumps[2];
    constexpr uint64_t kMonthCardFlag = 1u << 4;
    EXPECT_EQ(flagsOf(atHome) & kMonthCardFlag, 0u);
    EXPECT_EQ(flagsOf(carded) & kMonthCardFlag, kMonthCardFlag);
    EXPECT_EQ(lineOf(atHome, "player item "), "player item id 8001 base 60001 pile 5");
    EXPECT_EQ(lineOf(carded, "player item "), "player item id 8001 base 60001 pile 6");
    EXPECT_FALSE(hasLine(carded, "base 60101 "));
    EXPECT_TRUE(hasLine(charged, "base 60101 pile 2")) << run.console;
    EXPECT_EQ(lineOf(charged, "player interface "), "player interface 14");

    // Screens: the first-charge offer, the month card before and after its claim, the
    // per-charge rows before and after the claim.
    const std::vector<Block> screens = screenDumps(run.console);
    ASSERT_EQ(screens.size(), 5u) << run.console;
    const Block &offer = screens[0], &cardBefore = screens[1], &cardAfter = screens[2];
    const Block &rowsBefore = screens[3], &rowsAfter = screens[4];
    EXPECT_EQ(countContaining(offer, "| name TabFirstRecharge |"), 1);
    EXPECT_EQ(countContaining(offer, "| name daoju01 |"), 1);  // the hero
    EXPECT_EQ(countContaining(offer, "| name daoju02 |"), 1);  // the elixirs
    EXPECT_EQ(countContaining(offer, "| name daoju03 |"), 0);
    EXPECT_EQ(countContaining(offer, "| name Button_pay |"), 1);
    EXPECT_EQ(textOf(cardBefore, "Label_cishu"), "5");
    EXPECT_EQ(textOf(cardAfter, "Label_cishu"), "4");
    EXPECT_EQ(countContaining(rowsBefore, "| name EachChargeRowText |"), 3);
    EXPECT_EQ(countContaining(rowsBefore, "| name ClaimedMark |"), 1);
    EXPECT_EQ(countContaining(rowsAfter, "| name ClaimedMark |"), 2);
    EXPECT_EQ(countContaining(rowsAfter, "| name EachChargeCountdown |"), 1);
}

}  // namespace
