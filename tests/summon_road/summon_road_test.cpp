// The summon road through the real host and the test server (scripts/roads/summon.txt on the
// summon scenario): the summon screen from the bottom bar, three draws answered by their kind
// byte, the player dumps after each; a second run with the equipment bag full sends no draw.
#include <fstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using dmtest::lineOf;
using dmtest::playerDumps;

// The value after `key ` in the dump's role line, or -1.
long long roleValue(const std::vector<std::string>& dump, const std::string& key) {
    const std::string role = lineOf(dump, "player role ");
    const size_t at = role.find(" " + key + " ");
    if (at == std::string::npos) return -1;
    return std::stoll(role.substr(at + key.size() + 2));
}

std::vector<std::vector<uint8_t>> draws(const RoadRun& run) {
    std::vector<std::vector<uint8_t>> out;
    for (const dmtest::RoadRequest& r : run.requests)
        if (r.server == "game" && r.type == 7 && r.id == 1) out.push_back(r.payload);
    return out;
}

class SummonRoad : public dmtest::HostRoadTest {};

TEST_F(SummonRoad, EachDrawSendsItsKindAndItsAwardsReachThePlayer) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("summon", "summon");
    expectNoFaultLines(run);
    // Each draw's show: the one card closed by a tap; the new hero's preview; ten cards with the
    // new hero's preview stopping them.
    const std::string show = "{CCallHeroFirstStatgeAnimationLayer}: ";
    const std::string preview = "{CCallOnePreviewLayer}: ";
    expectInOrder(run.console, {"open the interface[16] CHomePageLayer", "{CCallEquipLayer}: create now!",
                                show + "create now!", show + "destroy now!", "player dump begin",
                                show + "create now!", preview + "create now!", preview + "destroy now!",
                                show + "destroy now!", "player dump begin",
                                show + "create now!", preview + "create now!", preview + "destroy now!",
                                show + "destroy now!", "player dump begin"});
    EXPECT_EQ(draws(run), (std::vector<std::vector<uint8_t>>{{1}, {3}, {4}}));
    const auto dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;

    // Silver one, free: one free draw of two left, the piece in the bag.
    EXPECT_EQ(roleValue(dumps[0], "free-silver"), 1) << lineOf(dumps[0], "player role ");
    EXPECT_EQ(roleValue(dumps[0], "gold"), 100000) << "a free draw costs nothing";
    EXPECT_EQ(lineOf(dumps[0], "player equip id 9101 "), "player equip id 9101 base 40002 enhance 0 refine 0 owner 0");

    // Jewel one, free: the new hero; the countdown restarts from the cool-down (the clock may
    // have ticked once before the dump).
    EXPECT_EQ(lineOf(dumps[1], "player hero id 6101 ").rfind("player hero id 6101 base 30505 ", 0), 0u)
        << lineOf(dumps[1], "player hero id 6101 ");
    const long long countdown = roleValue(dumps[1], "jewel-countdown");
    EXPECT_GE(countdown, 86390);
    EXPECT_LE(countdown, 86400);

    // Jewel ten: its hero and pieces.
    EXPECT_NE(lineOf(dumps[2], "player hero id 6201 "), "");
    for (const char* piece : {"9201", "9202", "9203", "9204"})
        EXPECT_NE(lineOf(dumps[2], std::string("player equip id ") + piece + " "), "") << piece;

    // The screen dump after the ten: all ten cards laid out.
    for (int card = 0; card < 10; ++card) {
        const std::string tag = std::to_string(200 + card);
        EXPECT_NE(run.console.find("widget -1/root/" + tag + " | ImageView | tag " + tag + " "), std::string::npos) << card;
    }

    // Back home: the album from the system menu, the detail of a hero tap and its close.
    expectInOrder(run.console, {"player dump end", "{CTuJianLayer}: create now!", "{RHeroInfoLayer}: create now!",
                                "{RHeroInfoLayer}: destroy now!"});
}

TEST_F(SummonRoad, WithTheEquipmentBagFullNoDrawIsSentAndTheTipSaysSo) {
    ASSERT_EQ(play("new", "new").status, 0);
    // The level-30 bag holds 70 pieces: the objects list gives 67 more than the scenario's 3.
    std::string text = scenarioText("summon");
    const std::string counts = "payload OBJECTS u16:1 u16:4 u16:3 ";
    const std::string last = "u16:40003 u64:7003 u16:0 u16:0 u8:0";
    ASSERT_NE(text.find(counts), std::string::npos);
    ASSERT_NE(text.find(last), std::string::npos);
    std::string more = last;
    for (int i = 0; i < 67; ++i) more += " u16:40001 u64:" + std::to_string(7100 + i) + " u16:0 u16:0 u8:0";
    text.replace(text.find(last), last.size(), more);
    text.replace(text.find(counts), counts.size(), "payload OBJECTS u16:1 u16:4 u16:70 ");
    // The road to the summon screen, then each of the four draws and one dump.
    std::string script = dmtest::readWholeFile(roadScript("summon"));
    ASSERT_NE(script.find("press name=SilverOneBtn"), std::string::npos);
    script.resize(script.find("press name=SilverOneBtn"));
    for (const char* button : {"SilverOneBtn", "SilverTenBtn", "JewelOneBtn", "JewelTenBtn"})
        script += std::string("press name=") + button + "\nwait 0.3s\n";
    script += "dump player\n";
    const std::string scriptFile = dir_.file("summon-full.txt");
    std::ofstream(scriptFile) << script;
    const RoadRun run = playScript(scriptFile, text, "console-summon-full.txt");
    expectNoFaultLines(run);
    EXPECT_TRUE(draws(run).empty());
    const auto dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 1u) << run.console;
    EXPECT_EQ(lineOf(dumps[0], "player tip "), "player tip {装备背包已满}");
    EXPECT_EQ(roleValue(dumps[0], "free-silver"), 2);
    EXPECT_EQ(run.console.find("{CCallHeroFirstStatgeAnimationLayer}: create now!"), std::string::npos);
}

}  // namespace
