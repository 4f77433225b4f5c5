// The score shops' shared path: the rows' display and buy tests, the dialog's maximum, the
// request of each kind and the booking of its reply.
#include "GameLogic/Net/ShopHandlers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Shop/Score/PkShopLayer.h"
#include "engine/ui/image_view.h"
#include "shop_fixture.h"

namespace shopscoretest {
namespace {

// Release points for BtnBuy, which acts on a press only when it ends inside the list's area.
// Height 500 is accepted, 1100 is not.
const eng::Vec2 kInList(640, 500);
const eng::Vec2 kOverHeader(640, 1100);

// The maximum is the smallest of what the amount pays for, the rows left and 65535. A limit of 0
// means no limit. For example 1000 / 110 gives 9, and 5 - 2 lowers it to 3.
TEST_F(ShopTest, TheDialogsMaximumFitsTheAmountTheLimitAndTheSixteenBitQuantity) {
    struct Case {
        long long amount;
        int price, limit, bought, maximum;
    } const cases[] = {
        {250, 100, 0, 0, 2},             // amount ÷ price
        {250, 110, 5, 2, 2},             // below the rows left
        {1000, 110, 5, 2, 3},            // lowered to the rows left
        {10000000, 1, 0, 0, 65535},      // what the request's 16 bits carry
        {0, 0, 4, 1, 3},                 // priced 0: the remaining limit, no divide by zero
        {0, 0, 0, 0, 1},                 // priced 0 without a limit: one
        {50, 100, 0, 0, 0},              // too little
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopBuyMaximum(c.amount, c.price, c.limit, c.bought), c.maximum)
            << c.amount << " / " << c.price << " limit " << c.limit << " bought " << c.bought;
}

// The row gives 3 items per purchase at price 100, so 250 honour pays for two purchases. The
// dialog counts purchases, while its total labels count items: 3 for one, 6 for two.
TEST_F(ShopTest, HonourTwoHundredFiftyAtPriceOneHundredOpensTheDialogForTwo) {
    CPkShopItemLayer* item = makeRow(SHOP_COMPETITION, 0);
    EXPECT_EQ(item->priceLabel()->getStringValue(), "100");
    EXPECT_FALSE(item->limitLabel()->isVisible()) << "no limit";
    EXPECT_EQ(item->captionLabel()->getStringValue(), Game::GameString(106));
    item->BtnBuy(kInList);
    CBulkPurchaseLayer* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->maximum(), 2);
    EXPECT_EQ(dialog->maxTotalLabel()->getStringValue(), "6") << "item count 3 x 2";
    EXPECT_EQ(dialog->totalLabel()->getStringValue(), "3");
    dialog->BtnPlus();
    // The second press would ask for 3; the quantity stays at the maximum of 2.
    dialog->BtnPlus();
    EXPECT_EQ(dialog->quantity(), 2) << "not beyond the maximum";
    dialog->BtnMinus();
    dialog->BtnMinus();
    EXPECT_EQ(dialog->quantity(), 1) << "not below one";
    dialog->BtnMaximum();
    EXPECT_EQ(dialog->totalLabel()->getStringValue(), "6");
    // The value matches the row's index within its kind, 0, and not its table id 100.
    EXPECT_EQ(g_iPkShopItemID, 0);
}

// The bought counts are written before the rows are made, because a row decides on its button and
// limit label when it is filled. The rows left are the limit minus the count: 3 - 3 = 0 and 5 - 2
// = 3.
TEST_F(ShopTest, LimitsShowWhatIsLeftAndASoldOutRowHidesItsButtonAndLabel) {
    row(SHOP_COMPETITION, 2)->iBuyTime = 3;  // limit 3
    row(SHOP_COMPETITION, 1)->iBuyTime = 2;  // limit 5
    CPkShopItemLayer* soldOut = makeRow(SHOP_COMPETITION, 2);
    EXPECT_FALSE(soldOut->buyButton()->isVisible());
    EXPECT_FALSE(soldOut->limitLabel()->isVisible());
    // A hidden button does not stop a direct call, so the handler has its own sold-out test and
    // answers with a tip instead of a dialog.
    soldOut->BtnBuy(kInList);
    EXPECT_TRUE(tipShown(100));
    EXPECT_EQ(openDialog(), nullptr);

    // Enough for 9 purchases at 110, so the limit and not the honour decides the maximum below.
    Data::g_player.GetMutablePlayerData().dwArenaPoints = 1000;
    CPkShopItemLayer* left = makeRow(SHOP_COMPETITION, 1);
    EXPECT_TRUE(left->buyButton()->isVisible());
    ASSERT_TRUE(left->limitLabel()->isVisible());
    EXPECT_EQ(left->limitLabel()->getStringValue(), Game::FormatGameStringInt(99, 3));
    EXPECT_EQ(left->limitLabel()->getColor(), eng::Color3B(255, 0, 0));
    left->BtnBuy(kInList);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->maximum(), 3) << "min(1000 / 110, 5 - 2)";
}

// The displayed price is 4 x 50 = 200, but the affordability test uses the stored cost of 4. That
// is why 4 gold opens the dialog and 3 gold gives the tip.
TEST_F(ShopTest, AGroceryEntryShowsTheCostTimesTheRateAndIsBoughtOnceARefresh) {
    CPkShopItemLayer* item = makeRow(SHOP_GROCERY, 0);  // goods 1: gold, cost 4
    EXPECT_EQ(item->priceLabel()->getStringValue(), "200");
    EXPECT_EQ(item->captionLabel()->getStringValue(), Game::GameString(161));
    EXPECT_FALSE(item->limitLabel()->isVisible());
    item->BtnBuy(kInList);  // 4 gold pays the cost as stored
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->maximum(), 1);
    openDialog()->BtnClose();
    EXPECT_EQ(openDialog(), nullptr);

    Data::g_player.GetMutablePlayerData().dwGold = 3;
    item->BtnBuy(kInList);
    EXPECT_TRUE(tipShown(34));
    EXPECT_EQ(openDialog(), nullptr);

    // The new record replaces all offers. The existing row keeps its old look until InitLayerInfo
    // fills it again.
    setOffers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 60, 1);  // entry 0 bought once
    item->InitLayerInfo(0);
    EXPECT_FALSE(item->buyButton()->isVisible());
    EXPECT_FALSE(IsCanBuy(SHOP_GROCERY, 0));
    EXPECT_TRUE(IsCanBuy(SHOP_GROCERY, 1));
    // Ten offers take the indexes 0 to 9, so 10 is refused without a lookup past the end.
    EXPECT_FALSE(IsCanBuy(SHOP_GROCERY, 10)) << "outside the offers";
}

TEST_F(ShopTest, APressEndingOverTheHeaderDoesNothing) {
    CPkShopItemLayer* item = makeRow(SHOP_COMPETITION, 0);
    // The sound log keeps growing, so the test compares counts before and after the press instead
    // of expecting none.
    const int effects = effectsPlayed();
    item->BtnBuy(kOverHeader);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(effectsPlayed(), effects) << "no click either";
}

// The tip depends on the shop's kind, except in the grocery, where it follows the money kind of
// the single offer: entry 0 costs gold and gives 34, entry 1 costs diamonds and gives 35.
TEST_F(ShopTest, TooLittleCurrencyGivesTheTipOfTheShopsCurrency) {
    // A fresh record holds zero of every currency, which undoes the amounts the fixture gives.
    Data::g_player.GetMutablePlayerData() = GameNet::_SSCPlayerData();
    struct Case {
        int kind, index;
        unsigned tip;
    } const cases[] = {{SHOP_PK_SCORE, 0, 101}, {SHOP_COMPETITION, 0, 103}, {SHOP_PRESTIGE, 0, 102},
                       {SHOP_WAR_MERIT, 0, 112}, {SHOP_GROCERY, 0, 34},     {SHOP_GROCERY, 1, 35}};
    for (const Case& c : cases) {
        // Tips are searched in the whole console text, so the output of earlier cases has to go
        // first.
        console_.clear();
        makeRow(c.kind, c.index)->BtnBuy(kInList);
        EXPECT_TRUE(tipShown(c.tip)) << c.kind << " " << c.index;
        EXPECT_EQ(openDialog(), nullptr);
    }
}

// The payload is the id and then the quantity, each in 16 bits with the low byte first. Row 300 is
// 0x012C and travels as 0x2C, 0x01, which shows that the id is not cut to one byte. The score,
// prestige and war-merit shops share request 2, so the row id alone tells them apart.
TEST_F(ShopTest, ConfirmSendsEachKindsRequestWithTheFullIdAndWaitsWithoutSpinner) {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    // Together with the fixture's 250 honour, these amounts pay for at least two purchases of each
    // score row used here.
    role.wPkPoints = 500;
    role.dwAdventurePoints = 500;
    role.dwShopCurrency = 500;
    struct Case {
        int kind, index;
        uint8_t id;
        std::vector<uint8_t> payload;
    } const cases[] = {
        {SHOP_GROCERY, 1, 9, {2, 0, 1, 0}},            // goods id 2
        {SHOP_COMPETITION, 1, 6, {0x65, 0, 2, 0}},     // row 101
        {SHOP_PK_SCORE, 1, 2, {2, 0, 2, 0}},           // row 2
        {SHOP_PRESTIGE, 0, 2, {0xC8, 0, 2, 0}},        // row 200
        {SHOP_WAR_MERIT, 0, 2, {0x2C, 0x01, 2, 0}},    // row 300
    };
    for (const Case& c : cases) {
        makeRow(c.kind, c.index)->BtnBuy(kInList);
        CBulkPurchaseLayer* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << c.kind;
        // Raises the quantity to 2 for the score rows. The grocery offer has a maximum of 1 and
        // stays there.
        dialog->BtnPlus();
        dialog->BtnConfirm();
        EXPECT_EQ(lastPayload(7, c.id), c.payload) << c.kind;
        EXPECT_EQ(openDialog(), nullptr) << "closed";
        // The wait layer is there while the reply is due, but its image stays hidden.
        ASSERT_NE(g_pNetDelayLayer, nullptr);
        EXPECT_FALSE(g_pNetDelayLayer->isImageVisible()) << "no spinner";
        EXPECT_EQ(g_iPkShopMaxItemNum, c.kind == SHOP_GROCERY ? 1 : 2);
        // No reply comes in this test, so the wait layer and the pending purchase are cleared by
        // hand. Otherwise they would reach into the next case.
        RemoveNetDelayLayer();
        ClearPendingShopPurchase();
    }
}

// A purchase becomes pending only when its request goes out. With the line down nothing is sent,
// nothing may be booked later, and the dialog stays open for another try.
TEST_F(ShopTest, ConfirmWithTheConnectionDownSendsNothingAndKeepsTheDialog) {
    makeRow(SHOP_COMPETITION, 0)->BtnBuy(kInList);
    ASSERT_NE(openDialog(), nullptr);
    connected_ = false;
    // Set to a known value first, so that the 3 found below must come from the confirm.
    GameNet::g_iGameNetStatus = 0;
    openDialog()->BtnConfirm();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    EXPECT_EQ(PendingShopPurchase(), nullptr);
    EXPECT_NE(openDialog(), nullptr);
}

// Booking adds the confirmed quantity to the row's count and takes quantity x price from the
// currency, then drops the pending purchase. Here 2 + 3 = 5 and 1000 - 3 x 110 = 670.
TEST_F(ShopTest, APurchaseIsBookedOnceAndAStrayReplyBooksNothing) {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.dwArenaPoints = 1000;
    SPkScoreShopData* bought = row(SHOP_COMPETITION, 1);
    bought->iBuyTime = 2;
    makeRow(SHOP_COMPETITION, 1)->BtnBuy(kInList);
    ASSERT_NE(openDialog(), nullptr);
    openDialog()->BtnMaximum();  // 3
    openDialog()->BtnConfirm();
    ASSERT_NE(PendingShopPurchase(), nullptr);
    // A new row clears the two globals; the pending purchase is kept apart from them.
    makeRow(SHOP_COMPETITION, 0);
    EXPECT_EQ(g_iPkShopMaxItemNum, 0);
    // The global quantity is already 0, so a correct booking proves that the amounts come from the
    // pending purchase.
    subShopValueRecvBuyMsg();
    EXPECT_EQ(bought->iBuyTime, 5);
    EXPECT_EQ(role.dwArenaPoints, 1000u - 330u);
    subShopValueRecvBuyMsg();  // the same reply through a second screen, or a duplicate
    EXPECT_EQ(bought->iBuyTime, 5);
    EXPECT_EQ(role.dwArenaPoints, 670u);
    EXPECT_EQ(PendingShopPurchase(), nullptr);
}

TEST_F(ShopTest, AReplyAfterAReloginBooksNothing) {
    SPkScoreShopData* bought = row(SHOP_COMPETITION, 0);
    makeRow(SHOP_COMPETITION, 0)->BtnBuy(kInList);
    ASSERT_NE(openDialog(), nullptr);
    openDialog()->BtnConfirm();
    ASSERT_NE(PendingShopPurchase(), nullptr);
    // The reset comes between request and reply, so the late reply must find nothing to book. The
    // honour stays at the fixture's 250.
    Game::CleanOtherGlobalInfo();  // the per-login reset
    subShopValueRecvBuyMsg();
    EXPECT_EQ(bought->iBuyTime, 0);
    EXPECT_EQ(Data::g_player.GetPlayerData().dwArenaPoints, 250u);
}

// Both screens are open when the reply arrives, and each may try to book it. The price must be
// taken once: 300 - 2 x 70 = 160, not 20.
TEST_F(ShopTest, ThePopUpAndTheTabbedShopBookOneScoreReplyOnce) {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.dwAdventurePoints = 300;
    Game::CRootScene::OpenInterface(Game::UILT_AllShop);
    ASSERT_NE(g_pAllShopListLayer, nullptr);
    // The kind has to be chosen before the pop-up opens, because the pop-up shows the kind that is
    // current at that moment.
    setKind(SHOP_PRESTIGE);
    CPkShopLayer* popup = OpenPkShopLayer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(OpenPkShopLayer(), popup) << "one at a time";
    makeRow(SHOP_PRESTIGE, 0)->BtnBuy(kInList);
    ASSERT_NE(openDialog(), nullptr);
    openDialog()->BtnPlus();
    openDialog()->BtnConfirm();  // 2 x 70
    Reply reply(7, 2, {0});  // no awards
    GameNet::Recv_NET_GS_SHOP_SCORE(reply.get());
    EXPECT_EQ(row(SHOP_PRESTIGE, 0)->iBuyTime, 2);
    EXPECT_EQ(role.dwAdventurePoints, 160u);
    auto* score = LoginLayouts::Find<eng::ui::Label>(popup->getLayoutRoot(), "LabelScore");
    ASSERT_NE(score, nullptr);
    // The open pop-up has to redraw its score after the booking; it does not need to be opened
    // again.
    EXPECT_EQ(score->getStringValue(), "160");
    GameNet::Recv_NET_GS_SHOP_SCORE(reply.get());  // a duplicate
    EXPECT_EQ(role.dwAdventurePoints, 160u);
    popup->BtnExit();
    EXPECT_EQ(g_PkShopLayer, nullptr);
}

// At the confirm 100 points cover 2 x 50. When the reply comes only 30 are left, and 30 - 100
// would be -70, so the booking stops at 0.
TEST_F(ShopTest, ABookingNeverTakesACurrencyBelowZero) {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.wPkPoints = 100;
    makeRow(SHOP_PK_SCORE, 0)->BtnBuy(kInList);  // price 50: maximum 2
    ASSERT_NE(openDialog(), nullptr);
    openDialog()->BtnMaximum();
    openDialog()->BtnConfirm();
    role.wPkPoints = 30;  // spent elsewhere while the reply was on its way
    subShopValueRecvBuyMsg();
    EXPECT_EQ(role.wPkPoints, 0);
}

}  // namespace
}  // namespace shopscoretest

namespace shopscoretest {
namespace {

// The three amounts differ, so a label that reads the wrong currency cannot pass.
TEST_F(ShopTest, TheScoreExchangePopUpOpensByNameAndShowsTheCurrencyOfItsKind) {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    role.wPkPoints = 11;
    role.dwAdventurePoints = 22;
    role.dwShopCurrency = 33;
    struct Case {
        int kind;
        const char* score;
        const char* image2;
    } const cases[] = {{SHOP_PK_SCORE, "11", "json/texture/pic/pic_paihangbang_010.png"},
                       {SHOP_PRESTIGE, "22", "json/texture/pic/pic_shengwang_036.png"},
                       {SHOP_WAR_MERIT, "33", "json/texture/pic/pic_zhangong_001.png"}};
    for (const Case& c : cases) {
        setKind(c.kind);
        ASSERT_TRUE(OpenPopup(CPkShopLayer::kPopupName));
        auto* popup = dynamic_cast<CPkShopLayer*>(g_PkShopLayer);
        ASSERT_NE(popup, nullptr) << c.kind;
        using LoginLayouts::Find;
        EXPECT_EQ(Find<eng::ui::Label>(popup->getLayoutRoot(), "LabelScore")->getStringValue(), c.score);
        EXPECT_EQ(Find<eng::ui::ImageView>(popup->getLayoutRoot(), "Image2")->getTextureFile(), c.image2);
        // One cell for each row of the kind: ids 1 and 2 for the quiz score, only 200 for prestige
        // and only 300 for war merit.
        EXPECT_EQ(popup->numberOfCellsInTableView(popup->tableView()), c.kind == SHOP_PK_SCORE ? 2u : 1u);
        // Only one such pop-up exists at a time. Left open, it would be handed out again for the
        // next kind with the old contents.
        popup->BtnExit();
        EXPECT_EQ(g_PkShopLayer, nullptr) << "gone once it leaves";
    }
}

}  // namespace
}  // namespace shopscoretest
