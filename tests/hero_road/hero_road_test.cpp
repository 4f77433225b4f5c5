// The hero road through the real host and the test server (scripts/roads/heroes.txt on the
// heroes scenario): the lineup from the bottom bar adds a hero through the picker (4,4),
// enhances Torvik's pieces (4,10) and puts on the unworn ones (15,8); the hero list from the
// side bar opens a hero's detail and a soul's sources and composes Bram (4,8). The test reads
// the requests the server received and the player dumps the road takes after each reply.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"
#include "test_support/road_bytes.h"

namespace {

using dmtest::RoadRun;
using dmtest::Bytes;
using dmtest::cat;
using dmtest::le64;
using Dump = dmtest::PlayerDump;
using dmtest::lineOf;
using dmtest::playerDumps;

// The number after `key` in a line ("attack 332.00"), or -1.
double valueOf(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + " ");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size() + 2);
}

class HeroRoad : public dmtest::HostRoadTest {};

TEST_F(HeroRoad, TheLineupAndTheHeroListChangeThePlayerModelThroughTheirReplies) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("heroes", "heroes");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console,
        {"open the interface[16] CHomePageLayer", "player dump begin", "open the interface[9] CPartnerLayer",
         "{CHeroSelectListLayer}: create now!", "{CHeroSelectListLayer}: destroy now!", "player dump begin",
         "player dump begin", "player dump begin", "open the interface[11] CHeroListLayer",
         "{RHeroInfoLayer}: create now!", "{RHeroInfoLayer}: destroy now!", "{HeroSoulSkipLayer}: create now!",
         "{HeroSoulSkipLayer}: destroy now!", "{CDropItemFlyLayer}: create now!", "player dump begin"}));
    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 5u) << run.console;
    const Dump &atHome = dumps[0], &added = dumps[1], &enhanced = dumps[2], &allOn = dumps[3], &composed = dumps[4];

    // As the server gave it: level 30, the captain and Torvik on the deck, two heroes off it.
    EXPECT_EQ(lineOf(atHome, "player role ").rfind("player role level 30 gold 25000 diamond 320 ", 0), 0u)
        << lineOf(atHome, "player role ");
    EXPECT_EQ(lineOf(atHome, "player deck pos 0 "), "player deck pos 0 hero 5001");
    EXPECT_EQ(lineOf(atHome, "player deck pos 1 "), "player deck pos 1 hero 5002");
    EXPECT_EQ(lineOf(atHome, "player deck pos 2 "), "player deck pos 2 hero 0");
    const struct {
        const char* id;
        const char* fixed;
    } heroes[] = {
        {"5001", "base 20001 level 30 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos 0 equip 0,0,0,0 "},
        {"5002", "base 30403 level 30 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos 1 equip 7001,0,0,0 "},
        {"5003", "base 30302 level 20 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos none equip 0,0,0,0 "},
        {"5004", "base 30204 level 20 evo 0 shengge 0 progress 0 skills 1,1,1,1 pos none equip 0,0,0,0 "},
    };
    for (const auto& h : heroes) {
        const std::string prefix = std::string("player hero id ") + h.id + " ";
        EXPECT_EQ(lineOf(atHome, prefix).rfind(prefix + h.fixed, 0), 0u) << lineOf(atHome, prefix);
    }
    EXPECT_EQ(lineOf(atHome, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 3 refine 0 owner 5002");
    EXPECT_EQ(lineOf(atHome, "player equip id 7002 "), "player equip id 7002 base 40002 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player equip id 7003 "), "player equip id 7003 base 40003 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player item "), "player item id 8001 base 60001 pile 5");
    EXPECT_EQ(lineOf(atHome, "player soul "), "player soul kind 7 id 30101 pile 20");
    EXPECT_EQ(lineOf(atHome, "player interface "), "player interface 16");

    // The free cell of position 2, the picker's tick (the road ticks the box the host finds
    // first: Sölvi's; the captain and Torvik are not offered) and OK: one (4,4) with the
    // position and her id; the lineup holds her.
    const size_t pickerOpen = run.console.find("{CHeroSelectListLayer}: create now!");
    const std::string picker =
        run.console.substr(pickerOpen, run.console.find("{CHeroSelectListLayer}: destroy now!") - pickerOpen);
    std::vector<std::string> offered;
    std::istringstream pickerLines(picker);
    for (std::string line; std::getline(pickerLines, line);) {
        const std::string name = "name NameLabel | text ";
        if (line.find("SelectHeroItemRoot/NameLabel") != std::string::npos && line.find(name) != std::string::npos)
            offered.push_back(line.substr(line.find(name) + name.size()));
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"Sölvi", "Maelis"})) << picker;
    ASSERT_EQ(run.count(4, 4), 1);
    EXPECT_EQ(run.find(4, 4)->payload, cat({{2}, le64(5004)}));
    EXPECT_EQ(lineOf(added, "player deck pos 2 "), "player deck pos 2 hero 5004");
    EXPECT_NE(lineOf(added, "player hero id 5004 ").find(" pos 2 "), std::string::npos);
    EXPECT_NE(lineOf(added, "player hero id 5003 ").find(" pos none "), std::string::npos);

    // One-key enhance for Torvik; the reply's levels (8, 0, 0, 0): the blade from 3 to 8, which
    // adds five steps of its attack growth (4) to Torvik.
    ASSERT_EQ(run.count(4, 10), 1);
    EXPECT_EQ(run.find(4, 10)->payload, le64(5002));
    EXPECT_EQ(lineOf(enhanced, "player equip id 7001 "),
              "player equip id 7001 base 40001 enhance 8 refine 0 owner 5002");
    EXPECT_EQ(lineOf(enhanced, "player equip id 7002 "), lineOf(atHome, "player equip id 7002 "));
    EXPECT_DOUBLE_EQ(valueOf(lineOf(enhanced, "player hero id 5002 "), "attack"),
                     valueOf(lineOf(added, "player hero id 5002 "), "attack") + 20);

    // All equipment on: the mail (slot 2) and the helm (slot 3), the best free pieces of Torvik's
    // empty slots; the reply moves them onto him, and his defence and HP rise.
    ASSERT_EQ(run.count(15, 8), 1);
    EXPECT_EQ(run.find(15, 8)->payload, cat({le64(5002), {2}, le64(7002), le64(7003)}));
    const std::string torvik = lineOf(allOn, "player hero id 5002 ");
    EXPECT_NE(torvik.find(" equip 7001,7002,7003,0 "), std::string::npos) << torvik;
    EXPECT_EQ(lineOf(allOn, "player equip id 7002 "), "player equip id 7002 base 40002 enhance 0 refine 0 owner 5002");
    EXPECT_EQ(lineOf(allOn, "player equip id 7003 "), "player equip id 7003 base 40003 enhance 0 refine 0 owner 5002");
    EXPECT_GT(valueOf(torvik, "defence"), valueOf(lineOf(enhanced, "player hero id 5002 "), "defence"));
    EXPECT_GT(valueOf(torvik, "hp"), valueOf(lineOf(enhanced, "player hero id 5002 "), "hp"));

    // Compose of Bram's family (30101) with its 20 souls: the reply's 64-bit id is the new hero,
    // level 1 off the deck, and the souls are used up (pile 20 - 20: no pile left).
    ASSERT_EQ(run.count(4, 8), 1);
    EXPECT_EQ(run.find(4, 8)->payload, (Bytes{0x95, 0x75}));
    const std::string bram = lineOf(composed, "player hero id 72623859790382856 ");
    EXPECT_EQ(bram.rfind("player hero id 72623859790382856 base 30101 level 1 evo 0 shengge 0 progress 0 "
                         "skills 1,1,1,1 pos none equip 0,0,0,0 ",
                         0),
              0u)
        << bram;
    EXPECT_EQ(lineOf(composed, "player soul "), "");
    EXPECT_EQ(lineOf(composed, "player interface "), "player interface 11");
    // Bram's bond with the Wanderer (defence +12 %) now holds for the captain; the rest of the
    // model stands as before.
    EXPECT_NEAR(valueOf(lineOf(composed, "player hero id 5001 "), "defence"),
                valueOf(lineOf(allOn, "player hero id 5001 "), "defence") * 1.12, 0.01);
    for (const char* prefix : {"player hero id 5002 ", "player hero id 5004 ", "player equip id 7001 ", "player item "})
        EXPECT_EQ(lineOf(composed, prefix), lineOf(allOn, prefix)) << prefix;
}

}  // namespace
