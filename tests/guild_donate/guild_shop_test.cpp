// The guild shop: the goods of the guild's level, the buy checks and the one-byte goods id, the
// purchase reply's local booking by currency, the tabs, and the rules under them.
#include "Engine/GameScene.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "UI/Guild/Donate/AllianceShopItemLayer.h"
#include "UI/Guild/Donate/AllianceShopListLayer.h"
#include "UI/Guild/Donate/DonateLayouts.h"
#include "UI/Guild/Donate/GuildShopRules.h"
#include "UI/Home/TopLayers.h"
#include "donate_fixture.h"
#include "engine/ui/button.h"
#include "test_support/widget_touch.h"

namespace donatetest {
namespace {

// A goods entry of id, money kind and price.
SAllianceShopItemData goodsOf(int id, int money, int price) {
    // The rules tests read three slots of the value array: 0 for the goods id, 4 for the money
    // kind and 5 for the price. The other slots keep the struct's own defaults, so a case built
    // here must not depend on them.
    SAllianceShopItemData g;
    g.aiValue[0] = id;
    g.aiValue[4] = money;
    g.aiValue[5] = price;
    return g;
}

// Opens the shop the way the game does and plays the server's answer by calling the receive
// handler directly, so each test controls exactly when a reply arrives.
class GuildShopTest : public DonateTest {
protected:
    CAllianceShopListLayer* open() {
        // The screen is fetched through its global after the interface opens. The cast gives null
        // when nothing was opened or another type stands there, which is why the tests assert on
        // it before use.
        Game::CRootScene::OpenInterface(Game::UILT_AllianceShopList);
        return dynamic_cast<CAllianceShopListLayer*>(g_pAllianceShopListLayer);
    }
    static std::string label(CAllianceShopListLayer* shop, const char* path) {
        return text(LoginLayouts::FindWidget(shop->getLayoutRoot(), path));
    }
    // The row of cell `index` (built by the table's reload), or null.
    static CAllianceShopItemLayer* row(CAllianceShopListLayer* shop, unsigned index) {
        eng::TableViewCell* cell = shop->tableView()->cellAtIndex(index);
        return cell ? dynamic_cast<CAllianceShopItemLayer*>(cell->getChildByTag(CAllianceShopListLayer::kRowTag)) : nullptr;
    }
    static void replyBuy() {
        // The reply's payload is a single zero byte and names no goods, so the price to book has
        // to come from the purchase the shop itself remembers as awaited.
        dmtest::ReceivedPacket packet(GameNet::NMT_GS_ALLIANCE, GameNet::NET_GS_GUILD_SHOP, Bytes{0});
        GameNet::Recv_NET_GS_GUILD_SHOP(packet.get());
    }
};

TEST_F(GuildShopTest, TheLevelsGoodsWithTheirPricesAndTheContribution) {
    role().dwGuildContribution = 90;
    CAllianceShopListLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(label(shop, AllianceShopLayout::kGoodsCount), "3");
    EXPECT_EQ(label(shop, AllianceShopLayout::kContribution), "90");
    EXPECT_EQ(shop->numberOfCellsInTableView(shop->tableView()), 3u);
    // Rows must follow the order of the sample goods: cell i shows the goods at index i with that
    // entry's price.
    for (unsigned i = 0; i < 3; ++i) {
        CAllianceShopItemLayer* r = row(shop, i);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(GuildShopRules::GoodsId(r->goods()), kGoods[i].id);
        EXPECT_EQ(text(LoginLayouts::FindWidget(r->getLayoutRoot(), AllianceShopItemLayout::kPrice)),
                  std::to_string(kGoods[i].price));
        EXPECT_EQ(r->getPosition().x, -15);
    }
    EXPECT_EQ(shop->tab(0)->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    ASSERT_NE(g_pTopMoneyBar, nullptr);
    EXPECT_EQ(g_pTopMoneyBar->getParent(), shop);

    // Changing the guild does not refresh the open shop by itself here; SetShopMsg has to run
    // again before the cell count follows the new level.
    setGuild(3, 0, 0);
    shop->SetShopMsg();
    EXPECT_EQ(shop->numberOfCellsInTableView(shop->tableView()), 4u) << "the top level's longer list";
    setGuild(1, 0, 0);
    shop->SetShopMsg();
    EXPECT_EQ(label(shop, AllianceShopLayout::kGoodsCount), "0");
    EXPECT_EQ(shop->numberOfCellsInTableView(shop->tableView()), 0u) << "a level without goods";
}

TEST_F(GuildShopTest, ContributionEqualToThePriceBuysAndOneLessGivesTheTip) {
    // Goods 1 cost 20, so 19 is the largest contribution that must be refused and 20 the smallest
    // that buys.
    role().dwGuildContribution = 19;
    CAllianceShopListLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    CAllianceShopItemLayer* first = row(shop, 0);
    ASSERT_NE(first, nullptr);
    first->BtnBuy();
    EXPECT_TRUE(tipShown(246));
    EXPECT_EQ(sentCount(16, 22), 0);
    EXPECT_FALSE(shop->isPurchaseAwaited());

    role().dwGuildContribution = 20;
    first->BtnBuy();
    ASSERT_EQ(sentCount(16, 22), 1);
    // The request carries the goods id alone, as one byte. Neither a price nor a count is sent.
    EXPECT_EQ(lastPayload(16, 22), Bytes{1});
    EXPECT_TRUE(shop->isPurchaseAwaited());
    EXPECT_NE(g_pNetDelayLayer, nullptr);

    // Booking happens on the reply and not on the press: 20 - 20 leaves 0, the awaited mark is
    // cleared and the waiting overlay goes.
    replyBuy();
    EXPECT_EQ(role().dwGuildContribution, 0u);
    EXPECT_EQ(label(shop, AllianceShopLayout::kContribution), "0") << "the label drops by the price";
    EXPECT_FALSE(shop->isPurchaseAwaited());
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    // The first reply used up the awaited purchase, so this one finds nothing to book although it
    // is byte for byte the same.
    replyBuy();
    EXPECT_EQ(role().dwGuildContribution, 0u) << "a second reply books nothing";
}

TEST_F(GuildShopTest, GoodsPastOneByteCannotBeBoughtAndOtherCurrenciesAreNotBooked) {
    // Checked before the shop is opened, so the message has to come from loading the table and not
    // from building a row.
    EXPECT_TRUE(consoleHas("guild goods id 300 does not fit")) << "the table load names such goods";
    EXPECT_FALSE(consoleHas("guild goods id 4 does not fit"));
    role().dwGuildContribution = 500;
    CAllianceShopListLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    CAllianceShopItemLayer* wide = row(shop, 1);
    ASSERT_NE(wide, nullptr);
    EXPECT_FALSE(wide->buyButton()->isTouchEnabled()) << "goods 300";
    EXPECT_FALSE(wide->buyButton()->isBright());
    // Calling the handler directly goes past the disabled button, so the id check inside the
    // purchase must refuse on its own. Cut to one byte, 300 would become 44, the id of different
    // goods.
    wide->BtnBuy();
    EXPECT_EQ(sentCount(16, 22), 0) << "never the goods of id 300 mod 256";

    CAllianceShopItemLayer* gold = row(shop, 2);
    // A contribution of 10 would stop goods priced in contribution. That the request still goes
    // out shows the check looks at the money kind first.
    role().dwGuildContribution = 10;  // below its price, but it costs gold
    gold->BtnBuy();
    ASSERT_EQ(sentCount(16, 22), 1);
    EXPECT_EQ(lastPayload(16, 22), Bytes{3});
    replyBuy();
    EXPECT_EQ(role().dwGuildContribution, 10u) << "gold goods change the contribution in no way";

    connected_ = false;
    row(shop, 0)->BtnBuy();
    EXPECT_EQ(sentCount(16, 22), 1) << "nothing sent with the connection down";
    EXPECT_FALSE(shop->isPurchaseAwaited());
}

TEST_F(GuildShopTest, TheSecondTabOnlyTipsAndReenteringForgetsARefusedPurchase) {
    role().dwGuildContribution = 100;
    CAllianceShopListLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // Tab 1 answers with a tip and hands the highlight back to tab 0, so the shop never shows a
    // second list.
    dmtest::tapCentre(shop->tab(1));
    EXPECT_TRUE(tipShown(245));
    EXPECT_EQ(shop->tab(0)->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    EXPECT_NE(shop->tab(1)->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    dmtest::tapCentre(shop->tab(0));
    EXPECT_EQ(shop->tab(0)->getBrightStyle(), eng::ui::BrightStyle::Highlight);

    row(shop, 0)->BtnBuy();
    EXPECT_TRUE(shop->isPurchaseAwaited());
    // Taking the overlay away leaves the awaited mark set. Without the reset on entry, a later
    // reply would book goods the server refused.
    RemoveNetDelayLayer();  // refused: the error message took the overlay away
    // The same shop pointer is used after leaving and returning, so the reset must happen on
    // entering and cannot rely on a newly built screen.
    Game::CRootScene::OpenInterface(Game::UILT_DonatePlace);
    Game::CRootScene::OpenInterface(Game::UILT_AllianceShopList);
    EXPECT_FALSE(shop->isPurchaseAwaited());
    // With nothing awaited the contribution stays at 100 instead of dropping by 20 to 80.
    replyBuy();
    EXPECT_EQ(role().dwGuildContribution, 100u);
}

TEST_F(GuildShopTest, WithoutALevelRowTheListIsEmpty) {
    // Level 9 has no row in the sample table, so the lookup behind the list finds nothing and the
    // shop must still open.
    setGuild(9, 0, 0);
    CAllianceShopListLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->numberOfCellsInTableView(shop->tableView()), 0u);
    replyBuy();  // nothing awaited, no row: nothing breaks
}

TEST(GuildShopRules, BuyChecksAndTheBooking) {
    using namespace GuildShopRules;
    // One case feeds both rules: check is the answer before sending, after is the contribution
    // once a reply is booked. The two are independent, so after is also given for goods the check
    // refuses.
    struct Case {
        SAllianceShopItemData goods;
        uint32_t contribution;
        EBuyCheck check;
        uint32_t after;
    } const cases[] = {
        {goodsOf(1, 13, 20), 20, EBuyCheck::Send, 0},
        {goodsOf(1, 13, 20), 19, EBuyCheck::ShortOfContribution, 0},
        {goodsOf(255, 13, 5), 7, EBuyCheck::Send, 2},
        {goodsOf(256, 13, 5), 7, EBuyCheck::NotOnWire, 2},
        {goodsOf(-1, 13, 5), 7, EBuyCheck::NotOnWire, 2},
        {goodsOf(2, 4, 900), 7, EBuyCheck::Send, 7},
        {goodsOf(2, 13, -5), 7, EBuyCheck::Send, 7},
    };
    for (const Case& c : cases) {
        // Ids 0 to 255 fit the wire byte, hence 255 passes while 256 and -1 do not. Only money
        // kind 13 is weighed against the contribution: kind 4 at 900 passes with 7 in hand, and a
        // price of -5 must not be compared as a huge unsigned number.
        EXPECT_EQ(CheckBuy(c.goods, c.contribution), c.check) << GoodsId(c.goods) << " " << Price(c.goods);
        // The subtraction stops at zero: 19 - 20 gives 0 and does not wrap. Goods of another
        // currency and a negative price leave the 7 as it was, whereas 7 - 5 gives 2.
        EXPECT_EQ(ContributionAfterPurchase(c.goods, c.contribution), c.after) << GoodsId(c.goods) << " " << Price(c.goods);
    }
}

}  // namespace
}  // namespace donatetest
