// The pray and augury road through the real host and the test server, at 12:30 local: the
// pray tab's button sends (11,6) and its reply sets the stamina and the lunch flag (8); the
// augury tab's button sends (2,32) and its reply uses one of the ten charges, starts the
// VIP row's countdown and pays three souls.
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

uint64_t flagsOf(const Dump& dump) {
    const std::string role = lineOf(dump, "player role ");
    const size_t at = role.find(" flags 0x");
    uint64_t flags = 0;
    if (at != std::string::npos) std::sscanf(role.c_str() + at + 9, "%" SCNx64, &flags);
    return flags;
}

unsigned tiliOf(const Dump& dump) {
    const std::string role = lineOf(dump, "player role ");
    const size_t at = role.find(" tili ");
    unsigned tili = 0;
    if (at != std::string::npos) std::sscanf(role.c_str() + at + 6, "%u", &tili);
    return tili;
}

class EventsPrayRoad : public dmtest::HostRoadTest {};

TEST_F(EventsPrayRoad, PrayAtLunchThenAnAuguryReachTheServerAndBack) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("events-pray", "events-pray", "--clock '2026-12-27 12:30:00'");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "player dump begin", "{CPrayLayer}: create now!",
                      "open the interface[14] CEventMainLayer", "{CNetDelayLayer}: destroy now!", "player dump begin",
                      "{CNetDelayLayer}: destroy now!", "player dump begin"}));

    // One prayer, then one augury, each with its one byte.
    ASSERT_EQ(run.count(11, 6), 1);
    ASSERT_EQ(run.count(2, 32), 1);
    EXPECT_EQ(run.find(11, 6)->payload, Bytes{1});
    EXPECT_EQ(run.find(2, 32)->payload, Bytes{1});
    const std::vector<std::pair<int, int>> kinds = run.kinds();
    const auto prayed = std::find(kinds.begin(), kinds.end(), std::make_pair(11, 6));
    EXPECT_NE(std::find(prayed, kinds.end(), std::make_pair(2, 32)), kinds.end());

    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;
    const Dump &atHome = dumps[0], &afterPray = dumps[1], &afterAugury = dumps[2];
    // Stamina 80 then the server's 140; game flag 8 (lunch prayer) only after it, flag 9 never.
    EXPECT_EQ(tiliOf(atHome), 80u);
    EXPECT_EQ(tiliOf(afterPray), 140u);
    EXPECT_EQ(flagsOf(atHome) & 0x300, 0u);
    EXPECT_EQ(flagsOf(afterPray) & 0x300, 0x100u);
    EXPECT_EQ(lineOf(atHome, "player soul "), "player soul kind 7 id 30101 pile 20");
    EXPECT_EQ(lineOf(afterAugury, "player soul "), "player soul kind 7 id 30101 pile 23");
    EXPECT_EQ(lineOf(afterAugury, "player interface "), "player interface 14");

    // Screens: the pray page before and after; the augury page before and after (VIP 2's row:
    // 52 minutes).
    const std::vector<std::string> prayPage = screenDump(run.console, 0);
    const std::vector<std::string> auguryBefore = screenDump(run.console, 2);
    const std::vector<std::string> auguryAfter = screenDump(run.console, 3);
    EXPECT_NE(textOf(prayPage, "PrayBtn"), "<none>") << run.console;
    EXPECT_NE(textOf(prayPage, "TabPray"), "<none>");
    EXPECT_NE(textOf(prayPage, "TabAugury"), "<none>");
    // At lunch the pray tab's red dot shows until the prayer is answered.
    EXPECT_NE(textOf(prayPage, "TabPrayDot"), "<none>");
    EXPECT_EQ(textOf(screenDump(run.console, 1), "TabPrayDot"), "<none>");
    EXPECT_EQ(textOf(auguryBefore, "AuguryCharges"), "10/10");
    EXPECT_EQ(textOf(auguryBefore, "AuguryCountdown"), "00:00");
    EXPECT_EQ(textOf(auguryAfter, "AuguryCharges"), "9/10");
    const std::string countdown = textOf(auguryAfter, "AuguryCountdown");
    EXPECT_TRUE(countdown.rfind("52:", 0) == 0 || countdown.rfind("51:", 0) == 0) << countdown;
    EXPECT_EQ(lineOf(afterPray, "player tip "), "player tip {祈祷成功，体力已补充}");
}

}  // namespace
