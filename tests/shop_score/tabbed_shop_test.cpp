// The tabbed shop: tabs, header and footer by kind, the refresh fee and its one request, the
// countdown, and the purchase replies while the screen is open or after it was left.
#include "Event/EventMsg.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "UI/Shop/Score/ShopScoreLayouts.h"
#include "engine/ui/image_view.h"
#include "shop_fixture.h"

namespace shopscoretest {
namespace {

// Drives the shop screen through its own button handlers and through server replies handed
// straight to the Recv_ functions, then reads the widgets back by their layout paths. The screen
// draws from shared player data and tables, so a test changes those first and then causes a redraw
// with InitLayer, a tab press, a reply or a UI event followed by a frame. Requests are judged by
// what was sent under a pair of message numbers. Opening comes first in each test, because the
// handlers and widgets belong to the opened layer.
class TabbedShopTest : public ShopTest {
protected:
    // Opening goes through the root scene, and the layer is then picked up from its global. The
    // cast gives null when no tabbed shop is there, so callers assert on the result before using
    // it.
    CAllShopLayer* open() {
        Game::CRootScene::OpenInterface(Game::UILT_AllShop);
        return dynamic_cast<CAllShopLayer*>(g_pAllShopListLayer);
    }
    eng::ui::Widget* widget(CAllShopLayer* shop, const char* path) const {
        return LoginLayouts::FindWidget(shop->getLayoutRoot(), path);
    }
    std::string text(CAllShopLayer* shop, const char* path) const {
        auto* label = dynamic_cast<eng::ui::Label*>(widget(shop, path));
        return label ? label->getStringValue() : "<none>";
    }
};

TEST_F(TabbedShopTest, OpeningShowsTheGroceryTabHighlightedWithBothCurrenciesAndTheFooter) {
    // Starting from another kind makes the check on GetShopKind mean something: the grocery kind
    // must come from the opening itself.
    setKind(SHOP_COMPETITION);  // left by another shop
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(g_cAllShopOpenFlag, 1);
    EXPECT_EQ(tables_->m_PkScoreShopData.GetShopKind(), SHOP_GROCERY);
    EXPECT_EQ(shop->tab(SHOP_GROCERY)->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    for (int kind : {SHOP_COMPETITION, SHOP_PRESTIGE, SHOP_WAR_MERIT})
        EXPECT_EQ(shop->tab(kind)->getBrightStyle(), eng::ui::BrightStyle::Normal) << kind;
    EXPECT_EQ(shop->numberOfCellsInTableView(shop->tableView()), 10u);
    EXPECT_EQ(text(shop, AllShopLayout::kFirstCaption), Game::GameString(7));
    EXPECT_EQ(text(shop, AllShopLayout::kFirstAmount), "4");
    EXPECT_EQ(text(shop, AllShopLayout::kSecondAmount), "2000");
    // 3,661 = 1 x 3600 + 1 x 60 + 1, so each of the three fields has to be split off correctly to
    // read 01.
    EXPECT_EQ(text(shop, AllShopLayout::kCountDown), "01:01:01") << "3,661 s";
    EXPECT_TRUE(widget(shop, AllShopLayout::kSecondAmount)->isVisible());
    EXPECT_TRUE(shop->refreshButton()->isVisible());
}

TEST_F(TabbedShopTest, TheHonourTabHidesTheSecondGroupTheCountdownAndTheRefresh) {
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->BtnTab(SHOP_COMPETITION);
    EXPECT_EQ(shop->tab(SHOP_COMPETITION)->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    EXPECT_EQ(shop->tab(SHOP_GROCERY)->getBrightStyle(), eng::ui::BrightStyle::Normal);
    EXPECT_EQ(text(shop, AllShopLayout::kFirstCaption), Game::GameString(127));
    EXPECT_EQ(text(shop, AllShopLayout::kFirstAmount), "250");
    for (const char* path : {AllShopLayout::kSecondCaption, AllShopLayout::kSecondIcon, AllShopLayout::kSecondAmount,
                             AllShopLayout::kFooterNote, AllShopLayout::kCountDown, AllShopLayout::kFee})
        EXPECT_FALSE(widget(shop, path)->isVisible()) << path;
    EXPECT_FALSE(shop->refreshButton()->isVisible());
    // Visibility and touch are separate states of the button, so hiding it is not taken as proof
    // that it no longer reacts.
    EXPECT_FALSE(shop->refreshButton()->isTouchEnabled());
    EXPECT_EQ(shop->numberOfCellsInTableView(shop->tableView()), 6u);
}

TEST_F(TabbedShopTest, TheRefreshFeeIsThatOfNumberNineAtMostAndZeroWhenAllAreUsed) {
    Data::g_player.GetMutablePlayerData().wVipLevel = 10;  // 15 refreshes in the sample table
    // With 15 refreshes allowed, the rows cover a first refresh, a count beyond the priced steps,
    // the exact limit and a count far above it. At 15 and at 200 the fee is 0 and the button is
    // off, so an excess count must not turn into refreshes left.
    struct Case {
        int used;
        const char* fee;
        bool touchable;
        const char* picture;
    } const cases[] = {
        {0, "20", true, ShopPictures::kRefreshOn},
        {12, "100", true, ShopPictures::kRefreshOn},  // number 9 of the fee list, not 12 (140)
        {15, "0", false, ShopPictures::kRefreshOff},
        {200, "0", false, ShopPictures::kRefreshOff},
    };
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        // The last two arguments are the refreshes used and the seconds left. The new data shows
        // once InitLayer redraws, and the same screen serves all rows, so the button picture has
        // to change from on to off in place.
        setOffers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, c.used, 60);
        shop->InitLayer();
        EXPECT_EQ(text(shop, AllShopLayout::kFee), c.fee) << c.used;
        EXPECT_EQ(shop->refreshButton()->isTouchEnabled(), c.touchable) << c.used;
        EXPECT_EQ(shop->refreshButton()->getNormalTexture(), c.picture) << c.used;
    }
}

TEST_F(TabbedShopTest, TwoRefreshPressesSendOneRequestUntilTheNewOffersCome) {
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->BtnRefresh();
    shop->BtnRefresh();
    // The second press is swallowed because the first is still unanswered; without that lock a
    // double tap would ask for two refreshes.
    EXPECT_EQ(sentCount(7, 10), 1);
    EXPECT_TRUE(lastPayload(7, 10).empty());
    EXPECT_FALSE(shop->refreshButton()->isTouchEnabled());
    EXPECT_EQ(g_pNetDelayLayer, nullptr) << "no waiting overlay";
    // A purchase reply in between redraws the screen but is not the refresh's answer.
    shop->InitLayer();
    // The redraw works from data in which no refresh has been answered yet, so the pending request
    // has to keep the button locked by itself.
    EXPECT_FALSE(shop->refreshButton()->isTouchEnabled());
    // The answer: one refresh used, new offers.
    Reply reply(7, 10, {1, 0x10, 0x0E, 0, 0, 0, 11, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0, 7, 0, 0,
                        8, 0, 0, 9, 0, 0, 10, 0, 0});
    // The bytes 0x10, 0x0E, low byte first, make 0x0E10 = 3600 seconds, which the countdown below
    // shows as 01:00:00. Goods 11 leads the new offers, so the first row's price proves that the
    // table was redrawn.
    GameNet::Recv_NET_GS_SHOP_RANDOMSHOP_FRESH(reply.get());
    EXPECT_TRUE(shop->refreshButton()->isTouchEnabled());
    auto* first = ShopRowAt(shop->tableView(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->priceLabel()->getStringValue(), "3000") << "goods 11 now";
    EXPECT_EQ(text(shop, AllShopLayout::kCountDown), "01:00:00");
    shop->BtnRefresh();
    // The count covers the whole test: one request from before the answer and one from after it,
    // so the answer released the lock.
    EXPECT_EQ(sentCount(7, 10), 2);
}

TEST_F(TabbedShopTest, AnUnansweredRefreshFreesTheButtonAfterFifteenSeconds) {
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->BtnRefresh();
    // Fourteen one-second frames stay below the limit. The next one reaches 15 and the extra 0.1
    // passes it, so the result does not hang on whether exactly 15 already counts.
    for (int i = 0; i < 14; ++i) frame(1.0f);
    EXPECT_FALSE(shop->refreshButton()->isTouchEnabled());
    frame(1.0f);
    frame(0.1f);
    EXPECT_TRUE(shop->refreshButton()->isTouchEnabled());
    EXPECT_TRUE(consoleHas("no answer to the shop refresh"));
}

TEST_F(TabbedShopTest, TheCountdownFollowsTheUiRefreshOnTheGroceryTabOnly) {
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    setOffers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 59);
    // The event is raised and then a frame of zero length runs, so the label gets its 59 from the
    // event and not from time passing.
    EventSystem::UI::generateGerceryShopTime();
    frame(0.0f);
    EXPECT_EQ(text(shop, AllShopLayout::kCountDown), "00:00:59");
    shop->BtnTab(SHOP_PRESTIGE);
    setOffers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 7200);
    EventSystem::UI::generateGerceryShopTime();
    frame(0.0f);
    // 7200 seconds would read 02:00:00. The old text staying in place shows that the event was
    // ignored on this tab.
    EXPECT_EQ(text(shop, AllShopLayout::kCountDown), "00:00:59");
}

TEST_F(TabbedShopTest, AGroceryPurchaseReplyMarksTheEntryAndHidesItsButton) {
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    CPkShopItemLayer* first = ShopRowAt(shop->tableView(), 0);
    ASSERT_NE(first, nullptr);
    first->BtnBuy(eng::Vec2(640, 500));
    ASSERT_NE(openDialog(), nullptr);
    // Buying takes two steps: the row's button opens the dialog, and the request checked below
    // follows its confirmation.
    openDialog()->BtnConfirm();
    EXPECT_EQ(lastPayload(7, 9), (std::vector<uint8_t>{1, 0, 1, 0}));
    Reply reply(7, 9, {0});
    GameNet::Recv_NET_GS_SHOP_RANDOMSHOP_BUY(reply.get());
    // The reply holds a single result byte and no entry number, so the client has to remember
    // which entry it asked for; here that is entry 0.
    EXPECT_EQ(CGroceryShopData::ShareData()->getGroceryBuyTime(0), 1);
    // The row is looked up again after the reply, since a redraw may have put another cell in its
    // place.
    first = ShopRowAt(shop->tableView(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->buyButton()->isVisible());
}

TEST_F(TabbedShopTest, APurchaseReplyAfterLeavingDoesNotTouchTheScreen) {
    CAllShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->retain();  // the root scene keeps it; the test holds it past the switch
    shop->BtnTab(SHOP_COMPETITION);
    makeRow(SHOP_COMPETITION, 0)->BtnBuy(eng::Vec2(640, 500));
    ASSERT_NE(openDialog(), nullptr);
    openDialog()->BtnConfirm();
    // Leaving the parent clears the open flag, while the reference taken above keeps the layer
    // readable for the checks that follow.
    shop->removeFromParentAndCleanup(false);
    EXPECT_EQ(g_cAllShopOpenFlag, 0);
    // Set after the label was drawn with 250. A redraw would show the new balance, so 250 on the
    // label and 899 in the data (999 less the price of 100) together prove booking without
    // drawing.
    Data::g_player.GetMutablePlayerData().dwArenaPoints = 999;
    Reply reply(7, 6, {0});
    GameNet::Recv_NET_GS_SHOP_COMPETITION(reply.get());  // the arena path books it
    EXPECT_EQ(text(shop, AllShopLayout::kFirstAmount), "250") << "not redrawn";
    EXPECT_EQ(Data::g_player.GetPlayerData().dwArenaPoints, 899u);
    // Gives back the reference taken by retain above.
    shop->release();
}

}  // namespace
}  // namespace shopscoretest
