// The equipment road through the real host and the test server (scripts/roads/equipment.txt on
// the equipment scenario): from the bag opened on the side bar, a row's enhance (15,4) and
// refine (15,3) pop-ups, the worn piece's detail with Change through the picker (15,5), Sell with
// the quality filter (15,2) and the money refresh, Decompose with its confirmation (15,7), the
// Make of a piece from its souls (15,6); then the item bag's uses (12,3) and (12,1). The test reads the requests the server received and the player dumps the road takes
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

// The requests of one kind, in the order the server received them.
std::vector<Bytes> payloads(const RoadRun& run, int type, int id) {
    std::vector<Bytes> out;
    for (const dmtest::RoadRequest& r : run.requests)
        if (r.type == type && r.id == id) out.push_back(r.payload);
    return out;
}

TEST_F(EquipRoad, TheBagAndItsPopupsChangeThePlayerModelThroughTheirReplies) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("equipment", "equipment");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console,
        {"open the interface[16] CHomePageLayer", "player dump begin", "{CEquipListLayer}: create now!",
         "open the interface[19] CEquipListLayer", "player dump begin", "player dump begin",
         "{EquipRefineLayer}: create now!", "player dump begin", "{EquipRefineLayer}: destroy now!",
         "{EquipInfoLayer}: create now!", "{CEquipSelectListLayer}: create now!",
         "{CEquipSelectListLayer}: destroy now!", "player dump begin", "{CEquipSaleSelectLayer}: create now!",
         "{CEquipSaleSelectLayer}: destroy now!", "player dump begin", "{CEquipFenJieSelectLayer}: create now!",
         "{CFenJieTipsLayer}: create now!", "{CDropItemFlyLayer}: create now!", "player dump begin",
         "{CEquipFenJieSelectLayer}: destroy now!", "{CDropItemFlyLayer}: create now!", "player dump begin",
         "open the interface[31] CItemListLayer", "player dump begin", "{CUseTipsLayer}: create now!",
         "{CUseTipsLayer}: destroy now!", "{CDropItemFlyLayer}: create now!", "player dump begin"}));
    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 10u) << run.console;
    const Dump &atHome = dumps[0], &enhanced = dumps[1], &autoAdded = dumps[2], &refined = dumps[3],
               &changed = dumps[4], &sold = dumps[5], &decomposed = dumps[6], &made = dumps[7], &drunk = dumps[8],
               &opened = dumps[9];

    // As the server gave it.
    EXPECT_EQ(lineOf(atHome, "player role ").rfind("player role level 30 gold 25000 diamond 320 tili 80 ", 0), 0u)
        << lineOf(atHome, "player role ");
    EXPECT_EQ(lineOf(atHome, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 3 refine 0 owner 5002");
    EXPECT_EQ(lineOf(atHome, "player equip id 7002 "), "player equip id 7002 base 40009 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player equip id 7003 "), "player equip id 7003 base 40002 enhance 2 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player equip id 7004 "), "player equip id 7004 base 40005 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(atHome, "player item id 8001 "), "player item id 8001 base 60201 pile 20");
    EXPECT_EQ(lineOf(atHome, "player item id 8002 "), "player item id 8002 base 60302 pile 1");
    EXPECT_EQ(lineOf(atHome, "player item id 8003 "), "player item id 8003 base 60301 pile 3");
    EXPECT_EQ(lineOf(atHome, "player soul "), "player soul kind 8 id 40009 pile 10");

    // The top row, Torvik's Reed Blade: Enhance sends flag 0 and the level rises by one at once;
    // Auto add sends flag 1 and the level rises to what 25,000 gold pays for at quality 2
    // (levels 5 to 22 cost 24,300; level 23 would cost 2,300 more).
    EXPECT_EQ(payloads(run, 15, 4), (std::vector<Bytes>{cat({{0}, le64(7001)}), cat({{1}, le64(7001)})}));
    EXPECT_EQ(lineOf(enhanced, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 4 refine 0 owner 5002");
    EXPECT_EQ(lineOf(autoAdded, "player equip id 7001 "),
              "player equip id 7001 base 40001 enhance 22 refine 0 owner 5002");

    // Refine: (15,3) with the piece; after the reply refine 1 and the level's 2 stones spent.
    EXPECT_EQ(payloads(run, 15, 3), (std::vector<Bytes>{le64(7001)}));
    EXPECT_EQ(lineOf(refined, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 22 refine 1 owner 5002");
    EXPECT_EQ(lineOf(refined, "player item id 8001 "), "player item id 8001 base 60201 pile 18");

    // The worn piece's picture, Change, the Ember Axe ticked and OK: a put-on (15,5) of slot 1
    // for Torvik; after the reply the axe is his and the blade free.
    EXPECT_EQ(payloads(run, 15, 5), (std::vector<Bytes>{cat({{1, 1}, le64(5002), le64(7004)})}));
    EXPECT_EQ(lineOf(changed, "player equip id 7004 "), "player equip id 7004 base 40005 enhance 0 refine 0 owner 5002");
    EXPECT_EQ(lineOf(changed, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 22 refine 1 owner 0");
    EXPECT_NE(lineOf(changed, "player hero id 5002 ").find(" equip 7004,0,0,0 "), std::string::npos)
        << lineOf(changed, "player hero id 5002 ");

    // Sell with the filter on quality 2: the two unworn quality-2 pieces in the order the filter
    // ticks them (the sale list's: the Reed Mail, then the Reed Blade); the reply removes them
    // and the money refresh sets the gold.
    const std::vector<Bytes> sales = payloads(run, 15, 2);
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0], cat({{2}, le64(7003), le64(7001)}));
    for (const char* gone : {"player equip id 7001 ", "player equip id 7003 "}) EXPECT_EQ(lineOf(sold, gone), "") << gone;
    EXPECT_EQ(lineOf(sold, "player role ").rfind("player role level 30 gold 25650 ", 0), 0u) << lineOf(sold, "player role ");
    for (const char* kept : {"player equip id 7002 ", "player equip id 7004 "})
        EXPECT_EQ(lineOf(sold, kept), lineOf(changed, kept)) << kept;

    // Decompose the first piece of the list (the Wooden Staff, the only one left unworn) and Yes:
    // the reply's records raise the refine stones by 4, bring two Sunstones as a new item and
    // skip the empty one.
    EXPECT_EQ(payloads(run, 15, 7), (std::vector<Bytes>{cat({{1}, le64(7002)})}));
    EXPECT_EQ(lineOf(decomposed, "player equip id 7002 "), "");
    EXPECT_EQ(lineOf(decomposed, "player item id 8001 "), "player item id 8001 base 60201 pile 22");
    EXPECT_EQ(lineOf(decomposed, "player item id 8101 "), "player item id 8101 base 60101 pile 2");
    EXPECT_EQ(lineOf(decomposed, "player item id 0 "), "");

    // The soul tab makes the Wooden Staff from its 10 souls: (15,6) with the base id; the reply's
    // 64-bit id is the new piece, unworn at levels 0, and the pile is spent.
    EXPECT_EQ(payloads(run, 15, 6), (std::vector<Bytes>{{0x49, 0x9c}}));
    EXPECT_EQ(lineOf(made, "player equip id 72623859790382857 "),
              "player equip id 72623859790382857 base 40009 enhance 0 refine 0 owner 0");
    EXPECT_EQ(lineOf(made, "player soul "), "");
    EXPECT_EQ(lineOf(made, "player interface "), "player interface 19");

    // The item bag: the draught (pile 1) used at once, (12,3) with count 1; stamina + 60 and the
    // item gone. The pouches' count pop-up at its maximum: (12,1) with count 3; the pile is gone
    // and the award fly-in opens.
    EXPECT_EQ(payloads(run, 12, 3), (std::vector<Bytes>{cat({le64(8002), {1}})}));
    EXPECT_EQ(lineOf(drunk, "player role ").rfind("player role level 30 gold 25650 diamond 320 tili 140 ", 0), 0u)
        << lineOf(drunk, "player role ");
    EXPECT_EQ(lineOf(drunk, "player item id 8002 "), "");
    EXPECT_EQ(lineOf(drunk, "player interface "), "player interface 31");
    EXPECT_EQ(payloads(run, 12, 1), (std::vector<Bytes>{cat({le64(8003), {3}})}));
    EXPECT_EQ(lineOf(opened, "player item id 8003 "), "");
    for (const char* kept : {"player item id 8001 ", "player item id 8101 ", "player equip id 7004 "})
        EXPECT_EQ(lineOf(opened, kept), lineOf(made, kept)) << kept;
}

}  // namespace
