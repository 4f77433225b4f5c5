// The summon screen on the sample tables: the four draw buttons and what stops each, the labels
// by countdown and free draws, the reply's counters and purchase reports, the server's refusal,
// the rate pop-ups.
#include <gtest/gtest.h>

#include <cstring>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/LoginRoad.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "NetWork/NetPacket.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Summon/Screen/ProbabilityLayers.h"
#include "UI/Tips/NetDelayLayer.h"
#include "java/java_side.h"
#include "summon_fixture.h"

namespace summontest {
namespace {


class CallEquip : public SummonTest {
protected:
    // One test sets the platform id to 3. The id is a global that outlives the fixture, so it goes
    // back to 0 here before the base teardown, or later tests would run under that platform.
    void TearDown() override {
        Config::g_iPlatfromID = 0;
        SummonTest::TearDown();
    }
    // The draw reply (7,1) with no award, through its receive handler.
    static void reply() {
        // The handler takes a raw packet, so the buffer has room for the header and eight payload
        // bytes, and it is aligned to 8 for the cast below. It starts zeroed, so whatever is not
        // set here reads as 0.
        alignas(8) uint8_t buffer[Net::NM_PacketHeaderLen + 8] = {};
        auto* packet = reinterpret_cast<Net::_SNetPacket*>(buffer);
        packet->MsgType = 7;
        packet->MsgId = 1;
        packet->DataLen = 1;
        packet->Data()[0] = 0;
        GameNet::Recv_NET_GS_SHOP_LOTTERY(packet);
    }
    // Call this between one draw and the next press. press() taps a screen position through the
    // touch dispatcher, so a wait layer or pop-up still lying over the button could take the
    // touch. The frame lets the removal settle before the test goes on.
    void clearOverlays() {
        RemoveNetDelayLayer();
        scene_->getFirstNode()->removeAllChildren();
        frame(0.01f);
    }
    static std::vector<javaside::CallRecord> purchases() { return javaside::JavaSide::instance().callsTo("doPurchase"); }
};

// Each row sets up its own player and screen, presses one button and then checks all five
// outcomes, the four that must not happen as well as the expected one. "silver ten no gold" holds
// 3000 diamonds, so it must open the buy-gold box and leave the recharge box closed.
TEST_F(CallEquip, EachDrawButtonSendsItsKindOrOpensWhatStopsIt) {
    enum EOutcome { kSends, kBuyGold, kCharge, kNoRoom, kDisconnect };
    const struct {
        const char* name;
        const char* button;
        // A free silver count above 0 makes the single silver draw free, and a countdown of 0 does
        // so for the single jewel draw; 500 is simply a countdown still running. The ten draws
        // ignore both: "silver ten no gold" has two free draws left and is still stopped for want
        // of gold.
        int freeSilver, countdown;
        uint32_t gold, diamonds;
        bool full, connected;
        EOutcome outcome;
        // The byte the request must carry: 1 silver one, 2 silver ten, 3 jewel one, 4 jewel ten.
        // Rows that send nothing leave it 0, and it is not compared for them.
        uint8_t kind;
    } cases[] = {
        {"silver one paid", CallEquipLayout::kSilverOneBtn, 0, 500, 100000, 0, false, true, kSends, 1},
        {"silver one no gold", CallEquipLayout::kSilverOneBtn, 0, 500, 0, 0, false, true, kBuyGold, 0},
        {"silver one free, no gold", CallEquipLayout::kSilverOneBtn, 2, 500, 0, 0, false, true, kSends, 1},
        {"silver ten", CallEquipLayout::kSilverTenBtn, 2, 500, 100000, 0, false, true, kSends, 2},
        {"silver ten no gold", CallEquipLayout::kSilverTenBtn, 2, 500, 1000, 3000, false, true, kBuyGold, 0},
        {"jewel one paid", CallEquipLayout::kJewelOneBtn, 0, 500, 0, 3000, false, true, kSends, 3},
        {"jewel one no diamonds", CallEquipLayout::kJewelOneBtn, 0, 500, 100000, 0, false, true, kCharge, 0},
        {"jewel one free, no diamonds", CallEquipLayout::kJewelOneBtn, 0, 0, 0, 0, false, true, kSends, 3},
        {"jewel ten", CallEquipLayout::kJewelTenBtn, 0, 0, 0, 3000, false, true, kSends, 4},
        {"jewel ten no diamonds", CallEquipLayout::kJewelTenBtn, 0, 0, 100000, 10, false, true, kCharge, 0},
        {"bag full, free silver", CallEquipLayout::kSilverOneBtn, 2, 0, 100000, 3000, true, true, kNoRoom, 0},
        {"bag full, free jewel", CallEquipLayout::kJewelOneBtn, 2, 0, 100000, 3000, true, true, kNoRoom, 0},
        {"bag full, jewel ten", CallEquipLayout::kJewelTenBtn, 2, 0, 100000, 3000, true, true, kNoRoom, 0},
        {"no connection", CallEquipLayout::kJewelTenBtn, 2, 0, 100000, 3000, false, false, kDisconnect, 0},
    };
    for (const auto& c : cases) {
        // A fresh player for each row drops the pieces an earlier row put in the bag. The last row
        // follows three full-bag rows and must end in a disconnect, not in the no-room tip.
        Data::g_player.ReloadAllData();
        setLevel30();
        role().byFreeSilverCall = static_cast<uint8_t>(c.freeSilver);
        role().iFreeJewelCountDown = c.countdown;
        role().dwGold = c.gold;
        role().dwDiamond = c.diamonds;
        // This must follow setLevel30(), because the number of pieces comes from the bag capacity
        // at the current level. The full-bag rows also have free draws, gold and diamonds, so the
        // bag is the one thing that can stop them.
        if (c.full) fillEquipBag();
        CCallEquipLayer* screen = open();
        ASSERT_NE(screen, nullptr) << c.name;
        // The records are emptied after the screen has opened, so what is counted below comes from
        // the press and not from opening.
        sent_.clear();
        doors_.clear();
        console_.clear();
        GameNet::g_iGameNetStatus = 0;
        g_iReconnectControl = 0;
        // The connection drops after the screen is up and returns right after the press, so the
        // press alone meets it. The status was set to 0 just before, so a 3 found afterwards was
        // put there by the press.
        connected_ = c.connected;
        press(screen, c.button);
        connected_ = true;
        const auto draws = drawRequests();
        if (c.outcome == kSends) {
            // An ASSERT, since the next line reads draws[0] and would run past an empty list.
            ASSERT_EQ(draws.size(), 1u) << c.name;
            EXPECT_EQ(draws[0], std::vector<uint8_t>{c.kind}) << c.name;
            EXPECT_EQ(screen->GetDrawType(), c.kind) << c.name;
            EXPECT_TRUE(screen->IsDrawPending()) << c.name;
        } else {
            EXPECT_TRUE(draws.empty()) << c.name;
        }
        EXPECT_EQ(doorCount(kMoneyProductPopup), c.outcome == kBuyGold ? 1 : 0) << c.name;
        EXPECT_EQ(_pBuyDiamondTipsLayer != nullptr, c.outcome == kCharge) << c.name;
        EXPECT_EQ(consoleHas(std::string("system tip{") + Game::GameString(66) + "}"), c.outcome == kNoRoom) << c.name;
        EXPECT_EQ(GameNet::g_iGameNetStatus.load() == 3, c.outcome == kDisconnect) << c.name;
        clearOverlays();
        // Releasing the screen makes the next row build a new one, so a draw left pending by this
        // row cannot carry over.
        Game::CRootScene::ReleaseInterface(Game::UILT_CallEquip);
        frame(0.01f);
    }
}

TEST_F(CallEquip, LabelsFollowTheCountdownAndTheFreeDraws) {
    // The status label has two texts and two places: text 64 at x 574 when the jewel draw is free,
    // text 65 at x 625 when a clock is shown too. The clock splits the seconds: 3725 = 1 x 3600 +
    // 2 x 60 + 5, shown as "01:02:05". Text and place are not checked in rows where the label is
    // hidden.
    const struct {
        int countdown;
        bool status, countdownShown;
        unsigned statusText;
        eng::Vec2 at;
        const char* clock;
    } cases[] = {
        {-1, false, false, 0, {}, nullptr},
        {-7, false, false, 0, {}, nullptr},  // below -1 counts as hidden
        {0, true, false, 64, eng::Vec2(574, 894), nullptr},
        {3725, true, true, 65, eng::Vec2(625, 894), "01:02:05"},
    };
    for (const auto& c : cases) {
        role().iFreeJewelCountDown = c.countdown;
        role().byFreeSilverCall = 2;
        CCallEquipLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        // open() is called again here without a release in between, so the labels are redrawn
        // explicitly from the countdown just written to the role.
        screen->initializeInfo();
        EXPECT_EQ(shown(screen, CallEquipLayout::kJewelStatus), c.status) << c.countdown;
        // The free silver label hangs on the jewel countdown as well: the role has two free silver
        // draws in every row, yet a negative countdown hides the label.
        EXPECT_EQ(shown(screen, CallEquipLayout::kFreeSilver), c.status) << c.countdown;
        EXPECT_EQ(shown(screen, CallEquipLayout::kJewelCountdown), c.countdownShown) << c.countdown;
        EXPECT_EQ(shown(screen, CallEquipLayout::kJewelOneStamp), c.countdown == 0) << c.countdown;
        // A hidden countdown does not mean free: at -1 the label still shows the price from row 2,
        // and text 178 replaces it at exactly 0.
        EXPECT_EQ(label(screen, CallEquipLayout::kJewelOnePrice)->getStringValue(),
                  c.countdown == 0 ? std::string(Game::GameString(178)) : std::to_string(price(2)))
            << c.countdown;
        if (c.status) {
            eng::ui::Label* status = label(screen, CallEquipLayout::kJewelStatus);
            EXPECT_EQ(status->getStringValue(), Game::GameString(c.statusText)) << c.countdown;
            EXPECT_FLOAT_EQ(status->getPosition().x, c.at.x) << c.countdown;
            EXPECT_FLOAT_EQ(status->getPosition().y, c.at.y) << c.countdown;
        }
        if (c.clock) {
            EXPECT_EQ(label(screen, CallEquipLayout::kJewelCountdown)->getStringValue(), c.clock);
        }
    }
    // The free silver draws: the count of the day's, the stamp and text 178 for the price.
    CCallEquipLayer* screen = CCallEquipLayer::Instance();
    ASSERT_NE(screen, nullptr);
    // The countdown is still 3725 from the last row above, so from here on the silver count is the
    // one thing that changes the silver labels.
    role().byFreeSilverCall = 2;
    screen->initializeInfo();
    EXPECT_EQ(label(screen, CallEquipLayout::kFreeSilver)->getStringValue(),
              "2/" + std::to_string(g_pSLotteryBaseData[0]->iFreePerDay));
    EXPECT_TRUE(shown(screen, CallEquipLayout::kSilverOneStamp));
    EXPECT_EQ(label(screen, CallEquipLayout::kSilverOnePrice)->getStringValue(), Game::GameString(178));
    role().byFreeSilverCall = 0;
    screen->initializeInfo();
    EXPECT_FALSE(shown(screen, CallEquipLayout::kSilverOneStamp));
    EXPECT_EQ(label(screen, CallEquipLayout::kSilverOnePrice)->getStringValue(), std::to_string(price(0)));
    EXPECT_EQ(label(screen, CallEquipLayout::kSilverTenPrice)->getStringValue(), std::to_string(price(1)));
    EXPECT_EQ(label(screen, CallEquipLayout::kJewelTenPrice)->getStringValue(), std::to_string(price(3)));
    // The player model's second tick reaches the countdown through the player hooks.
    role().iFreeJewelCountDown = 61;
    // There is no initializeInfo() call this time: the hook by itself has to bring the new value
    // to the label. 61 seconds read as "00:01:01".
    Data::PlayerHooks().RefreshJewelTime();
    EXPECT_EQ(label(screen, CallEquipLayout::kJewelCountdown)->getStringValue(), "00:01:01");
}

// The steps build on each other, so their order matters: the free jewel draw starts the countdown,
// which makes the later single jewel draws paid ones. Purchase reports add up over the whole test
// and are counted at the end.
TEST_F(CallEquip, TheReplyMovesTheCountersOncePerRequestAndReportsOnlyPaidJewelDraws) {
    Config::g_iPlatfromID = 3;  // a platform with analytics
    role().byFreeSilverCall = 2;
    role().iFreeJewelCountDown = 0;
    CCallEquipLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(g_pCallEquipLayer, screen);

    // Free silver one: 2 of the day's free draws become 1; a stray second reply changes nothing.
    press(screen, CallEquipLayout::kSilverOneBtn);
    // The press leaves the free count alone and the reply takes one off. This reply does not name
    // a kind, so what it counts for depends on the draw the screen has pending; once that is
    // settled, the second reply finds nothing to count.
    reply();
    EXPECT_EQ(role().byFreeSilverCall, 1);
    EXPECT_EQ(label(screen, CallEquipLayout::kFreeSilver)->getStringValue(),
              "1/" + std::to_string(g_pSLotteryBaseData[0]->iFreePerDay));
    EXPECT_EQ(doorCount(kCallResultPopup), 1) << "the result show starts";
    reply();
    EXPECT_EQ(role().byFreeSilverCall, 1);

    // Free jewel one: the countdown becomes the cool-down and runs; no purchase.
    clearOverlays();
    press(screen, CallEquipLayout::kJewelOneBtn);
    // The record still holds the silver draw from before, so the newest request is the one to look
    // at.
    ASSERT_EQ(drawRequests().back(), std::vector<uint8_t>{3});
    reply();
    // 86400 seconds is the free jewel period the fixture puts in the role, a full day, which the
    // clock shows as "24:00:00" rather than wrapping to zero.
    EXPECT_EQ(role().iFreeJewelCountDown, 86400);
    EXPECT_TRUE(shown(screen, CallEquipLayout::kJewelCountdown));
    EXPECT_EQ(label(screen, CallEquipLayout::kJewelCountdown)->getStringValue(), "24:00:00");
    EXPECT_FALSE(Data::g_player.GetGameFlag(Data::EGF_CALL_RESULT));
    EXPECT_TRUE(purchases().empty()) << "a free draw is no purchase";

    // A refused jewel draw (too few diamonds) sends and reports nothing.
    clearOverlays();
    role().dwDiamond = 0;
    // The countdown now stands at 86400, so this draw has to be paid for, and with no diamonds it
    // is stopped before sending. The reply that follows therefore belongs to no draw, and the
    // banner for the first paid draw must stay.
    press(screen, CallEquipLayout::kJewelOneBtn);
    clearOverlays();
    reply();
    EXPECT_TRUE(purchases().empty());
    EXPECT_TRUE(shown(screen, CallEquipLayout::kFirstPaidBanner));

    // Paid jewel one: flag 6 and the banner goes; reported from the reply, not before.
    role().dwDiamond = 3000;
    press(screen, CallEquipLayout::kJewelOneBtn);
    EXPECT_TRUE(purchases().empty()) << "nothing reported before the reply";
    reply();
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_CALL_RESULT));
    EXPECT_FALSE(shown(screen, CallEquipLayout::kFirstPaidBanner));
    EXPECT_EQ(role().iFreeJewelCountDown, 86400) << "a paid draw leaves the countdown";

    // Jewel ten: reported with row 3's price.
    clearOverlays();
    press(screen, CallEquipLayout::kJewelTenBtn);
    reply();
    // A second reply to the same press must not add a report. The total of two is then one for the
    // paid single draw and one for the ten.
    reply();
    const auto reports = purchases();
    ASSERT_EQ(reports.size(), 2u);
    // The first argument is 1 for the single jewel draw and 2 for the ten, not the request's kinds
    // 3 and 4. The second is the price from the matching table row.
    EXPECT_EQ(reports[0].args[0].number, 1);
    EXPECT_EQ(reports[0].args[1].number, price(2));
    EXPECT_EQ(reports[1].args[0].number, 2);
    EXPECT_EQ(reports[1].args[1].number, price(3));
}

TEST_F(CallEquip, AnErrorMessageEndsTheAwaitedDrawSoALaterReplyCountsNothing) {
    role().byFreeSilverCall = 2;
    CCallEquipLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen, CallEquipLayout::kSilverOneBtn);
    ASSERT_TRUE(screen->IsDrawPending());

    // The server's error message (2,1): a 32-bit code, the lottery's failure.
    alignas(8) uint8_t buffer[Net::NM_PacketHeaderLen + 8] = {};
    auto* packet = reinterpret_cast<Net::_SNetPacket*>(buffer);
    packet->MsgType = 2;
    packet->MsgId = 1;
    packet->DataLen = 4;
    // The code is four bytes long with the low byte first. The other three stay 0 from the zeroed
    // buffer, so the handler reads 90.
    packet->Data()[0] = 90;  // ERROR_EQUIP_LOTTERY_FAILE
    GameNet::Recv_NGL_ERROR(packet);
    EXPECT_FALSE(screen->IsDrawPending());
    EXPECT_EQ(role().byFreeSilverCall, 2) << "a refused draw counts nothing";
    reply();
    EXPECT_EQ(role().byFreeSilverCall, 2) << "a reply after the refusal is stray";

    // The next draw awaits its own reply and counts once.
    clearOverlays();
    press(screen, CallEquipLayout::kSilverOneBtn);
    // The refusal must end the wait without blocking the button: a new press is pending again, and
    // its reply takes the count from 2 to 1.
    EXPECT_TRUE(screen->IsDrawPending());
    reply();
    EXPECT_EQ(role().byFreeSilverCall, 1);
}

TEST_F(CallEquip, TheRateButtonsOpenTheirPopupsAndTheCloseRemovesThem) {
    CCallEquipLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    press(screen, CallEquipLayout::kSilverRatesBtn);
    ASSERT_NE(g_ProbabilitySilverLayer, nullptr);
    EXPECT_EQ(g_ProbabilitySilverLayer->getParent(), scene_->getFirstNode());
    EXPECT_EQ(g_ProbabilitySilverLayer->getFilterPriority(), -2040);
    press(LoginLayouts::FindWidget(g_ProbabilitySilverLayer->getLayoutRoot(), ProbabilityLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(g_ProbabilitySilverLayer, nullptr);

    press(screen, CallEquipLayout::kJewelRatesBtn);
    ASSERT_NE(g_ProbabilityGoldLayer, nullptr);
    // The jewel pop-up is already up, so asking for kind 2 must not stack another layer, and kind
    // 3 must open nothing. The silver pop-up was closed earlier, so a child count of one is exact.
    OpenProbabilityManualLayer(nullptr, 2);
    OpenProbabilityManualLayer(nullptr, 3);  // no such kind
    EXPECT_EQ(scene_->getFirstNode()->getChildrenCount(), 1u) << "one pop-up";
    press(LoginLayouts::FindWidget(g_ProbabilityGoldLayer->getLayoutRoot(), ProbabilityLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(g_ProbabilityGoldLayer, nullptr);
}

TEST_F(CallEquip, TheScreenClearsItsPointersWhenReleased) {
    ASSERT_NE(open(), nullptr);
    // Checked while the screen is open, so the null rows at the end prove that the release cleared
    // the table, not that it was never filled. price() reads these rows and gives -1 once they are
    // gone.
    EXPECT_NE(g_pSLotteryBaseData[3], nullptr);
    Game::CRootScene::ReleaseInterface(Game::UILT_CallEquip);
    frame(0.01f);
    EXPECT_EQ(CCallEquipLayer::Instance(), nullptr);
    EXPECT_EQ(g_pCallEquipLayer, nullptr);
    for (const SHeroLotteryData* row : g_pSLotteryBaseData) EXPECT_EQ(row, nullptr);
}

}  // namespace
}  // namespace summontest
