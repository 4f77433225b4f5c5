// The shops road through the real host and the test server (scripts/roads/shops.txt on the shops
// scenario): the side bar's shop opens the tabbed shop on the grocery tab; a grocery offer is
// bought with its entry id; the paid refresh shows new offers; on the honour tab the row with 2 of
// 5 bought is bought at its maximum of 2, and the player dump shows the 30 honour left.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class ShopRoad : public dmtest::HostRoadTest {};

TEST_F(ShopRoad, TheTabbedShopBuysAnOfferRefreshesAndExchangesHonour) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("shops", "shops");
    expectNoFaultLines(run);
    // A dump lists the topmost widget first: within one dump the later rows and widgets come first.
    expectInOrder(run.console,
                  {"open the interface[38] CAllShopLayer", "name goumai01 | text 250", "name FirstAmount | text 25000",
                   // The dialog of goods 1 (2 a buy, at most 1).
                   "name BulkMaxTotal | text 2",
                   // The refresh: goods 3 to 12, goods 3 (cost 15) first.
                   "name goumai01 | text 750", "name CountDown | text 00:59:5",
                   // The honour tab, row 101 at 2 of 2 in the dialog, then the honour left.
                   "name goumai01 | text 110", "name FirstAmount | text 250", "name BulkMaxTotal | text 4",
                   "name FirstAmount | text 30",
                   "player shop quiz 0 honour 30 prestige 300 war-merit 400 vip 1 charge-total 100",
                   "player bought row 101 count 4", "player grocery offer 0 id 3 bought 0"});
    // Goods 1 showed in the first dump and under its dialog; bought, its button went.
    size_t shown = 0;
    for (size_t at = run.console.find("name goumai01 | text 250\n"); at != std::string::npos;
         at = run.console.find("name goumai01 | text 250\n", at + 1))
        ++shown;
    EXPECT_EQ(shown, 2u);

    ASSERT_EQ(run.count(7, 9), 1);
    EXPECT_EQ(run.find(7, 9)->payload, (std::vector<uint8_t>{1, 0, 1, 0})) << "goods 1, one";
    ASSERT_EQ(run.count(7, 10), 1);
    EXPECT_TRUE(run.find(7, 10)->payload.empty());
    ASSERT_EQ(run.count(7, 6), 1);
    EXPECT_EQ(run.find(7, 6)->payload, (std::vector<uint8_t>{0x65, 0, 2, 0})) << "row 101, two";
}

}  // namespace
