// The equipment road through the real host and the test server (scripts/roads/equipment.txt on
// the equipment scenario): the bag from the side bar, and the Make of a piece from its souls
// (15,6). The test reads the requests the server received and the player dumps the road takes
// after each reply.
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

class EquipRoad : public dmtest::HostRoadTest {};

TEST_F(EquipRoad, TheBagAndItsPopupsChangeThePlayerModelThroughTheirReplies) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("equipment", "equipment");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "player dump begin", "{CEquipListLayer}: create now!",
                      "open the interface[19] CEquipListLayer", "{CDropItemFlyLayer}: create now!",
                      "player dump begin"}));
    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 2u) << run.console;
    const Dump &atHome = dumps[0], &made = dumps[1];

    // As the server gave it.
    EXPECT_EQ(lineOf(atHome, "player role ").rfind("player role level 30 gold 25000 diamond 320 tili 80 ", 0), 0u)
        << lineOf(atHome, "player role ");
    EXPECT_EQ(lineOf(atHome, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 3 refine 0 owner 5002");
    EXPECT_EQ(lineOf(atHome, "player equip id 7002 "), "player equip id 7002 base 40009 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player equip id 7003 "), "player equip id 7003 base 40002 enhance 2 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player equip id 7004 "), "player equip id 7004 base 40005 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player item id 8001 "), "player item id 8001 base 60201 pile 20");
    EXPECT_EQ(lineOf(atHome, "player soul "), "player soul kind 8 id 40009 pile 10");

    // The bag's soul tab makes the Wooden Staff from its 10 souls: (15,6) with the base id; the
    // reply's 64-bit id is the new piece, unworn at levels 0, and the pile is spent.
    ASSERT_EQ(run.count(15, 6), 1);
    EXPECT_EQ(run.find(15, 6)->payload, (Bytes{0x49, 0x9c}));
    EXPECT_EQ(lineOf(made, "player equip id 72623859790382857 "),
              "player equip id 72623859790382857 base 40009 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(made, "player soul "), "");
    EXPECT_EQ(lineOf(made, "player interface "), "player interface 19");
}

}  // namespace
