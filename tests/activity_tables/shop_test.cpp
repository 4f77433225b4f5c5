// Score shops (kinds by id range, limits, bought counts) and the grocery offer list.
#include "activity_support.h"

#include "Data/doc/GroceryShopData.h"
#include "Data/doc/ScoreShopData.h"

using namespace activitytest;

// SetShopKind picks one id range of the shared table, and the count and the row lookups then
// answer for that range alone.
TEST_F(Data2Fixture, ScoreShopKindsLimitsAndTheLoginRelease) {
    tablec::DatWriter w(6);
    // The last column is the buy limit, 0 for row 2 and 2 for the others. Ids 0 and -5 fall in
    // none of the four score shops' ranges, so they must not raise those counts.
    for (int id : {1, 2, 100, 200, 201, 300, 0, -5}) w.ints({id, 2, id + 1000, 1, 50, id == 2 ? 0 : 2}).endRow();
    CSpkScoreShopData& shop = mgr().m_PkScoreShopData;
    ASSERT_TRUE(Load(shop, w));
    struct Case {
        int kind, num, firstId;
    };
    // A firstId of -1 means no row is expected, as for the unknown kind 7. The grocery kind
    // reports ten entries whatever this table holds.
    const Case cases[] = {{SHOP_PK_SCORE, 2, 1}, {SHOP_COMPETITION, 1, 100}, {SHOP_PRESTIGE, 2, 200},
                          {SHOP_WAR_MERIT, 1, 300}, {SHOP_GROCERY, 10, 0}, {7, 0, -1}};
    for (const Case& c : cases) {
        shop.SetShopKind(c.kind);
        EXPECT_EQ(mgr().ShopKind, c.kind);
        EXPECT_EQ(shop.GetDataNum(), c.num) << c.kind;
        // Despite its name the lookup takes a position within the chosen shop: position 0 of the
        // prestige shop is row 200.
        const SPkScoreShopData* row = shop.GetPkShopDataByID(0);
        if (c.firstId < 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->iId, c.firstId) << c.kind;
        }
    }
    // The loop ended on kind 7, which has no rows, so a real shop must be chosen before positions
    // mean anything.
    shop.SetShopKind(SHOP_PK_SCORE);
    EXPECT_EQ(shop.GetPkShopDataByID(-1), nullptr);
    // Counts are set by row id, while IsShopCanBuy asks by position: ids 1 and 2 are positions 0
    // and 1 here.
    shop.setPkShopBuyTime(1, 2);
    shop.setPkShopBuyTime(2, 1000);
    shop.setPkShopBuyTime(999, 1);  // no such row
    EXPECT_FALSE(shop.IsShopCanBuy(0));  // 2 of 2
    EXPECT_TRUE(shop.IsShopCanBuy(1));   // limit 0: always
    EXPECT_FALSE(shop.IsShopCanBuy(5));
    shop.ReleaseLoginData();  // the next login's item list must not add to this role's counts
    EXPECT_TRUE(shop.IsShopCanBuy(0));
}

namespace {

class Grocery : public ::testing::Test {
protected:
    void SetUp() override {
        shop = CGroceryShopData::ShareData();
        // The shop is one shared instance, so a record from an earlier test would survive without
        // this release.
        shop->ReleaseLoginData();
        tablec::DatWriter w(8);
        // The fifth value is the award id and the seventh the money type, which the offer test
        // reads back as 601 and 4.
        w.ints({11, 0, 0, 2, 501, 3, 4, 10}).endRow();
        w.ints({12, 0, 0, 3, 601, 1, 1, 20}).endRow();
        ASSERT_TRUE(Load(*shop, w));
    }
    void TearDown() override { shop->ReleaseLoginData(); }
    CGroceryShopData* shop = nullptr;
};

}  // namespace

TEST_F(Grocery, BeforeTheFirstRecordEverythingIsEmpty) {
    EXPECT_EQ(shop->getGroceryShopCountDown(), 0u);
    // The countdown is unsigned: a step below zero would wrap to a huge number of seconds.
    shop->subGroceryShopCountDown();
    EXPECT_EQ(shop->getGroceryShopCountDown(), 0u);
    EXPECT_EQ(shop->getFreshTime(), 0);
    for (int k : {0, 9}) {
        EXPECT_EQ(shop->getGroceryShopDataByRecvIndex(k), nullptr);
        EXPECT_EQ(shop->getGroceryBuyTime(k), 0);
        EXPECT_EQ(shop->getMoneyType(k), 0);
        shop->addGroceryBuyTime(k);
    }
    EXPECT_FALSE(shop->hasRecvData());
}

TEST_F(Grocery, CountdownOffersAndIndicesFromTheServer) {
    GameNet::strGerceryRecvInfo r{};
    r.cFreshTime = 3;
    r.dwCountDown = 2;
    r.aOffer[0] = {11, 0};
    // 254 leaves room for one more purchase. The second one below must stay at 255, where a byte
    // would wrap to 0.
    r.aOffer[1] = {12, 254};
    r.aOffer[2] = {99, 0};  // no such row
    shop->setRecvGroceryData(r);
    EXPECT_EQ(shop->getFreshTime(), 3);
    // From 2 seconds: 1, then 0, then still 0.
    for (unsigned expected : {1u, 0u, 0u}) {
        shop->subGroceryShopCountDown();
        EXPECT_EQ(shop->getGroceryShopCountDown(), expected);
    }
    EXPECT_EQ(shop->getMoneyType(0), 4);
    EXPECT_EQ(shop->getGroceryShopDataByRecvIndex(1)->iAwardId, 601);
    EXPECT_EQ(shop->getGroceryShopDataByRecvIndex(2), nullptr);
    shop->addGroceryBuyTime(1);
    shop->addGroceryBuyTime(1);
    EXPECT_EQ(shop->getGroceryBuyTime(1), 255);  // clamps
    for (int k : {-1, 10, 1000}) {  // out of range: logged, empty answers
        EXPECT_EQ(shop->getGroceryShopDataByRecvIndex(k), nullptr);
        EXPECT_EQ(shop->getGroceryBuyTime(k), 0);
        shop->addGroceryBuyTime(k);
    }
    // One byte less than the 36 a whole record takes.
    const uint8_t shortRecord[35] = {};
    EXPECT_FALSE(shop->setRecvGroceryData(shortRecord, sizeof shortRecord));
    EXPECT_EQ(shop->getFreshTime(), 3);  // the refused record changed nothing
}
