// The gold purchase on the sample gold table (costs 10, 10, 20, 20, ... 70, 70, 80 for buys 1 to
// 15; allowances 3 at VIP 0 up to 15 at VIP 12, the highest) and its success board.
#include <gtest/gtest.h>

#include "Data/doc/ActivityUIHooks.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Home/HomeBars.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Shop/Recharge/MoneyProductLayer.h"
#include "UI/Shop/Recharge/MoneySuccessLayer.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "engine/ui/text_widgets.h"
#include "dat_writer.h"
#include "recharge_fixture.h"

namespace shoprechargetest {
namespace {

// Records the activity progress a buy adds.
struct ProgressRecorder : ISevenDayUIData, ILimitUiData {
    // Pairs of type and amount in call order, so comparing the whole vector also catches a second
    // report for the same buy.
    std::vector<std::pair<int, int>> seven, limited;
    void setSevenDayUIItemInfo(int, int, int) override {}
    void setTypeStartDay(int, int) override {}
    void addSevenDayTypeProgress(int type, int amount) override { seven.emplace_back(type, amount); }
    void switchSevenDayFinshedByID(int, int, int) override {}
    void setBaseInfo(int, int, int) override {}
    void addLimitProgress(int kind, int amount) override { limited.emplace_back(kind, amount); }
};

// Lets a test describe a buyer in one call: open() writes the role, brings up the pop-up and fills
// it, and the label and button helpers then read that same pop-up. Progress that a press reports
// lands in progress_.
class GoldPurchase : public RechargeTest {
protected:
    void SetUp() override {
        RechargeTest::SetUp();
        // Must follow the base SetUp, which replaces the role with a blank one and would wipe the
        // level.
        role().wLevel = 40;
        // One recorder stands behind both interfaces, so a single object shows what a buy reports
        // to each activity.
        g_pSevenDayUIData = &progress_;
        g_pLimitUiData = &progress_;
    }
    void TearDown() override {
        // The recorder is a member and dies with the test, so the globals must let go of it first.
        g_pSevenDayUIData = nullptr;
        g_pLimitUiData = nullptr;
        RechargeTest::TearDown();
    }
    // The used count is single + 10 x ten, so single 3 and ten 1 mean 13 buys. Callers must check
    // the result for null before using the label and button helpers, which read the pop-up through
    // its global pointer.
    CMoneyProductLayer* open(int vip, int single, int ten, uint32_t diamonds) {
        role().wVipLevel = static_cast<uint16_t>(vip);
        role().byGoldBuySingle = static_cast<uint8_t>(single);
        role().byGoldBuyTen = static_cast<uint8_t>(ten);
        role().dwDiamond = diamonds;
        CMoneyProductLayer* layer = CMoneyProductLayer::ShareMoneyProductInstance();
        // The pop-up may still be open from the previous case, so it is filled again here from the
        // role just written.
        if (layer) layer->SetMoneyProductBoardInfo();
        return layer;
    }
    std::string label(const char* path) const { return text(_pMondeyProductLayer->getLayoutRoot(), path); }
    eng::ui::Widget* button(const char* path) const {
        return LoginLayouts::FindWidget(_pMondeyProductLayer->getLayoutRoot(), path);
    }

    ProgressRecorder progress_;
};

// Each price belongs to the next buy, used + 1, times the rate of 50. With 3 used, buy 4 costs 20
// x 50 = 1000; with 13 used, buy 14 costs 70 x 50 = 3500. The ten price sums ten rows: 2 x (10 +
// 20 + 30 + 40 + 50) = 300, times 50 = 15000.
TEST_F(GoldPurchase, BoardFromTheRoleAndTables) {
    const struct {
        int vip, single, ten;
        const char *gold, *cost, *count;
        int64_t tenCost;
        bool soldOut;
    } cases[] = {
        {1, 0, 0, "50000", "500", "0/4", 0, false},             // fewer than ten left: no ten price
        {7, 0, 0, "50000", "500", "0/10", 15000, false},        // rows 1 to 10 x 50
        {7, 3, 0, "50000", "1000", "3/10", 0, false},
        {12, 3, 1, "50000", "3500", "13/15", 0, false},         // a ten-buy counts ten buy numbers
        {12, 5, 1, "0", "0", "15/15", 0, true},                 // the highest allowance used
        {12, 9, 1, "0", "0", "19/15", 0, true},                 // past it after a late reset
        {1, 9, 1, "0", "0", "19/4", 0, true},
    };
    for (const auto& c : cases) {
        CMoneyProductLayer* layer = open(c.vip, c.single, c.ten, 2000);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(label(RechargeLayout::kMoneyGold), c.gold) << c.vip << "/" << c.single << "/" << c.ten;
        EXPECT_EQ(label(RechargeLayout::kMoneyCost), c.cost) << c.vip << "/" << c.single << "/" << c.ten;
        EXPECT_EQ(label(RechargeLayout::kMoneyCount), c.count) << c.vip << "/" << c.single << "/" << c.ten;
        // A ten price of 0 means that a ten-buy is not on offer, not that it is free: at 3/10
        // seven buys are left and the field is 0 while the board is not sold out.
        EXPECT_EQ(layer->Board().llTenCost, c.tenCost) << c.vip << "/" << c.single << "/" << c.ten;
        EXPECT_EQ(layer->Board().bSoldOut, c.soldOut) << c.vip << "/" << c.single << "/" << c.ten;
    }
    EXPECT_EQ(firstOverlays(), 1u) << "one pop-up however often it is asked for";
}

// The raw table answers 0 past its end, which would read as a free buy. GoldBuyCost holds on to
// the last row instead, so buys 16 and 40 cost the same 80 x 50 = 4000 as buy 15.
TEST_F(GoldPurchase, ABuyNumberPastTheCostRowsIsPricedAtTheLastRow) {
    const CMoneyProductData& table = GGameDataMgr->m_MoneyProductData;
    ASSERT_EQ(table.GetMoneyProductNum(), 15);
    EXPECT_EQ(table.GetCostDiamondNumByTimes(16), 0) << "the table's own answer for a missing row";
    EXPECT_EQ(GoldBuyCost(table, 15), 80 * 50);
    EXPECT_EQ(GoldBuyCost(table, 16), 80 * 50);
    EXPECT_EQ(GoldBuyCost(table, 40), 80 * 50);
    // A table whose allowance runs past its cost rows (5 buys, 2 rows) never offers a free buy.
    tablec::DatWriter w(3);
    // Both rows carry the allowance of 5, while the costs 10 and 20 cover just buys 1 and 2.
    w.ints({5, 10, 0}).endRow();
    w.ints({5, 20, 1}).endRow();
    static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
    bytes = w.bytes();
    CMoneyProductData shortTable;
    ASSERT_TRUE(shortTable.LoadContentFromMemory(bytes.data(), bytes.size(), "gold"));
    SGoldBuyer buyer;
    buyer.iLevel = 1;
    buyer.iVipLevel = 1;
    // Three used of five makes the next one buy 4, past the two cost rows. It takes the last cost,
    // 20 x 50 = 1000, and 999 diamonds fall one short, so the board is not sold out yet the single
    // buy is refused.
    buyer.iUsed = 3;
    buyer.dwDiamonds = 999;
    const SMoneyBoard board = ComputeMoneyBoard(buyer, shortTable, 1);
    EXPECT_FALSE(board.bSoldOut);
    EXPECT_EQ(board.llCost, 20 * 50);
    EXPECT_FALSE(board.bCanOne);
    EXPECT_TRUE(ComputeMoneyBoard(buyer, CMoneyProductData(), 1).bSoldOut) << "an empty table sells nothing";
}

TEST_F(GoldPurchase, ButtonsSendTipOrPrompt) {
    // The digit in kSends0 and kSends1 is the payload byte expected in the request: 0 for a single
    // buy, 1 for ten.
    enum Expect { kSends0, kSends1, kTip204, kTip205, kPrompt };
    // Diamonds sit on the boundary: buy 1 costs 500, so 500 sends and 499 prompts. Tip 205 appears
    // when the role's own VIP allowance is too small, as with 4 of 4 used or a ten-buy at 3 of 10;
    // tip 204 when the highest allowance of 15 is used up. The tip cases hold 99999 diamonds so
    // that a shortage cannot explain the result.
    const struct {
        int vip, single;
        uint32_t diamonds;
        bool ten;
        Expect expect;
    } cases[] = {
        {1, 0, 500, false, kSends0},   {1, 0, 499, false, kPrompt},  {1, 4, 99999, false, kTip205},
        {1, 4, 99999, true, kTip205},  {7, 0, 15000, true, kSends1}, {7, 0, 14999, true, kPrompt},
        {7, 3, 99999, true, kTip205},  {7, 3, 1000, false, kSends0}, {12, 15, 99999, false, kTip204},
        {12, 15, 99999, true, kTip204}, {12, 16, 99999, true, kTip204},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.vip) + "/" + std::to_string(c.single) + "/" +
                                 std::to_string(c.diamonds) + (c.ten ? " ten" : " once");
        ASSERT_NE(open(c.vip, c.single, 0, c.diamonds), nullptr);
        // Cleared after open() so that what is checked below comes from this press and not from an
        // earlier case.
        sent_.clear();
        console_.clear();
        progress_.seven.clear();
        press(button(c.ten ? RechargeLayout::kMoneyTen : RechargeLayout::kMoneyOnce));
        switch (c.expect) {
            case kSends0:
            case kSends1:
                ASSERT_EQ(sent_.size(), 1u) << what;
                EXPECT_EQ(sent_[0].type, 7);
                EXPECT_EQ(sent_[0].id, 11);
                EXPECT_EQ(sent_[0].payload, std::vector<uint8_t>{uint8_t(c.expect == kSends1 ? 1 : 0)}) << what;
                // No reply is fed in this test, so the progress is counted when the request goes
                // out: type 4 with an amount of 10 or 1.
                EXPECT_EQ(progress_.seven, (std::vector<std::pair<int, int>>{{4, c.ten ? 10 : 1}})) << what;
                break;
            case kTip204:
            case kTip205:
                EXPECT_TRUE(sent_.empty()) << what;
                EXPECT_TRUE(tipShown(c.expect == kTip204 ? 204 : 205)) << what;
                break;
            case kPrompt:
                EXPECT_TRUE(sent_.empty()) << what;
                EXPECT_NE(_pBuyDiamondTipsLayer, nullptr) << what;
                // Left open, this prompt would let a later prompt case pass without opening its
                // own.
                if (_pBuyDiamondTipsLayer) _pBuyDiamondTipsLayer->removeFromParentAndCleanup(true);
                break;
        }
    }
}

// Progress is reported at the moment of sending, so a press that cannot send must not report any,
// or a buy that never happened would count.
TEST_F(GoldPurchase, ConnectionDownSendsAndCountsNothing) {
    ASSERT_NE(open(7, 0, 0, 99999), nullptr);
    connected_ = false;
    press(button(RechargeLayout::kMoneyTen));
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(progress_.seven.empty());
    EXPECT_TRUE(progress_.limited.empty());
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    connected_ = true;
    press(button(RechargeLayout::kMoneyTen));
    // The list is not cleared between the two presses, so a single entry proves that the refused
    // one added nothing.
    EXPECT_EQ(progress_.limited, (std::vector<std::pair<int, int>>{{4, 10}}));
}

TEST_F(GoldPurchase, ReplyShowsTheBoardAndATapOutsideClosesItAndRefills) {
    ASSERT_NE(open(1, 0, 0, 2000), nullptr);
    press(button(RechargeLayout::kMoneyOnce));
    // 50000 gold, multiple 2, the server's counts: one single buy.
    reply(11, Bytes().u32(50000).u8(2).u8(1).u8(0).out);
    ASSERT_NE(_pMoneySuccessLayer, nullptr);
    EXPECT_EQ(_pMoneySuccessLayer->getParent(), _pMondeyProductLayer) << "a child of the open pop-up";
    // The reward animation has no registered factory here. The console line shows that it was
    // asked for and that its absence did not stop the success board.
    EXPECT_TRUE(consoleHas("Popup{CRewardAnimationLayer} is not available"));
    eng::ui::Widget* root = _pMoneySuccessLayer->getLayoutRoot();
    EXPECT_EQ(text(root, RechargeLayout::kSuccessGold), "50000");
    eng::ui::Widget* bonus = LoginLayouts::FindWidget(root, RechargeLayout::kSuccessBonusGroup);
    EXPECT_TRUE(bonus->isVisible());
    // The layout depends on the multiple: with a bonus the two groups are placed apart, and with
    // multiple 0 the gold group moves to (392, 640) by itself.
    EXPECT_EQ(bonus->getPosition(), eng::Vec2(392, 655));
    EXPECT_EQ(LoginLayouts::FindWidget(root, RechargeLayout::kSuccessGoldGroup)->getPosition(), eng::Vec2(426, 607));
    auto* atlas = dynamic_cast<eng::ui::LabelAtlas*>(LoginLayouts::FindWidget(root, RechargeLayout::kSuccessBonus));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getStringValue(), "2");
    EXPECT_EQ(atlas->getCharMapFile(), "json/texture/pic/sz/pic_shuzizuhe_002.png");
    EXPECT_EQ(label(RechargeLayout::kMoneyCount), "0/4") << "refilled only when the board closes";

    // Multiple 0: no bonus, the gold alone.
    _pMoneySuccessLayer->SetSuccessBoardInfo(30500, 0);
    EXPECT_FALSE(bonus->isVisible());
    EXPECT_EQ(LoginLayouts::FindWidget(root, RechargeLayout::kSuccessGoldGroup)->getPosition(), eng::Vec2(392, 640));

    // Drops the request from the buy above, so anything found later was sent by the taps.
    sent_.clear();
    tapAt(eng::Vec2(384, 640));  // inside the board's rectangle: it stays, and the buttons below get nothing
    frame(0.1f);
    ASSERT_NE(_pMoneySuccessLayer, nullptr);
    EXPECT_TRUE(sent_.empty());
    tapAt(eng::Vec2(384, 520));  // outside it, over the buy button
    frame(0.1f);
    EXPECT_EQ(_pMoneySuccessLayer, nullptr);
    EXPECT_TRUE(sent_.empty()) << "the board took the touch";
    // The single buy from the reply is now counted, and buy 2 still falls on a cost of 10, so the
    // price stays 10 x 50 = 500.
    EXPECT_EQ(label(RechargeLayout::kMoneyCount), "1/4");
    EXPECT_EQ(label(RechargeLayout::kMoneyCost), "500");
}

// The reply can arrive after the player has closed the pop-up. The handler must then still store
// the server's counts, without touching the closed pop-up or opening a success board that has no
// parent.
TEST_F(GoldPurchase, ALateReplyStoresTheCountsAndOpensNothing) {
    ASSERT_NE(open(7, 0, 0, 99999), nullptr);
    press(button(RechargeLayout::kMoneyOnce));
    press(button(RechargeLayout::kMoneyClose));
    frame(0.1f);
    ASSERT_EQ(_pMondeyProductLayer, nullptr);
    // The same pop-up is reachable through two globals, and closing it has to clear both.
    EXPECT_EQ(g_pMoneyProductLayer, nullptr);
    const size_t before = firstOverlays();
    reply(11, Bytes().u32(50000).u8(3).u8(1).u8(1).out);
    EXPECT_EQ(_pMoneySuccessLayer, nullptr);
    EXPECT_EQ(firstOverlays(), before);
    EXPECT_EQ(role().byGoldBuySingle, 1);
    EXPECT_EQ(role().byGoldBuyTen, 1);
    // The server's counts replace the local view: one single and one ten give 1 + 10 = 11,
    // although just one single buy was pressed.
    EXPECT_EQ(GoldBuysUsed(), 11);
}

TEST_F(GoldPurchase, OpensFromTheTopBarsGoldButtonAndTheDailyRefreshRefills) {
    role().wVipLevel = 1;
    RegisterHomeBars();  // the per-login release of the retained bar
    ShowMainTopLayer(scene_);
    ASSERT_NE(g_pMainTopLayer, nullptr);
    press(LoginLayouts::FindWidget(g_pMainTopLayer->getLayoutRoot(), TopLayout::kBuyGoldBtn));
    ASSERT_NE(_pMondeyProductLayer, nullptr);
    EXPECT_TRUE(consoleHas("{CMoneyProductLayer}: create now!"));
    EXPECT_EQ(label(RechargeLayout::kMoneyCount), "0/4");
    // Changing the role does not redraw an open pop-up; the label moves from 0/4 to 2/4 through
    // the refill call below.
    role().byGoldBuySingle = 2;
    ASSERT_EQ(g_pMoneyProductLayer, _pMondeyProductLayer);
    g_pMoneyProductLayer->SetMoneyProductBoardInfo();  // what the daily refresh calls
    EXPECT_EQ(label(RechargeLayout::kMoneyCount), "2/4");
    // The bar leaves the scene first; the clean-up then runs the release registered above, so the
    // retained bar does not reach the next test.
    HideMainTopLayer();
    Game::CleanOtherGlobalInfo();
}

}  // namespace
}  // namespace shoprechargetest
