// The open-server and sign-in pages on the sample tables (seven open-server rows, thirty
// sign-in rows): the staged build, the shared reward row (claim states, day digits, the VIP
// badge, the month's hero soul), the claim requests on the wire and their replies.
#include <gtest/gtest.h>

#include <ctime>

#include "UI/Events/InnerEverydaySign.h"
#include "UI/Events/RewardLayer.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "events_fixture.h"

namespace eventstest {
namespace {

using namespace Event;
using Bytes = std::vector<uint8_t>;

class DayPages : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        role().byOpenServerAwardDays = 2;
        role().bySignInNum = 9;
    }
    CRewardLayer* rewardPage(CEventMainLayer* hub) { return dynamic_cast<CRewardLayer*>(hub->GetPage(ET_REWARD)); }
    CInnerEverydaySign* signPage(CEventMainLayer* hub) {
        return dynamic_cast<CInnerEverydaySign*>(hub->GetPage(ET_EVERYDAY_SIGN));
    }
    static eng::ui::Widget* row(CDayRewardPage* page, int i) { return page->GetListView()->getItem(i); }
    static eng::ui::Widget* part(eng::ui::Widget* r, int tag) { return r ? r->getChildWidgetByTag(tag) : nullptr; }
    static CInitializeProgress::ERowState shownState(eng::ui::Widget* r) {
        eng::ui::Widget* button = part(r, EventRewardRow::kClaimBtn);
        if (part(r, EventRewardRow::kClaimedMark)->isVisible() && !button->isVisible()) return CInitializeProgress::kClaimed;
        if (button->isVisible() && button->isBright() && button->isTouchEnabled()) return CInitializeProgress::kClaimable;
        EXPECT_TRUE(button->isVisible() && !button->isBright() && !button->isTouchEnabled());
        return CInitializeProgress::kNotClaimable;
    }
    static std::string picture(eng::ui::Widget* w) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(w);
        return image ? image->getTextureFile() : "";
    }
    // The sign-in page shown and built.
    CInnerEverydaySign* openSignIn(CEventMainLayer* hub) {
        tapTab(hub, hub->GetValidIndexByEventType(ET_EVERYDAY_SIGN));
        buildCurrent(hub);
        return signPage(hub);
    }
};

TEST_F(DayPages, PagesBuildOverFramesAndOnlyWhileTheirTabIsCurrent) {
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    CRewardLayer* reward = rewardPage(hub);
    ASSERT_NE(reward, nullptr);
    // One idle frame, the layout on screen with no rows, then five rows and the last two.
    std::vector<int> rowsOnScreen;
    for (int i = 0; i < 8 && reward->GetBuildState() != CInitializeProgress::kBuilt; ++i) {
        frame(0.01f);
        if (reward->GetRootWidget() && reward->GetRootWidget()->getParent() == hub->GetPageArea())
            rowsOnScreen.push_back(reward->GetBuiltRowCount());
    }
    EXPECT_EQ(rowsOnScreen, (std::vector<int>{0, 5, 7, 7}));
    EXPECT_EQ(reward->GetBuildState(), CInitializeProgress::kBuilt);
    EXPECT_EQ(signPage(hub)->GetBuildState(), CInitializeProgress::kIdle);

    // The sign-in page: one row a frame, thirty in all, its layout in the page area.
    tapTab(hub, hub->GetValidIndexByEventType(ET_EVERYDAY_SIGN));
    CInnerEverydaySign* sign = signPage(hub);
    std::vector<int> counts;
    for (int i = 0; i < 40 && sign->GetBuildState() != CInitializeProgress::kBuilt; ++i) {
        frame(0.01f);
        counts.push_back(sign->GetBuiltRowCount());
    }
    ASSERT_GE(counts.size(), 32u);
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(counts[static_cast<size_t>(n) + 1], n) << n;
    EXPECT_EQ(sign->GetListView()->getItems().size(), 30u);
    EXPECT_EQ(sign->GetRootWidget()->getParent(), hub->GetPageArea());
    EXPECT_EQ(consoleCount("Inner Every Day sign finished!"), 1);
    EXPECT_EQ(reward->GetRootWidget()->getParent(), nullptr);

    // A reconnect sends both built pages back to the start; the current one rebuilds the same
    // rows (one tens digit per row), the other waits for its tab.
    const eng::Vec2 dayTen = part(row(sign, 9), EventRewardRow::kDayImage)->getPosition();
    hub->RefreshEventActivityForReconnect();
    EXPECT_EQ(reward->GetBuildState(), CInitializeProgress::kIdle);
    buildCurrent(hub);
    EXPECT_EQ(sign->GetListView()->getItems().size(), 30u);
    EXPECT_EQ(part(row(sign, 9), EventRewardRow::kDayImage)->getPosition().x, dayTen.x);
    int clones = 0;
    for (eng::Node* n : row(sign, 9)->getChildren()) clones += n->getTag() == EventRewardRow::kDayCloneTag ? 1 : 0;
    EXPECT_EQ(clones, 1);
    EXPECT_EQ(reward->GetBuildState(), CInitializeProgress::kIdle);
}

TEST_F(DayPages, RowsShowDaysBeforeTodayClaimedTodayClaimableAndLaterDaysNotYet) {
    for (bool claimedToday : {false, true}) {
        SCOPED_TRACE(claimedToday);
        Data::g_player.SetGameFlag(Data::EGF_OPEN_SERVER_AWARD, claimedToday);
        CEventMainLayer* hub = open();
        buildCurrent(hub);
        CRewardLayer* page = rewardPage(hub);
        const CInitializeProgress::ERowState today =
            claimedToday ? CInitializeProgress::kClaimed : CInitializeProgress::kClaimable;
        const CInitializeProgress::ERowState expected[] = {CInitializeProgress::kClaimed, CInitializeProgress::kClaimed,
                                                           today, CInitializeProgress::kNotClaimable,
                                                           CInitializeProgress::kNotClaimable};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(shownState(row(page, i)), expected[i]) << i;
            EXPECT_EQ(row(page, i)->getTag(), 1000 + i);
        }
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
    }
}

TEST_F(DayPages, DayDigitsVipBadgesAndTheMonthsHeroSoul) {
    // The login time in February, local time: the sign-in page's hero soul is that month's.
    std::tm february{};
    february.tm_year = 126;
    february.tm_mon = 1;
    february.tm_mday = 10;
    february.tm_hour = 12;
    february.tm_isdst = -1;
    role().dwLoginTime = static_cast<uint32_t>(std::mktime(&february));
    CEventMainLayer* hub = open();
    CInnerEverydaySign* page = openSignIn(hub);
    ASSERT_NE(page, nullptr);
    const std::string digit = "json/texture/pic/sz/pic_shuzi3_00";
    // Day 5: one digit.
    EXPECT_EQ(picture(part(row(page, 4), EventRewardRow::kDayImage)), digit + "5.png");
    EXPECT_EQ(part(row(page, 4), EventRewardRow::kDayCloneTag), nullptr);
    // Day 10: "1" and "0" side by side, each moved by a quarter of their widths.
    eng::ui::Widget* units = part(row(page, 9), EventRewardRow::kDayImage);
    eng::ui::Widget* tens = part(row(page, 9), EventRewardRow::kDayCloneTag);
    ASSERT_NE(tens, nullptr);
    EXPECT_EQ(picture(units), digit + "0.png");
    EXPECT_EQ(picture(tens), digit + "1.png");
    const eng::Vec2 model = part(page->GetListView()->getItemModel(), EventRewardRow::kDayImage)->getPosition();
    const float w = (units->getSize().width + tens->getSize().width) * units->getScaleX() / 4;
    EXPECT_FLOAT_EQ(units->getPositionX(), model.x + w);
    EXPECT_FLOAT_EQ(tens->getPositionX(), model.x - w);
    EXPECT_FLOAT_EQ(tens->getPositionY(), model.y);
    EXPECT_EQ(tens->getLocalZOrder(), EventRewardRow::kDayCloneZ);
    // Days 99 and 100 on rows made from the model: 99 two digits, 100 the picture unchanged.
    const std::string modelPicture = picture(part(page->GetListView()->getItemModel(), EventRewardRow::kDayImage));
    for (const auto& day : {std::pair<int, const char*>{99, "9.png"}, {100, nullptr}}) {
        eng::ui::Widget* r = page->GetListView()->getItemModel()->clone();
        r->retain();
        page->initialize_RewardItemLayer(r, day.first - 1, tables_->m_AwardBaseData.getSigninAward(0));
        if (day.second) {
            EXPECT_EQ(picture(part(r, EventRewardRow::kDayImage)), digit + day.second);
            EXPECT_EQ(picture(part(r, EventRewardRow::kDayCloneTag)), digit + "9.png");
        } else {
            EXPECT_EQ(picture(part(r, EventRewardRow::kDayImage)), modelPicture);
            EXPECT_EQ(part(r, EventRewardRow::kDayCloneTag), nullptr);
        }
        r->release();
    }
    // The VIP badge only above level 0 (sample rows 209 and 210 ask for VIP 2).
    EXPECT_FALSE(part(row(page, 0), EventRewardRow::kVipBadge)->isVisible());
    EXPECT_TRUE(part(row(page, 8), EventRewardRow::kVipBadge)->isVisible());
    // Day 10's hero soul: February's debris row (hero 30204, ten souls), not the row's own
    // count of one; its second reward shows; icons past the row's count are hidden.
    auto* soulCount = dynamic_cast<eng::ui::Label*>(part(part(row(page, 9), 100), 3));
    ASSERT_NE(soulCount, nullptr);
    EXPECT_EQ(soulCount->getStringValue(), "10");
    EXPECT_TRUE(part(row(page, 9), 101)->isVisible());
    EXPECT_FALSE(part(row(page, 9), 102)->isVisible());
    EXPECT_FALSE(part(row(page, 9), 103)->isVisible());
    // Day 30 holds four rewards: every icon shows.
    for (int tag = 100; tag < 104; ++tag) EXPECT_TRUE(part(row(page, 29), tag)->isVisible()) << tag;
}

TEST_F(DayPages, OnlyTodaysUnclaimedRowSendsItsIndex) {
    CEventMainLayer* hub = open();
    buildCurrent(hub);
    CRewardLayer* reward = rewardPage(hub);
    // Earlier and later rows send nothing (their buttons take no touch; the claim itself also
    // checks the row).
    reward->OnEventReward(part(row(reward, 3), EventRewardRow::kClaimBtn));
    reward->OnEventReward(part(row(reward, 1), EventRewardRow::kClaimBtn));
    EXPECT_TRUE(requests(11, 1).empty());
    press(part(row(reward, 2), EventRewardRow::kClaimBtn));
    EXPECT_EQ(requests(11, 1), (std::vector<Bytes>{{0x02}}));

    CInnerEverydaySign* sign = openSignIn(hub);
    press(part(row(sign, 9), EventRewardRow::kClaimBtn));
    EXPECT_EQ(requests(11, 2), (std::vector<Bytes>{{0x09}}));
    // Claimed today: nothing more.
    Data::g_player.SetGameFlag(Data::EGF_SIGN_IN, true);
    sign->ReLoadData();
    buildCurrent(hub);
    sign->OnEventReward(part(row(sign, 9), EventRewardRow::kClaimBtn));
    EXPECT_EQ(requests(11, 2).size(), 1u);
}

TEST_F(DayPages, RepliesMarkTodayAndTheLastOpenServerDayRemovesItsTab) {
    CEventMainLayer* hub = open();
    buildCurrent(hub);
    eng::ui::Widget* dot = hub->GetTabBox(0)->getChildWidgetByTag(EventMainLayout::kRedDotTag);
    EXPECT_TRUE(dot->isVisible());
    emptyAwardReply(1, &GameNet::Recv_NET_GS_AWARD_LOGIN);
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_OPEN_SERVER_AWARD));
    EXPECT_EQ(shownState(row(rewardPage(hub), 2)), CInitializeProgress::kClaimed);
    EXPECT_FALSE(dot->isVisible());

    CInnerEverydaySign* sign = openSignIn(hub);
    eng::ui::Widget* signDot =
        hub->GetTabBox(hub->GetValidIndexByEventType(ET_EVERYDAY_SIGN))->getChildWidgetByTag(EventMainLayout::kRedDotTag);
    EXPECT_TRUE(signDot->isVisible());
    emptyAwardReply(2, &GameNet::Recv_NET_GS_AWARD_SIGN);
    EXPECT_TRUE(Data::g_player.GetGameFlag(Data::EGF_SIGN_IN));
    EXPECT_EQ(shownState(row(sign, 9)), CInitializeProgress::kClaimed);
    EXPECT_FALSE(signDot->isVisible());
}

TEST_F(DayPages, TheLastOpenServerClaimRemovesTheTabAndShowsTheFirstRemaining) {
    role().byOpenServerAwardDays = 6;  // today's row is the last of seven
    fakeMissingPages();
    CEventMainLayer* hub = open();
    buildCurrent(hub);
    emptyAwardReply(1, &GameNet::Recv_NET_GS_AWARD_LOGIN);
    EXPECT_EQ(hub->GetValidIndexByEventType(ET_REWARD), -1);
    EXPECT_EQ(hub->GetPage(ET_REWARD), nullptr);
    EXPECT_EQ(hub->GetCurrentKind(), ET_FIRST_RECHARGE);
    EXPECT_EQ(selectedTabs(hub), std::vector<int>{0});
    buildCurrent(hub);
    EXPECT_EQ(hub->GetPage(ET_FIRST_RECHARGE)->GetRootWidget()->getParent(), hub->GetPageArea());
}

TEST_F(DayPages, AReconnectRebuildsTheSignInPageFromThePlayersNewDay) {
    CEventMainLayer* hub = open();
    CInnerEverydaySign* sign = openSignIn(hub);
    ASSERT_EQ(shownState(row(sign, 9)), CInitializeProgress::kClaimable);
    // The new role record: a day later, already signed in.
    role().bySignInNum = 10;
    Data::g_player.SetGameFlag(Data::EGF_SIGN_IN, true);
    hub->RefreshEventActivityForReconnect();
    buildCurrent(hub);
    EXPECT_EQ(sign->GetCurrentIndex(), 10);
    EXPECT_TRUE(sign->IsClaimedToday());
    EXPECT_EQ(shownState(row(sign, 9)), CInitializeProgress::kClaimed);
    EXPECT_EQ(shownState(row(sign, 10)), CInitializeProgress::kClaimed);
    EXPECT_EQ(shownState(row(sign, 11)), CInitializeProgress::kNotClaimable);
}

TEST_F(DayPages, ShowingTheSignInPageAgainScrollsTodaysRowBackToTheTop) {
    CEventMainLayer* hub = open();
    CInnerEverydaySign* sign = openSignIn(hub);
    eng::ui::ListView* list = sign->GetListView();
    auto topOfToday = [&] {
        eng::ui::Widget* r = row(sign, 9);
        const float top = r->getPositionY() + (1.0f - r->getAnchorPoint().y) * r->getContentSize().height;
        return list->getInnerContainer()->getPositionY() + top;
    };
    EXPECT_NEAR(topOfToday(), list->getContentSize().height, 0.5f);
    list->jumpToBottom();
    EXPECT_GT(topOfToday(), list->getContentSize().height + 100);
    tapTab(hub, 0);
    tapTab(hub, hub->GetValidIndexByEventType(ET_EVERYDAY_SIGN));
    EXPECT_EQ(hub->GetCurrentKind(), ET_EVERYDAY_SIGN);
    EXPECT_NEAR(topOfToday(), list->getContentSize().height, 0.5f);
}

TEST_F(DayPages, TheOpenServerReplyMovesGuideStep1189OnAndOpens1190) {
    // id, advance, screen, deferred, group end, text, x, y, group, finger only
    loadGuide({{1189, 1, 14, 0, 0, "", 640, 860, 40, 1}, {1190, 0, 14, 0, 1, "Claimed", 384, 640, 40, 0}});
    CEventMainLayer* hub = open();
    buildCurrent(hub);
    g_GuideId = 1188;
    g_bInTheSameLayer = 0;
    ASSERT_EQ(OpenDifferentLayerNoviceGuide(), 1);
    ASSERT_EQ(g_GuideId, 1189);
    sent_.clear();
    emptyAwardReply(1, &GameNet::Recv_NET_GS_AWARD_LOGIN);
    EXPECT_EQ(g_GuideId, 1190);
    EXPECT_EQ(guideReports(), std::vector<int>{1190});
    EXPECT_TRUE(IsNoviceGuideOpen());
    g_RemoveGrayLayer();
}

}  // namespace
}  // namespace eventstest
