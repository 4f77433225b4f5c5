// The first-charge and month-card pages: their icons, buttons and labels, the month-card claim
// (11,7) with its in-flight guard and its reply, and the first-charge tab's removal by a
// recharge reply.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameLogic/Net/ShopHandlers.h"
#include "UI/Common/HeroDisplay.h"
#include "UI/Events/MonthCardLayer.h"
#include "UI/Seams/RankShopSeams.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "recharge_fixture.h"
#include "test_support/received_packet.h"

namespace eventstest {
namespace {

using namespace Event;
using Bytes = std::vector<uint8_t>;

// A recharge screen that only says it is open (the recharge reply acts only then).
struct OpenShop : IShopLayer {
    void refreshVipGiftBtnState() override {}
    void SetCurVipLvlInfo() override {}
    void refreshByTag(uint32_t, uint16_t) override { ++tagRefreshes; }
    void refreshByMonthlyCard(uint32_t, uint16_t) override {}
    int tagRefreshes = 0;
};

// The quality stars shown on an icon.
int starsUnder(eng::ui::Widget* icon) {
    int n = 0;
    for (eng::Node* c : icon->getChildren()) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(c);
        n += image && image->isVisible() && image->getTextureFile() == kQualityStarPicture;
    }
    return n;
}

class OfferPages : public RechargeTest {
protected:
    void TearDown() override {
        g_ShopLayer = nullptr;
        RechargeTest::TearDown();
    }
    std::string daysText(CEventMainLayer* hub) const {
        auto* label = dynamic_cast<eng::ui::Label*>(widget(hub, ET_MONTH_CARD, MonthCardLayout::kDays));
        return label ? label->getStringValue() : "?";
    }
};

TEST_F(OfferPages, FirstChargeShowsItsRowWithTheHerosStarsAndPaysThroughTheRechargeScreen) {
    CEventMainLayer* hub = openOn(ET_FIRST_RECHARGE);
    ASSERT_NE(hub, nullptr);
    CInitializeProgress* page = hub->GetPage(ET_FIRST_RECHARGE);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetBuildState(), CInitializeProgress::kBuilt);
    EXPECT_EQ(page->GetRootWidget()->getParent(), hub->GetPageArea());
    // The sample row: hero 30101 (quality 3 in the sample) and two items 60003.
    const SAwardBaseData* row = tables_->m_AwardBaseData.getFirstFeeAward();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->iEntryCount, 2);
    const SHeroBaseData* hero = tables_->m_HeroBaseData.GetHeroBaseByID(30101);
    ASSERT_NE(hero, nullptr);
    eng::ui::Widget* icons[4] = {};
    for (int i = 0; i < 4; ++i) {
        icons[i] = widget(hub, ET_FIRST_RECHARGE, RechargeIcons::kNames[i]);
        ASSERT_NE(icons[i], nullptr) << i;
    }
    EXPECT_TRUE(icons[0]->isVisible());
    EXPECT_TRUE(icons[1]->isVisible());
    EXPECT_FALSE(icons[2]->isVisible());
    EXPECT_FALSE(icons[3]->isVisible());
    EXPECT_EQ(starsUnder(icons[0]), std::min(hero->iQuality, 5));
    EXPECT_EQ(starsUnder(icons[1]), 0);  // an item has none

    // A rebuild (a reconnect) keeps the widgets: no second set of stars.
    hub->RefreshEventActivityForReconnect();
    buildCurrent(hub);
    EXPECT_EQ(starsUnder(icons[0]), std::min(hero->iQuality, 5));

    const int before = clicks();
    press(widget(hub, ET_FIRST_RECHARGE, FirstRechargeLayout::kPay));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(shopOpened_, 1);
}

TEST_F(OfferPages, ARechargeReplyWithTheShopOpenRemovesTheFirstChargeTab) {
    CEventMainLayer* hub = openOn(ET_FIRST_RECHARGE);
    ASSERT_NE(hub, nullptr);
    OpenShop shop;
    g_ShopLayer = &shop;
    // Kind 2 (not the month card), 60 charged, tag 1 from now on.
    dmtest::ReceivedPacket reply(7, 5, {2, 60, 0, 0, 0, 60, 0, 0, 0, 60, 0, 0, 0, 0, 0, 1, 0, 0});
    GameNet::Recv_NET_GS_SHOP_CHARGE(reply.get());
    EXPECT_EQ(hub->GetValidIndexByEventType(ET_FIRST_RECHARGE), -1);
    EXPECT_FALSE(hub->HasActivityPage(ET_FIRST_RECHARGE));
    EXPECT_EQ(hub->GetCurrentKind(), hub->GetTabs().front());
    EXPECT_EQ(shop.tagRefreshes, 1);
    // A second reply finds no page: nothing is removed twice.
    GameNet::Recv_NET_GS_SHOP_CHARGE(reply.get());
    EXPECT_EQ(consoleCount("RemoveNoUseActivityLayer"), 0);
}

TEST_F(OfferPages, MonthCardLabelsAndClaimButtonFollowTheDaysAndTodaysFlag) {
    const struct {
        const char* name;
        uint8_t days;
        bool taken;
        bool labels, enabled, bright;
        const char* shown;
    } cases[] = {
        {"five days, not taken", 5, false, true, true, true, "5"},
        {"five days, taken today", 5, true, true, true, false, "4"},
        {"one day, taken today", 1, true, true, true, false, "0"},
        {"no card", 0, false, false, false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        role().byMonthCardDays = c.days;
        Data::g_player.SetGameFlag(Data::EGF_MONTH_CARD, c.taken);
        CEventMainLayer* hub = openOn(ET_MONTH_CARD);
        ASSERT_NE(hub, nullptr);
        for (const char* label : {MonthCardLayout::kLeftDaysTips, MonthCardLayout::kDays, MonthCardLayout::kBuyTips})
            EXPECT_EQ(widget(hub, ET_MONTH_CARD, label)->isVisible(), c.labels) << label;
        eng::ui::Widget* claim = widget(hub, ET_MONTH_CARD, MonthCardLayout::kClaim);
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->isEnabled(), c.enabled);
        if (c.enabled) {
            EXPECT_EQ(claim->isBright(), c.bright);
        }
        if (c.shown) {
            EXPECT_EQ(daysText(hub), c.shown);
        }
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
    }
}

TEST_F(OfferPages, TwoQuickClaimTapsSendOneClaimUntilTheReplyOrTheTimeOut) {
    role().byMonthCardDays = 5;
    CEventMainLayer* hub = openOn(ET_MONTH_CARD);
    ASSERT_NE(hub, nullptr);
    auto* page = dynamic_cast<CMonthCardLayer*>(hub->GetPage(ET_MONTH_CARD));
    ASSERT_NE(page, nullptr);
    eng::ui::Widget* claim = widget(hub, ET_MONTH_CARD, MonthCardLayout::kClaim);
    const int before = clicks();
    press(claim);
    press(claim);
    EXPECT_EQ(requests(11, 7), (std::vector<Bytes>{{1, 0, 0, 0}}));  // no waiting overlay either
    EXPECT_EQ(clicks(), before + 2);
    EXPECT_TRUE(page->IsClaimInFlight());
    EXPECT_TRUE(consoleHas("month-card claim already sent: tap ignored"));

    // No reply within the overlay's time-out (a refused claim): the next tap claims again.
    now_ += CMonthCardLayer::kClaimTimeoutSeconds - 1;
    press(claim);
    EXPECT_EQ(requests(11, 7).size(), 1u);
    now_ += 1;
    press(claim);
    EXPECT_EQ(requests(11, 7).size(), 2u);

    // The model's refresh (the card's clock or a purchase) ends the claim in flight too.
    hooks_.UpdateEventPage(ET_MONTH_CARD);
    EXPECT_FALSE(page->IsClaimInFlight());
    press(claim);
    EXPECT_EQ(requests(11, 7).size(), 3u);
}

TEST_F(OfferPages, TheClaimReplyShowsOneDayLessAndADimmedButtonThatDoesNothing) {
    role().byMonthCardDays = 5;
    CEventMainLayer* hub = openOn(ET_MONTH_CARD);
    ASSERT_NE(hub, nullptr);
    frame(0.01f);  // the first draw's red dots
    EXPECT_TRUE(hub->GetTabBox(hub->GetValidIndexByEventType(ET_MONTH_CARD))->getChildWidgetByTag(1)->isVisible());
    eng::ui::Widget* claim = widget(hub, ET_MONTH_CARD, MonthCardLayout::kClaim);
    press(claim);
    ASSERT_EQ(requests(11, 7).size(), 1u);
    // One award record (a small tonic 60001), then the card's time left (86400 s).
    Bytes payload = {1, 2, 0x61, 0xEA, 1, 0, 0, 0};
    payload.resize(payload.size() + 8, 0);
    for (uint8_t b : {0x80, 0x51, 0x01, 0x00}) payload.push_back(b);
    dmtest::ReceivedPacket reply(11, 7, payload);
    GameNet::Recv_NET_GS_AWARD_MONTHCARD(reply.get());
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_MONTH_CARD));
    EXPECT_EQ(daysText(hub), "4");
    EXPECT_TRUE(claim->isEnabled());
    EXPECT_FALSE(claim->isBright());
    EXPECT_FALSE(hub->GetTabBox(hub->GetValidIndexByEventType(ET_MONTH_CARD))->getChildWidgetByTag(1)->isVisible());
    const int before = clicks();
    press(claim);
    EXPECT_EQ(clicks(), before);  // not even the click
    EXPECT_EQ(requests(11, 7).size(), 1u);
}

TEST_F(OfferPages, TheBuyButtonOpensTheRechargeScreenOnlyWithThreeDaysOrFewerLeft) {
    for (uint8_t days : {uint8_t{4}, uint8_t{3}, uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(days));
        role().byMonthCardDays = days;
        CEventMainLayer* hub = openOn(ET_MONTH_CARD);
        ASSERT_NE(hub, nullptr);
        const int opened = shopOpened_, before = clicks();
        press(widget(hub, ET_MONTH_CARD, MonthCardLayout::kBuy));
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(shopOpened_, opened + (days <= CMonthCardLayer::kBuyDaysLimit ? 1 : 0));
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
    }
}

}  // namespace
}  // namespace eventstest
