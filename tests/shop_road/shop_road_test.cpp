// The shops road through the real host and the test server (scripts/roads/shops.txt on the shops
// scenario): the top bar's gold button, one buy and its success board; the diamond button, the
// month card and its result box; the VIP page's gift; the side bar's shop opens the tabbed shop on
// the grocery tab; a grocery offer is bought with its entry id; the paid refresh shows new offers;
// on the honour tab the row with 2 of 5 bought is bought at its maximum of 2, and the player dump
// shows the 30 honour left.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class ShopRoad : public dmtest::HostRoadTest {};

TEST_F(ShopRoad, GoldRechargeVipGiftTabbedShopRefreshAndHonourExchange) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("shops", "shops");
    expectNoFaultLines(run);
    // A dump lists the topmost widget first: within one dump the later rows and widgets come first.
    expectInOrder(run.console,
                  {// The gold purchase at level 40 and VIP 1, nothing used yet: the first buy's cost x 50.
                   "{CMoneyProductLayer}: create now", "name Cost | text 500\n", "name Gold | text 50000",
                   "name Count | text 0/4",
                   // One buy: the board with its multiple; a tap outside closes it and the count follows.
                   "{CMoneySuccessLayer}: create now", "name Multiple | text 2", "{CMoneySuccessLayer}: destroy now",
                   "name Count | text 1/4",
                   // The recharge list, the month card bought, the result box; the VIP page's gift.
                   "{CShopLayer}: create now", "name Label_Num | text 300", "VipPage/Bought | ImageView",
                   "{CShopLayer}: destroy now",
                   // The tabbed shop on the grocery tab: the gold after the buy, the diamonds.
                   "open the interface[38] CAllShopLayer", "name goumai01 | text 250", "name SecondAmount | text 2000",
                   "name FirstAmount | text 75000",
                   // The dialog of goods 1 (2 a buy, at most 1).
                   "name BulkMaxTotal | text 2",
                   // The refresh: goods 3 to 12, goods 3 (cost 15) first.
                   "name goumai01 | text 750", "name CountDown | text 00:59:5",
                   // The honour tab, row 101 at 2 of 2 in the dialog, then the honour left.
                   "name goumai01 | text 110", "name FirstAmount | text 250", "name BulkMaxTotal | text 4",
                   "name FirstAmount | text 30",
                   "player shop quiz 0 honour 30 prestige 300 war-merit 400 vip 1 charge-total 250 gold-buys 1 ten-buys 0",
                   "player bought row 101 count 4", "player grocery offer 0 id 3 bought 0"});
    // Goods 1 showed in the first dump and under its dialog; bought, its button went.
    size_t shown = 0;
    for (size_t at = run.console.find("name goumai01 | text 250\n"); at != std::string::npos;
         at = run.console.find("name goumai01 | text 250\n", at + 1))
        ++shown;
    EXPECT_EQ(shown, 2u);

    const std::pair<std::pair<int, int>, std::vector<uint8_t>> sent[] = {
        {{7, 11}, {0}},               // one gold buy
        {{7, 5}, {25, 0, 0, 0}},      // the month card's price, no channel
        {{7, 12}, {1, 0}},            // the VIP 1 gift
        {{7, 9}, {1, 0, 1, 0}},       // goods 1, one
        {{7, 10}, {}},                // the paid refresh
        {{7, 6}, {0x65, 0, 2, 0}},    // row 101, two
    };
    for (const auto& s : sent) {
        EXPECT_EQ(run.count(s.first.first, s.first.second), 1) << s.first.first << "," << s.first.second;
        const dmtest::RoadRequest* r = run.find(s.first.first, s.first.second);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->payload, s.second) << s.first.first << "," << s.first.second;
    }
}

}  // namespace
