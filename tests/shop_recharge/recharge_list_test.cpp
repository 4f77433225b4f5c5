// The recharge list and its header on the sample tables (recharge rows: monthly card 25, growth
// plan 98, packs of kind 3 to 8 priced 6 to 648; VIP charges 60, 300, 1000, ... 800000 for levels
// 1 to 12) and the payment result box.
#include <gtest/gtest.h>

#include <memory>

#include "Data/doc/GameDataManager.h"
#include "Engine/GameLayer.h"
#include "UI/Home/HomeBars.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Shop/Recharge/MoneyProductLayer.h"
#include "UI/Shop/Recharge/PayTipLayer.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "UI/Shop/Recharge/ShopItemLayer.h"
#include "UI/Shop/Recharge/ShopLayer.h"
#include "dat_writer.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/image_view.h"
#include "recharge_fixture.h"

namespace shoprechargetest {
namespace {

// Row numbers in the recharge table, not cell numbers: the list shows the rows in reverse cell
// order, as tapBuy() works out.
constexpr int kCardRow = 0, kGrowRow = 1, kPackRow = 2;  // pack: kind 3, price 6, bonus 0 / first 60

// Works on the one open shop pop-up. open() brings it up, the text and widget helpers find it
// through ShopLayerInstance(), so they need it open, and tapBuy() turns a table row into a touch
// on its buy picture.
class RechargeList : public RechargeTest {
protected:
    CShopLayer* open() {
        CShopLayer* shop = OpenShopLayer(nullptr, false);
        // Runs one frame so that the new pop-up has been through an update before a test looks at
        // its cells.
        frame(0.01f);
        return shop;
    }
    eng::ui::Widget* shopWidget(const char* path) const {
        return LoginLayouts::FindWidget(ShopLayerInstance()->getLayoutRoot(), path);
    }
    std::string shopText(const char* path) const { return text(ShopLayerInstance()->getLayoutRoot(), path); }
    static std::string picture(eng::ui::Widget* w) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(w);
        return image ? image->getTextureFile() : "<none>";
    }
    // Gives null both when the table holds no cell for the index and when the cell has no item
    // under the tag, so callers must check it.
    static CShopItemLayer* cellItem(CShopLayer* shop, unsigned idx) {
        eng::TableViewCell* cell = shop->Table()->cellAtIndex(idx);
        return cell ? dynamic_cast<CShopItemLayer*>(cell->getChildByTag(CShopLayer::kItemTag)) : nullptr;
    }
    // Taps the buy picture of the cell showing recharge row `row`.
    void tapBuy(CShopLayer* shop, int row) {
        // Cells count the other way round from rows: in a table of eight rows, row 2 would be cell
        // 8 - 2 - 1 = 5.
        const unsigned idx = static_cast<unsigned>(GGameDataMgr->m_ShopRechargeData.GetShopRechargeNum() - row - 1);
        // Brings the cell into view first, as cellAtIndex() can find nothing for a cell that is
        // not on show.
        shop->Table()->triggerViewIdx(static_cast<int>(idx));
        CShopItemLayer* item = cellItem(shop, idx);
        ASSERT_NE(item, nullptr) << row;
        press(item->BuyPicture());
    }
};

// Progress is measured against the next level's charge. At VIP 1 with 100 the next level needs
// 300, so 200 are missing and the bar shows 33, the fraction of 33.3 being dropped. From the
// highest level on, the view is fixed at 800000/800000 whatever the total: 900000 is capped and 0
// is filled up.
TEST_F(RechargeList, HeaderShowsTheVipChargeTotalTowardsTheNextLevel) {
    const struct {
        int vip;
        uint32_t total;
        bool nextShown;
        const char *progress, *needed;
        float bar;
    } cases[] = {
        {0, 30, true, "30/60", "30", 50},
        {1, 100, true, "100/300", "200", 33},
        {9, 150000, true, "150000/200000", "50000", 75},
        {12, 900000, false, "800000/800000", nullptr, 100},  // the highest level
        {13, 0, false, "800000/800000", nullptr, 100},       // above the table: the top view
    };
    CShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    for (const auto& c : cases) {
        role().wVipLevel = static_cast<uint16_t>(c.vip);
        role().dwVipChargeTotal = c.total;
        // The header does not follow the role by itself; it reads level and total anew on this
        // call.
        shop->SetCurVipLvlInfo();
        EXPECT_EQ(shopWidget(RechargeLayout::kShopNextGroup)->isShown(), c.nextShown) << c.vip;
        EXPECT_EQ(shopText(RechargeLayout::kShopProgress), c.progress) << c.vip;
        // The top view hides the group for the next level, so those cases carry no needed amount
        // to compare.
        if (c.needed) {
            EXPECT_EQ(shopText(RechargeLayout::kShopNeeded), c.needed) << c.vip;
        }
        EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(shopWidget(RechargeLayout::kShopBar))->getPercent(), c.bar) << c.vip;
    }
    // Steps down from the level 13 of the last case, so the group hidden there has to come back.
    // The next level, 10, takes two digit pictures, 1 and 0.
    role().wVipLevel = 9;
    shop->SetCurVipLvlInfo();
    EXPECT_EQ(picture(shopWidget(RechargeLayout::kShopDigitFirst)), "json/texture/pic/sz/pic_shuzi8_009.png");
    EXPECT_EQ(picture(shopWidget(RechargeLayout::kShopNextFirst)), "json/texture/pic/sz/pic_baojihuang_001.png");
    EXPECT_EQ(picture(shopWidget(RechargeLayout::kShopNextSecond)), "json/texture/pic/sz/pic_baojihuang_000.png");
}

// A required charge of 0 would make the percentage a division by zero. The header has to treat it
// as reached and show 100.
TEST_F(RechargeList, ANextLevelNeedingNothingShowsAFullBar) {
    tablec::DatWriter w(17);
    // Each row fills the 17 columns the writer was made for: two integers, one text and fourteen
    // integers.
    for (int level : {1, 2}) w.ints({level, 0}).str("a").ints({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).endRow();
    static std::vector<uint8_t> bytes;
    bytes = w.bytes();
    // A whole manager is swapped in with just its VIP table loaded, so the other tables are empty
    // while the pop-up opens.
    auto tables = std::make_unique<CGameDataManager>();
    ASSERT_TRUE(tables->m_VipBaseData.LoadContentFromMemory(bytes.data(), bytes.size(), "vip"));
    GGameDataMgr = tables.get();
    CShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->SetCurVipLvlInfo();
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(shopWidget(RechargeLayout::kShopBar))->getPercent(), 100);
    EXPECT_EQ(shopText(RechargeLayout::kShopProgress), "0/0");
    // The pop-up has to go while this manager is still in place; the local one is destroyed when
    // the test ends, so the global is then pointed back at the fixture's tables.
    shop->removeFromParentAndCleanup(true);
    GGameDataMgr = tables_.get();
}

// One item is drawn again for each case, so a case also checks that InitLayerInfo() undoes what
// the last one showed or hid. The card turns from btn_goumai_012 to btn_goumai_010 between 5 and 2
// days left, and the growth plan shows btn_goumai_012 once it is bought.
TEST_F(RechargeList, RowsByKind) {
    const struct {
        int row, cardDays;
        bool growBought;
        const char* buyPicture;
        bool textsShown, cornerShown, cardPicShown;
        const char *text1, *text2;
    } cases[] = {
        {kCardRow, 5, false, "json/texture/btn/btn_goumai_012.png", true, false, true, "Days left:", "5"},
        {kCardRow, 2, false, "json/texture/btn/btn_goumai_010.png", true, false, true, "Days left:", "2"},
        {kCardRow, 0, false, "json/texture/btn/btn_goumai_010.png", true, false, true, "Every day:", nullptr},
        {kGrowRow, 0, false, "json/texture/btn/btn_goumai_010.png", false, true, true, nullptr, nullptr},
        {kGrowRow, 0, true, "json/texture/btn/btn_goumai_012.png", false, true, true, nullptr, nullptr},
        {kPackRow, 0, false, "json/texture/btn/btn_goumai_001.png", false, true, false, nullptr, nullptr},
    };
    // Created on its own, without a shop or a table around it: drawing a row needs the role and
    // the recharge table but no list.
    CShopItemLayer* item = CShopItemLayer::create();
    ASSERT_NE(item, nullptr);
    eng::ui::Widget* root = item->getLayoutRoot();
    for (const auto& c : cases) {
        role().byMonthCardDays = static_cast<uint8_t>(c.cardDays);
        Data::g_player.SetGameFlag(Data::EGF_GROW_UP_BOUGHT, c.growBought);
        item->InitLayerInfo(c.row);
        EXPECT_EQ(picture(item->BuyPicture()), c.buyPicture) << c.row << "/" << c.cardDays;
        EXPECT_EQ(LoginLayouts::FindWidget(root, RechargeLayout::kItemText1)->isShown(), c.textsShown) << c.row;
        EXPECT_EQ(LoginLayouts::FindWidget(root, RechargeLayout::kItemCorner)->isShown(), c.cornerShown) << c.row;
        EXPECT_EQ(LoginLayouts::FindWidget(root, RechargeLayout::kItemCardPic)->isShown(), c.cardPicShown) << c.row;
        if (c.text1) {
            EXPECT_EQ(text(root, RechargeLayout::kItemText1), c.text1) << c.row << "/" << c.cardDays;
        }
        if (c.text2) {
            EXPECT_EQ(text(root, RechargeLayout::kItemText2), c.text2) << c.row << "/" << c.cardDays;
        }
    }
    Data::g_player.SetGameFlag(Data::EGF_GROW_UP_BOUGHT, false);
    item->InitLayerInfo(kPackRow);
    EXPECT_EQ(text(root, RechargeLayout::kItemPrice), "6 yuan");
    EXPECT_EQ(text(root, RechargeLayout::kItemBought), "3000");
    EXPECT_EQ(text(root, RechargeLayout::kItemReward), "60") << "the first-charge bonus while its bit is clear";
    EXPECT_EQ(picture(LoginLayouts::FindWidget(root, RechargeLayout::kItemCorner)), "json/texture/pic/pic_vip_004.png");
    // The bit number is the pack's kind, so kind 3 is marked by 1 << 3 = 8. Once it is set, the
    // reward falls from the first-charge 60 to the regular 0 and the corner picture goes away.
    role().wFeeRewardTag = 1 << 3;
    item->InitLayerInfo(kPackRow);
    EXPECT_EQ(text(root, RechargeLayout::kItemReward), "0");
    EXPECT_FALSE(LoginLayouts::FindWidget(root, RechargeLayout::kItemCorner)->isShown());
    item->InitLayerInfo(99);  // past the table: the row stays as it was
    // An index beyond the table must leave the stored row alone, as later actions on the item rely
    // on it.
    EXPECT_EQ(item->RowIndex(), kPackRow);
}

// The highest cell index lies at the top of the list, so row 0 must be found in cell rows - 1. A
// change to this mapping has to be made in tapBuy() as well.
TEST_F(RechargeList, TheTopCellShowsTheFirstRow) {
    CShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    const int rows = GGameDataMgr->m_ShopRechargeData.GetShopRechargeNum();
    ASSERT_EQ(shop->numberOfCellsInTableView(shop->Table()), static_cast<unsigned>(rows));
    shop->Table()->triggerViewIdx(rows - 1);
    CShopItemLayer* top = cellItem(shop, static_cast<unsigned>(rows - 1));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->RowIndex(), 0);
    EXPECT_EQ(shop->Table()->getPosition(), eng::Vec2(0, 173));
}

TEST_F(RechargeList, PurchaseStartsByPlatformOncePerSecond) {
    CShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // Purchases are limited by whole seconds of the clock, not by time elapsed: 1000.2 and 1000.9
    // share second 1000, while 1001.05 is a new one just 0.15 later.
    now_ = 1000.2;
    // Press feedback: the buy picture grows while the finger is on it.
    const unsigned packCell = static_cast<unsigned>(GGameDataMgr->m_ShopRechargeData.GetShopRechargeNum() - kPackRow - 1);
    shop->Table()->triggerViewIdx(static_cast<int>(packCell));
    eng::ui::ImageView* buy = cellItem(shop, packCell)->BuyPicture();
    const eng::Vec2 at = buy->convertToWorldSpace(eng::Vec2(buy->getSize().width / 2, buy->getSize().height / 2));
    // Begin and end are sent apart, since a plain tap would be over before the enlarged picture
    // could be seen.
    director()->getTouchDispatcher()->touchBegan(0, at);
    EXPECT_FLOAT_EQ(buy->getScaleX(), 1.1f);
    director()->getTouchDispatcher()->touchEnded(0, at);
    EXPECT_FLOAT_EQ(buy->getScaleX(), 1.0f);
    // The purchase starts when the finger lifts, so the press feedback check has already made the
    // first request.
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 7);
    EXPECT_EQ(sent_[0].id, 5);
    // The payload is the price as four bytes, low byte first: 6 for this pack and 30 for the next
    // one.
    EXPECT_EQ(sent_[0].payload, (std::vector<uint8_t>{6, 0, 0, 0}));
    // The cell is remembered so that the reply can redraw it; it is a cell index, not a row.
    EXPECT_EQ(shop->LastBoughtCell(), GGameDataMgr->m_ShopRechargeData.GetShopRechargeNum() - kPackRow - 1);
    now_ = 1000.9;  // the same second
    tapBuy(shop, kPackRow + 1);
    EXPECT_EQ(sent_.size(), 1u);
    now_ = 1001.05;  // the next one
    tapBuy(shop, kPackRow + 1);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].payload, (std::vector<uint8_t>{30, 0, 0, 0}));

    // With a channel the SDK is paid: price, diamonds bought + reward, the row.
    Config::g_iPlatfromID = 13;
    now_ = 1003.0;
    console_.clear();
    tapBuy(shop, kPackRow);
    // The count stays at 2: with a platform set, the purchase goes to the SDK and no request is
    // sent to the server.
    EXPECT_EQ(sent_.size(), 2u);
    EXPECT_TRUE(consoleHas("CNY:6, stone:3060")) << "3000 bought + the first-charge 60";
    // The platform is a process-wide setting that RechargeTest's own SetUp does not reset, so it
    // is put back for the tests that follow.
    Config::g_iPlatfromID = 0;
}

// BtnBuy() returns whether a purchase was started. The refusals are called on a bare item, so no
// cell or touch takes part.
TEST_F(RechargeList, PurchaseRefusals) {
    CShopItemLayer* item = CShopItemLayer::create();
    ASSERT_NE(item, nullptr);
    g_iOpenPay = 0;
    EXPECT_FALSE(item->BtnBuy(kPackRow));
    EXPECT_TRUE(tipShown(254));
    g_iOpenPay = 1;
    // Four days left is the lowest value refused here and three is accepted, which fixes the
    // boundary of the renewal rule.
    role().byMonthCardDays = 4;
    EXPECT_FALSE(item->BtnBuy(kCardRow));
    EXPECT_TRUE(tipShown(84));
    role().byMonthCardDays = 3;
    EXPECT_TRUE(item->BtnBuy(kCardRow)) << "three days left: the card may be bought again";
    // The card purchase used up this second. Without moving on, the refusals below could come from
    // the once-a-second limit rather than from their own reason.
    now_ += 1;
    Data::g_player.SetGameFlag(Data::EGF_GROW_UP_BOUGHT, true);
    console_.clear();
    EXPECT_FALSE(item->BtnBuy(kGrowRow));
    // The one request is the card's; the growth plan that is already owned added nothing.
    EXPECT_EQ(sent_.size(), 1u);
    Data::g_player.SetGameFlag(Data::EGF_GROW_UP_BOUGHT, false);
    connected_ = false;
    EXPECT_FALSE(item->BtnBuy(kPackRow));
    EXPECT_EQ(sent_.size(), 1u);
    connected_ = true;
    EXPECT_TRUE(item->BtnBuy(kPackRow)) << "a refused start does not use up the second";
    EXPECT_FALSE(item->BtnBuy(99));
}

// Whether a charge counts as the first is judged by the fee tags the role held before the reply.
// They are 0 at the first reply, which then stores 8, the bit of pack kind 3, so the second reply
// finds them set.
TEST_F(RechargeList, ChargeReplyOpensTheResultBoxFirstChargeThenLater) {
    CShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    now_ = 2000;
    tapBuy(shop, kPackRow);
    // kind 0, amount 3060, VIP charge 6, value 0, succession days 1, fee tags 8, card days 0.
    reply(5, Bytes().u8(0).u32(3060).u32(6).u32(0).u16(1).u16(8).u8(0).out);
    // The reply uses up the remembered cell, and -1 means that no purchase is waiting to be
    // redrawn.
    EXPECT_EQ(shop->LastBoughtCell(), -1);
    frame(0.01f);
    // The newest pop-up is the last child, so the cast also proves that the result box lies on top
    // of the shop.
    auto* box = dynamic_cast<CPayTipLayer*>(scene_->getFirstNode()->getChildren().back());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsFirstCharge());
    eng::ui::Widget* root = box->getLayoutRoot();
    EXPECT_EQ(text(root, RechargeLayout::kPayNum), "3060");
    EXPECT_TRUE(LoginLayouts::FindWidget(root, RechargeLayout::kPayGiftTips)->isShown());
    EXPECT_TRUE(LoginLayouts::FindWidget(root, RechargeLayout::kPayHelp)->isShown());
    EXPECT_EQ(shopText(RechargeLayout::kShopProgress), "6/60") << "the header follows the VIP charge total";
    press(LoginLayouts::FindWidget(root, RechargeLayout::kPayClose));
    // Lets the close take effect, so that the box found after the second reply is a new one.
    frame(0.01f);

    // A later charge: the fee tags were already set before it.
    reply(5, Bytes().u8(0).u32(300).u32(30).u32(0).u16(2).u16(8).u8(0).out);
    frame(0.01f);
    box = dynamic_cast<CPayTipLayer*>(scene_->getFirstNode()->getChildren().back());
    ASSERT_NE(box, nullptr);
    root = box->getLayoutRoot();
    EXPECT_FALSE(box->IsFirstCharge());
    EXPECT_FALSE(LoginLayouts::FindWidget(root, RechargeLayout::kPayGiftTips)->isShown());
    EXPECT_FALSE(LoginLayouts::FindWidget(root, RechargeLayout::kPayHelp)->isShown());
    // Without the gift lines, the number and its text are both moved to the same height, 633.
    EXPECT_FLOAT_EQ(LoginLayouts::FindWidget(root, RechargeLayout::kPayNum)->getPositionY(), 633);
    EXPECT_FLOAT_EQ(LoginLayouts::FindWidget(root, RechargeLayout::kPayText)->getPositionY(), 633);
}

// The help button leads from the result box to the gift box, so the shop and the gold pop-up have
// to be out of the way first. The gift box has no factory here, and the console line stands for
// the attempt to open it.
TEST_F(RechargeList, HelpAfterAFirstChargeClosesBothPopUpsAndAsksTheGiftBox) {
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(CMoneyProductLayer::ShareMoneyProductInstance(), nullptr);
    // Opens the result box directly, without a reply. The role's fee tags are still blank, so it
    // comes up as a first charge with its help button.
    ShopLayerInstance()->refreshByTag(3060, 0);
    frame(0.01f);
    auto* box = dynamic_cast<CPayTipLayer*>(scene_->getFirstNode()->getChildren().back());
    ASSERT_NE(box, nullptr);
    press(LoginLayouts::FindWidget(box->getLayoutRoot(), RechargeLayout::kPayHelp));
    frame(0.01f);
    EXPECT_EQ(ShopLayerInstance(), nullptr);
    EXPECT_EQ(g_ShopLayer, nullptr);
    EXPECT_EQ(CMoneyProductLayer::GetMoneyProductInstance(), nullptr);
    // Zero overlays shows that the result box went away too, along with the two pop-ups checked
    // above.
    EXPECT_EQ(firstOverlays(), 0u);
    EXPECT_TRUE(consoleHas("Popup{CGiftLayer} is not available"));
}

TEST_F(RechargeList, OpensOnceFromTheTopBarAndGivesItsTouchBackOnClose) {
    RegisterHomeBars();
    ShowMainTopLayer(scene_);
    ASSERT_NE(g_pMainTopLayer, nullptr);
    eng::ui::Widget* diamond = LoginLayouts::FindWidget(g_pMainTopLayer->getLayoutRoot(), TopLayout::kBuyDiamondBtn);
    press(diamond);
    ASSERT_NE(ShopLayerInstance(), nullptr);
    EXPECT_EQ(ShopLayerInstance()->getTopLevel(), g_pMainTopLayer);
    EXPECT_FALSE(g_pMainTopLayer->getTouchGroup()->isTouchEnabled()) << "the bar takes no touches under it";
    // A second request, whether by the function or by the registered name, must hand back the open
    // pop-up instead of stacking another.
    EXPECT_EQ(OpenShopLayer(nullptr, false), ShopLayerInstance());
    EXPECT_TRUE(OpenPopup("CShopLayer"));
    EXPECT_EQ(firstOverlays(), 1u);
    press(LoginLayouts::FindWidget(ShopLayerInstance()->getLayoutRoot(), RechargeLayout::kShopClose));
    frame(0.01f);
    EXPECT_EQ(ShopLayerInstance(), nullptr);
    // Closing has to undo the touch lock set on opening, or the top bar would stay dead.
    EXPECT_TRUE(g_pMainTopLayer->getTouchGroup()->isTouchEnabled());
    HideMainTopLayer();
    Game::CleanOtherGlobalInfo();
}

}  // namespace
}  // namespace shoprechargetest

namespace shoprechargetest {
namespace {

// A screen beneath a pop-up, recording the touch switch the pop-up gives it.
class FakeScreen : public CGameBaseLayer {
public:
    static FakeScreen* create() { return eng::createAutoreleased<FakeScreen>(); }
    // Writes through a pointer that starts as null, so a test must set alive_ before the screen
    // can be destroyed; switches_ likewise has to be set before a pop-up opens over it.
    ~FakeScreen() override { *alive_ = false; }
    void setLevelTouchEnabled(bool enabled) override { switches_->push_back(enabled); }
    bool* alive_ = nullptr;
    std::vector<bool>* switches_ = nullptr;
};

// Checks ownership from both ends: the pop-up keeps its opener alive until it has switched its
// touches back on, and closing returns the touch dispatcher to its earlier handler count.
TEST_F(RechargeList, ClosingLeavesNoHandlerAndAGoneOpenerIsNeverCalled) {
    eng::TouchDispatcher* touches = director()->getTouchDispatcher();
    frame(0.01f);
    // Taken after a frame and before any pop-up opens, so it is the level the count has to return
    // to at the end.
    const size_t before = touches->handlerCount();
    bool alive = true;
    std::vector<bool> switches;
    FakeScreen* screen = FakeScreen::create();
    screen->alive_ = &alive;
    screen->switches_ = &switches;
    scene_->addChild(screen);
    CShopLayer* shop = OpenShopLayer(screen, false);
    ASSERT_NE(shop, nullptr);
    frame(0.01f);
    // Opening switches the screen's touches off once; the matching true must come at closing,
    // although the screen has left the scene by then.
    EXPECT_EQ(switches, std::vector<bool>{false});
    // The screen leaves the scene while the pop-up is open; the pop-up holds it.
    screen->removeFromParentAndCleanup(true);
    frame(0.01f);
    EXPECT_TRUE(alive);
    shop->SwitchMode();  // the table is detached in VIP mode: closing must release it too
    press(LoginLayouts::FindWidget(shop->getLayoutRoot(), RechargeLayout::kShopClose));
    frame(0.01f);
    // The pop-up held the last reference: the screen outlives its removal from the scene and is
    // destroyed when the shop closes.
    EXPECT_FALSE(alive) << "released with the pop-up";
    EXPECT_EQ(switches, (std::vector<bool>{false, true}));
    EXPECT_EQ(ShopLayerInstance(), nullptr);

    // The gold pop-up with its success board.
    role().dwDiamond = 5000;
    CMoneyProductLayer* gold = CMoneyProductLayer::ShareMoneyProductInstance();
    ASSERT_NE(gold, nullptr);
    reply(11, Bytes().u32(50000).u8(0).u8(1).u8(0).out);
    frame(0.01f);
    EXPECT_GT(touches->handlerCount(), before);
    press(LoginLayouts::FindWidget(gold->getLayoutRoot(), RechargeLayout::kMoneyClose));  // the board takes it
    frame(0.01f);
    // The tap above went to the success board, so the gold pop-up is still open and gets closed
    // directly.
    gold->Close();
    frame(0.01f);
    // The count is compared after both pop-ups and the board are gone, so a handler left behind by
    // one of them would show.
    EXPECT_EQ(touches->handlerCount(), before);
    EXPECT_EQ(CMoneyProductLayer::GetMoneyProductInstance(), nullptr);
    EXPECT_EQ(g_pMoneyProductLayer, nullptr);
}

}  // namespace
}  // namespace shoprechargetest

namespace shoprechargetest {
namespace {

// Stands in for the event hub and notes the pages it is told to redraw; the other calls do
// nothing.
struct HubRecorder : IEventMainLayer {
    std::vector<int> pages;
    void CheckAddRedFlag() override {}
    IPlotCompetition* GetPlotCompetitionPage() override { return nullptr; }
    void updateEventLayer(int page) override { pages.push_back(page); }
};

// A card reply has two screens to refresh: the hub's page and the bought cell in the shop. It also
// raises the card days from 0 to 30, which the redrawn cell must show.
TEST_F(RechargeList, MonthlyCardReplyRefreshesTheHubsCardPageFirst) {
    CShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    HubRecorder hub;
    // The hub is a local object, so the global is cleared right after the reply and before the
    // frame, when nothing may call it any more.
    g_pEventMainLayer = &hub;
    now_ = 3000;
    tapBuy(shop, kCardRow);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].payload, (std::vector<uint8_t>{25, 0, 0, 0}));
    // kind 1 (monthly card), amount 25, VIP charge 25, value 0, days 0, fee tags 2, 30 card days.
    reply(5, Bytes().u8(1).u32(25).u32(25).u32(0).u16(0).u16(2).u8(30).out);
    g_pEventMainLayer = nullptr;
    EXPECT_EQ(hub.pages, std::vector<int>{4});
    EXPECT_EQ(role().byMonthCardDays, 30);
    frame(0.01f);
    EXPECT_NE(dynamic_cast<CPayTipLayer*>(scene_->getFirstNode()->getChildren().back()), nullptr);
    // The cell index is worked out again from the row, because the reply has already cleared the
    // remembered one.
    const unsigned cardCell = static_cast<unsigned>(GGameDataMgr->m_ShopRechargeData.GetShopRechargeNum() - kCardRow - 1);
    EXPECT_EQ(picture(cellItem(shop, cardCell)->BuyPicture()), "json/texture/btn/btn_goumai_012.png")
        << "the bought cell is redrawn with the card running";
}

}  // namespace
}  // namespace shoprechargetest
