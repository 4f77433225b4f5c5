// The hero road through the real host and the test server (scripts/roads/heroes.txt on the
// heroes scenario): the remembered login to the home screen, where the player dump shows the
// lineup, heroes, pieces and souls the server's objects list gave.
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

// The dumps of a run, in order, each the lines between "player dump begin" and "player dump end".
std::vector<std::vector<std::string>> playerDumps(const std::string& console) {
    std::vector<std::vector<std::string>> dumps;
    std::vector<std::string>* open = nullptr;
    size_t at = 0;
    while (at < console.size()) {
        size_t nl = console.find('\n', at);
        if (nl == std::string::npos) nl = console.size();
        const std::string line = console.substr(at, nl - at);
        at = nl + 1;
        if (line == "player dump begin") {
            dumps.emplace_back();
            open = &dumps.back();
        } else if (line == "player dump end") {
            open = nullptr;
        } else if (open) {
            open->push_back(line);
        }
    }
    return dumps;
}

// The dump's line that starts with `prefix`, or "" when none does.
std::string lineOf(const std::vector<std::string>& dump, const std::string& prefix) {
    for (const std::string& line : dump)
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

class HeroRoad : public dmtest::HostRoadTest {};

TEST_F(HeroRoad, TheLineupHeroesPiecesAndSoulsOfTheServerReachThePlayerModel) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("heroes", "heroes");
    expectNoFaultLines(run);
    expectInOrder(run.console, {"open the interface[16] CHomePageLayer", "player dump begin"});
    const auto dumps = playerDumps(run.console);
    ASSERT_FALSE(dumps.empty()) << run.console;

    // As the server gave it: level 30, the captain and Bram on the deck, two heroes off it.
    const std::vector<std::string>& first = dumps.front();
    EXPECT_EQ(lineOf(first, "player role ").rfind("player role level 30 gold 25000 diamond 320 ", 0), 0u)
        << lineOf(first, "player role ");
    EXPECT_EQ(lineOf(first, "player deck pos 0 "), "player deck pos 0 hero 5001");
    EXPECT_EQ(lineOf(first, "player deck pos 1 "), "player deck pos 1 hero 5002");
    EXPECT_EQ(lineOf(first, "player deck pos 2 "), "player deck pos 2 hero 0");
    const struct {
        const char* id;
        const char* fixed;
    } heroes[] = {
        {"5001", "base 20001 level 30 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos 0 equip 0,0,0,0 "},
        {"5002", "base 30101 level 30 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos 1 equip 7001,0,0,0 "},
        {"5003", "base 30302 level 20 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos none equip 0,0,0,0 "},
        {"5004", "base 30204 level 20 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos none equip 0,0,0,0 "},
    };
    for (const auto& h : heroes) {
        const std::string prefix = std::string("player hero id ") + h.id + " ";
        EXPECT_EQ(lineOf(first, prefix).rfind(prefix + h.fixed, 0), 0u) << lineOf(first, prefix);
    }
    EXPECT_EQ(lineOf(first, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 3 refine 0 owner 5002");
    EXPECT_EQ(lineOf(first, "player equip id 7002 "), "player equip id 7002 base 40002 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(first, "player equip id 7003 "), "player equip id 7003 base 40003 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(first, "player item "), "player item id 8001 base 60001 pile 5");
    EXPECT_EQ(lineOf(first, "player soul "), "player soul kind 7 id 30601 pile 30");
    EXPECT_EQ(lineOf(first, "player interface "), "player interface 16");
}

}  // namespace
