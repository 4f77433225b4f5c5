// The equipment road through the real host and the test server (scripts/roads/equipment.txt on
// the equipment scenario): the bag from the side bar; Sell with the quality filter (15,2) and
// the money refresh; Decompose with its confirmation (15,7); the Make of a piece from its souls
// (15,6). The test reads the requests the server received and the player dumps the road takes
// after each reply.
#include <initializer_list>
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

Bytes le64(uint64_t v) {
    Bytes out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class EquipRoad : public dmtest::HostRoadTest {};

TEST_F(EquipRoad, TheBagAndItsPopupsChangeThePlayerModelThroughTheirReplies) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("equipment", "equipment");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "player dump begin", "{CEquipListLayer}: create now!",
                      "open the interface[19] CEquipListLayer", "{CEquipSaleSelectLayer}: create now!",
                      "{CEquipSaleSelectLayer}: destroy now!", "player dump begin", "{CEquipFenJieSelectLayer}: create now!",
                      "{CFenJieTipsLayer}: create now!", "{CDropItemFlyLayer}: create now!", "player dump begin",
                      "{CEquipFenJieSelectLayer}: destroy now!", "{CDropItemFlyLayer}: create now!",
                      "player dump begin"}));
    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 4u) << run.console;
    const Dump &atHome = dumps[0], &sold = dumps[1], &decomposed = dumps[2], &made = dumps[3];

    // As the server gave it.
    EXPECT_EQ(lineOf(atHome, "player role ").rfind("player role level 30 gold 25000 diamond 320 tili 80 ", 0), 0u)
        << lineOf(atHome, "player role ");
    EXPECT_EQ(lineOf(atHome, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 3 refine 0 owner 5002");
    EXPECT_EQ(lineOf(atHome, "player equip id 7002 "), "player equip id 7002 base 40009 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player equip id 7003 "), "player equip id 7003 base 40002 enhance 2 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player equip id 7004 "), "player equip id 7004 base 40005 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player item id 8001 "), "player item id 8001 base 60201 pile 20");
    EXPECT_EQ(lineOf(atHome, "player soul "), "player soul kind 8 id 40009 pile 10");

    // Sell with the filter on quality 2: only the unworn Reed Mail is ticked and sent (the worn
    // Reed Blade is not offered); the reply removes it and the money refresh sets the gold.
    ASSERT_EQ(run.count(15, 2), 1);
    EXPECT_EQ(run.find(15, 2)->payload, cat({{1}, le64(7003)}));
    EXPECT_EQ(lineOf(sold, "player equip id 7003 "), "");
    EXPECT_EQ(lineOf(sold, "player role ").rfind("player role level 30 gold 25650 ", 0), 0u) << lineOf(sold, "player role ");
    for (const char* kept : {"player equip id 7001 ", "player equip id 7002 ", "player equip id 7004 "})
        EXPECT_EQ(lineOf(sold, kept), lineOf(atHome, kept)) << kept;

    // Decompose the first piece of the list (the quality-4 Ember Axe) and Yes: the reply's
    // records raise the refine stones by 4, bring two Sunstones as a new item, and skip the
    // empty one.
    ASSERT_EQ(run.count(15, 7), 1);
    EXPECT_EQ(run.find(15, 7)->payload, cat({{1}, le64(7004)}));
    EXPECT_EQ(lineOf(decomposed, "player equip id 7004 "), "");
    EXPECT_EQ(lineOf(decomposed, "player item id 8001 "), "player item id 8001 base 60201 pile 24");
    EXPECT_EQ(lineOf(decomposed, "player item id 8101 "), "player item id 8101 base 60101 pile 2");
    EXPECT_EQ(lineOf(decomposed, "player item id 0 "), "");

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
