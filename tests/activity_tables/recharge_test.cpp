// Recharge packs, VIP rows with their privilege text, VIP privileges and gold purchases.
#include "activity_support.h"

#include "Data/doc/RechargeData.h"
#include "Data/doc/TableSettings.h"

using namespace activitytest;

TEST_F(Data2Fixture, RechargePacksFirstChargeTagAndDiamonds) {
    tablec::DatWriter w(4);
    w.ints({1, 30, 300, 300}).endRow();   // monthly card
    w.ints({2, 98, 0, 980}).endRow();     // growth plan
    w.ints({3, 6, 10, 20}).endRow();
    w.ints({4, 12, 15, 15}).endRow();     // equal bonuses: never tagged
    w.ints({16, 1, 1, 5}).endRow();       // no flag bit: never tagged
    w.ints({-1, 1, 1, 5}).endRow();
    CShopRechargeData& table = mgr().m_ShopRechargeData;
    ASSERT_TRUE(Load(table, w));
    struct Case {
        int index;
        uint16_t flags;
        bool tag;
        int reward;
    };
    // The first-charge flag sits at the bit numbered by the pack id, so the pack at index 2 uses
    // bit 3. Clear, it is tagged and pays 20; set, it pays 10. Ids 16 and -1 have no bit in a
    // 16-bit field and pay the third column. Index 1 pays 980 even with all bits set, although its
    // third column is 0.
    const Case cases[] = {
        {2, 0, true, 20},      {2, 1u << 3, false, 10}, {3, 0, false, 15}, {4, 0, false, 1},
        {5, 0, false, 1},      {0, 0xFFFF, false, 300}, {1, 0xFFFF, false, 980},
    };
    for (const Case& c : cases) {
        player.firstCharge = c.flags;
        const SShopRechargeBaseData* pack = table.GetShopRechargeDataByIndex(c.index);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->getFeeTag(), c.tag) << c.index;
        EXPECT_EQ(pack->getRewardDiamond(), c.reward) << c.index;
    }
    player.firstCharge = 0;
    EXPECT_TRUE(table.GetFirshRechargeFlag());
    EXPECT_EQ(table.GetShopRechargeDataByIndex(2)->getBuyDiamond(), 3000);
    // An index past the end falls back to the first row, so callers have to check the index
    // themselves if they need to notice it.
    EXPECT_EQ(table.GetShopRechargeDataByIndex(99), table.GetShopRechargeDataByIndex(0));  // first row
    CShopRechargeData empty;
    EXPECT_EQ(empty.GetShopRechargeDataByIndex(0), nullptr);  // no first row to give
}

TEST_F(Data2Fixture, VipRowsSplitTheirTextAndScaleTheGiftPrice) {
    tablec::DatWriter w(17);
    // A semicolon separates lines and an asterisk the parts within one. The last twelve numbers
    // are four gifts of three fields, and the count of 2 before them keeps the first two.
    w.i32(1).i32(100).str("two*parts;one").i32(3).i32(2).ints({2, 201, 1, 2, 202, 2, 9, 9, 9, 9, 9, 9}).endRow();
    w.i32(2).i32(500).str("").i32(4).i32(9).repeatI32(1, 12).endRow();
    ASSERT_TRUE(Load(mgr().m_VipBaseData, w));
    const SVipBaseData* one = mgr().m_VipBaseData.GetVipBaseDataByVipLvl(1);
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->vPrivilegeLines.size(), 2u);
    EXPECT_EQ(one->vPrivilegeLines[0], (std::vector<std::string>{"two", "parts"}));
    EXPECT_EQ(one->vPrivilegeLines[1], (std::vector<std::string>{"one"}));
    // The file's price 3 is multiplied by the configured rate, read here from the same settings so
    // that the check follows a changed rate.
    EXPECT_EQ(one->iGiftPrice, 3 * TableSettings().iVipCostRate);
    EXPECT_EQ(one->aGift[1].iId, 202);
    EXPECT_EQ(one->aGift[2].iId, 0);  // past the gift count: dropped
    const SVipBaseData* two = mgr().m_VipBaseData.GetVipBaseDataByVipLvl(2);
    // The file says 9, but a row has room for four gifts, so the count is cut.
    EXPECT_EQ(two->iGiftCount, 4);  // at most four
    EXPECT_TRUE(two->vPrivilegeLines.empty());
    EXPECT_EQ(mgr().m_VipBaseData.GetVipBaseDataByVipLvl(0), nullptr);
    EXPECT_EQ(mgr().m_VipBaseData.GetVipBaseDataByVipLvl(3), nullptr);

    const std::string longText(5000, 'x');  // longer than any fixed scratch buffer
    EXPECT_EQ(CVipBaseData::SplitPrivilegeText(longText.c_str())[0][0].size(), 5000u);
    // Empty lines are dropped, leaving "a**b" as the one line.
    EXPECT_EQ(CVipBaseData::SplitPrivilegeText(";;a**b;").size(), 1u);
}

TEST_F(Data2Fixture, VipPrivilegesAndGoldPurchases) {
    tablec::DatWriter v(3);
    v.ints({0, 0, 60}).endRow();
    v.ints({0, 0, 45}).endRow();
    ASSERT_TRUE(Load(mgr().m_VipPrivilegeData, v));
    // Both rows hold the same leading zeros, so the level is the row's position counted from 0:
    // level 1 is the second row.
    EXPECT_EQ(mgr().m_VipPrivilegeData.GetVipPrivilegeDataByVipLvl(1)->iAuguryMinutes, 45);
    EXPECT_EQ(mgr().m_VipPrivilegeData.GetVipPrivilegeDataByVipLvl(2), nullptr);
    EXPECT_EQ(mgr().m_VipPrivilegeData.GetVipPrivilegeDataByVipLvl(-1), nullptr);

    tablec::DatWriter m(3);
    m.ints({5, 10, 0}).endRow();
    m.ints({8, 20, 1}).endRow();
    m.ints({9, 40, 1}).endRow();  // a later row for VIP 1 overwrites
    ASSERT_TRUE(Load(mgr().m_MoneyProductData, m));
    const CMoneyProductData& gold = mgr().m_MoneyProductData;
    EXPECT_EQ(gold.GetTotalTimesByVipLvl(0), 5);
    EXPECT_EQ(gold.GetTotalTimesByVipLvl(1), 9);
    EXPECT_EQ(gold.GetTotalTimesByVipLvl(2), 0);
    // The cost goes by row position counted from 1 and ignores the VIP column: the third purchase
    // costs 40, from the third row. Numbers outside 1 to 3 cost 0.
    const int costs[][2] = {{0, 0}, {1, 10}, {3, 40}, {4, 0}, {-1, 0}};
    for (const auto& c : costs) EXPECT_EQ(gold.GetCostDiamondNumByTimes(c[0]), c[1]) << c[0];
}
