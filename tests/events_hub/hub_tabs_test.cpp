// The events hub: which tabs it shows, the current kind through removals, jumps and taps, the
// level locks, the arrows, the red dots, and its lifetime. Kinds whose pages have not landed
// are fakes here, so the tab rules are checked over all eleven.
#include <gtest/gtest.h>

#include "Config/GameConfig.h"
#include "Engine/GameEngine.h"
#include "Engine/ShellClock.h"
#include "UI/Home/HomePopups.h"
#include "events_fixture.h"

namespace eventstest {
namespace {

using namespace Event;

class EventHub : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        savedAugury_ = g_iLevelLimit[CEventMainLayer::kAuguryLevelEntry];
        savedAchieve_ = g_iLevelLimit[CEventMainLayer::kAchieveLevelEntry];
        g_iLevelLimit[CEventMainLayer::kAuguryLevelEntry] = 14;
        g_iLevelLimit[CEventMainLayer::kAchieveLevelEntry] = 8;
    }
    void TearDown() override {
        g_iLevelLimit[CEventMainLayer::kAuguryLevelEntry] = savedAugury_;
        g_iLevelLimit[CEventMainLayer::kAchieveLevelEntry] = savedAchieve_;
        Engine::setWallClock(nullptr);
        EventsTest::TearDown();
    }
    int savedAugury_ = 0, savedAchieve_ = 0;
};

TEST_F(EventHub, TabsFollowTheOpenServerRechargeAndCountdownRules) {
    fakeMissingPages();
    const struct {
        const char* name;
        bool openServerOver;
        uint16_t rechargeTag;
        int32_t succession, plot;
        std::vector<int> tabs;
        int current;
    } cases[] = {
        {"all running", false, 0, 3600, 3600, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
        {"open-server over", true, 0, 3600, 3600, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
        {"recharged", false, 1, 3600, 3600, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
        {"countdowns ended", false, 0, 0, 0, {0, 1, 2, 3, 4, 5, 8, 9, 10}, 0},
        {"everything ended and recharged", true, 1, 0, 0, {2, 3, 4, 5, 8, 9, 10}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = tables_->m_AwardBaseData.GetOpenServerAwardNum();
        role().byOpenServerAwardDays = static_cast<uint8_t>(c.openServerOver ? rows : 2);
        role().wFeeRewardTag = c.rechargeTag;
        role().iCZSuccessionLeftTime = c.succession;
        role().iPlotCompetitionLeftTime = c.plot;
        CEventMainLayer* hub = open();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->GetTabs(), c.tabs);
        EXPECT_EQ(hub->GetCurrentKind(), c.current);
        EXPECT_EQ(hub->GetTabList()->getItems().size(), c.tabs.size());
        EXPECT_EQ(selectedTabs(hub), std::vector<int>{0});
        for (int kind = 0; kind < kEventTypeCount; ++kind)
            EXPECT_EQ(hub->HasActivityPage(kind), hub->GetValidIndexByEventType(kind) >= 0) << kind;
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
        EXPECT_EQ(g_pEventMainLayer, nullptr);
    }
}

TEST_F(EventHub, KindsWithoutAPageClassLeaveTheirTabOutAndSayIt) {
    // Only the day pages keep their rows, whichever page classes have landed.
    for (int kind = 0; kind < kEventTypeCount; ++kind)
        if (kind != ET_REWARD && kind != ET_EVERYDAY_SIGN) RegisterEventPage(kind, nullptr);
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    // Every tab applies to this role: exactly the kinds with a page class have one.
    std::vector<int> withPages;
    for (int kind = 0; kind < kEventTypeCount; ++kind) {
        if (HasEventPage(kind)) {
            withPages.push_back(kind);
            continue;
        }
        EXPECT_EQ(consoleCount("events page " + std::to_string(kind) + " is not available: its tab is left out"), 1);
    }
    EXPECT_EQ(hub->GetTabs(), withPages);
    buildCurrent(hub);
    EXPECT_EQ(hub->GetPage(ET_REWARD)->GetRootWidget()->getParent(), hub->GetPageArea());
}

TEST_F(EventHub, RemovingTheShownTabShowsTheFirstRemainingAndAnotherTabKeepsTheCurrentPage) {
    fakeMissingPages();
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    buildCurrent(hub);
    // A countdown that ends while another page is shown: that page stays current and selected.
    hub->RemoveNoUseActivityLayer(ET_PLOT_COMPETITION);
    EXPECT_EQ(hub->GetCurrentKind(), ET_REWARD);
    EXPECT_EQ(selectedTabs(hub), std::vector<int>{0});
    EXPECT_EQ(hub->GetPage(ET_PLOT_COMPETITION), nullptr);
    EXPECT_EQ(hub->GetPlotCompetitionPage(), nullptr);
    // The shown tab goes: the first remaining tab is current, selected and built into the area.
    hub->RemoveNoUseActivityLayer(ET_REWARD);
    EXPECT_EQ(hub->GetCurrentKind(), ET_FIRST_RECHARGE);
    EXPECT_EQ(selectedTabs(hub), std::vector<int>{0});
    EXPECT_EQ(hub->GetPageArea()->getChildrenCount(), 0u);
    buildCurrent(hub);
    EXPECT_EQ(hub->GetPage(ET_FIRST_RECHARGE)->GetRootWidget()->getParent(), hub->GetPageArea());
    // A kind without a tab: the assertion line, nothing else.
    hub->RemoveNoUseActivityLayer(ET_REWARD);
    EXPECT_EQ(consoleCount("Assert failed: RemoveNoUseActivityLayer"), 1);
    EXPECT_EQ(hub->GetTabs().size(), 9u);
    // The sign-in page goes with its tab: the reply's seam reaches nothing.
    hub->RemoveNoUseActivityLayer(ET_EVERYDAY_SIGN);
    EXPECT_EQ(hub->GetEverydaySignPage(), nullptr);
    emptyAwardReply(2, &GameNet::Recv_NET_GS_AWARD_SIGN);
}

TEST_F(EventHub, TapsJumpsAndLocksChooseTheCurrentPage) {
    fakeMissingPages();
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    buildCurrent(hub);
    // Another tab opens its page; tapping the current tab again keeps it selected.
    tapTab(hub, ET_EVERYDAY_SIGN);
    EXPECT_EQ(hub->GetCurrentKind(), ET_EVERYDAY_SIGN);
    EXPECT_EQ(selectedTabs(hub), std::vector<int>{ET_EVERYDAY_SIGN});
    tapTab(hub, ET_EVERYDAY_SIGN);
    EXPECT_EQ(hub->GetCurrentKind(), ET_EVERYDAY_SIGN);
    EXPECT_EQ(selectedTabs(hub), std::vector<int>{ET_EVERYDAY_SIGN});
    // Below the augury and achievement levels: the tip with the level, the box cleared.
    role().wLevel = 13;
    for (const auto& lock : {std::pair<int, const char*>{ET_AUGURY, "占卜14级开放"}, {ET_ACHIEVE, "成就8级开放"}}) {
        if (lock.first == ET_ACHIEVE) role().wLevel = 7;
        tapTab(hub, lock.first);
        EXPECT_EQ(lastTip(), lock.second);
        EXPECT_EQ(hub->GetCurrentKind(), ET_EVERYDAY_SIGN);
        EXPECT_FALSE(hub->GetTabBox(lock.first)->getSelectedState());
    }
    role().wLevel = 60;
    // A jump to a kind outside the eleven changes nothing; to a removed kind, no tab is current
    // and a tap on tab 0 opens page 0.
    hub->SkipToTheEventChildLayer(11);
    hub->SkipToTheEventChildLayer(-1);
    EXPECT_EQ(hub->GetCurrentKind(), ET_EVERYDAY_SIGN);
    EXPECT_EQ(consoleCount("Assert failed: SkipToTheEventChildLayer"), 2);
    hub->RemoveNoUseActivityLayer(ET_FIRST_RECHARGE);
    OpenPopup(kEventPageDoor, static_cast<int>(ET_FIRST_RECHARGE));
    EXPECT_EQ(hub->GetCurrentKind(), ET_FIRST_RECHARGE);
    EXPECT_EQ(hub->GetValidIndexByEventType(ET_FIRST_RECHARGE), -1);
    frames(3);
    tapTab(hub, 0);
    EXPECT_EQ(hub->GetCurrentKind(), ET_REWARD);
    EXPECT_EQ(hub->GetPage(ET_REWARD)->GetRootWidget()->getParent(), hub->GetPageArea());
}

TEST_F(EventHub, EachShowingOfThePlotPageAsksForItsCounts) {
    fakeMissingPages();
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    buildCurrent(hub);
    const int plot = hub->GetValidIndexByEventType(ET_PLOT_COMPETITION);
    tapTab(hub, plot);
    EXPECT_TRUE(requests(2, 35).empty()) << "not built yet on the first tap: nothing to show, nothing asked";
    buildCurrent(hub);  // the build asks once every row is built
    EXPECT_EQ(requests(2, 35).size(), 1u);
    for (int n = 1; n <= 2; ++n) {
        tapTab(hub, 0);
        tapTab(hub, plot);
        EXPECT_EQ(requests(2, 35), std::vector<std::vector<uint8_t>>(static_cast<size_t>(n + 1))) << n;
    }
    EXPECT_EQ(consoleCount("{CNetDelayLayer}: create now!"), 0);
}

TEST_F(EventHub, ArrowsFollowTheListsEdgeState) {
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    eng::ui::Widget* left = LoginLayouts::FindWidget(hub->getLayoutRoot(), EventMainLayout::kLeftArrow);
    eng::ui::Widget* right = LoginLayouts::FindWidget(hub->getLayoutRoot(), EventMainLayout::kRightArrow);
    const struct {
        int state;
        bool left, right;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {4, true, true}, {-1, true, true}};
    for (const auto& c : cases) {
        hub->SetLeftAndRightArrowVisible(c.state);
        EXPECT_EQ(left->isVisible(), c.left) << c.state;
        EXPECT_EQ(right->isVisible(), c.right) << c.state;
    }
}

TEST_F(EventHub, RedDotsFollowTheirKindsRules) {
    // Noon local time is inside pray window 0.
    std::tm noon{};
    noon.tm_year = 126;
    noon.tm_mon = 11;
    noon.tm_mday = 27;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const double atNoon = static_cast<double>(std::mktime(&noon));
    const struct {
        const char* name;
        int kind;
        std::function<void()> set;
        bool on;
    } cases[] = {
        {"open-server unclaimed", ET_REWARD, [] {}, true},
        {"open-server claimed", ET_REWARD, [] { Data::g_player.SetGameFlag(Data::EGF_OPEN_SERVER_AWARD, true); }, false},
        {"first charge", ET_FIRST_RECHARGE, [] {}, false},
        {"per charge", ET_EACH_EXTRA_CHARGE, [] {}, true},
        {"cumulative charge", ET_TOTAL_EXTRA_CHARGE, [] {}, true},
        {"month card days", ET_MONTH_CARD, [] { role().byMonthCardDays = 5; }, true},
        {"month card no days", ET_MONTH_CARD, [] { role().byMonthCardDays = 0; }, false},
        {"month card claimed", ET_MONTH_CARD,
         [] {
             role().byMonthCardDays = 5;
             Data::g_player.SetGameFlag(Data::EGF_MONTH_CARD, true);
         },
         false},
        {"sign-in open", ET_EVERYDAY_SIGN, [] {}, true},
        {"signed in", ET_EVERYDAY_SIGN, [] { Data::g_player.SetGameFlag(Data::EGF_SIGN_IN, true); }, false},
        {"pray at noon", ET_PRAY, [atNoon] { Engine::setWallClock([atNoon] { return atNoon; }); }, true},
        {"prayed at noon", ET_PRAY,
         [atNoon] {
             Engine::setWallClock([atNoon] { return atNoon; });
             Data::g_player.SetGameFlag(Data::EGF_PRAY_0, true);
         },
         false},
        {"pray at 15:00", ET_PRAY, [atNoon] { Engine::setWallClock([atNoon] { return atNoon + 3 * 3600; }); }, false},
        {"augury ready", ET_AUGURY, [] { role().cAuguryCount = 10; }, true},
        {"augury no charges", ET_AUGURY, [] { role().cAuguryCount = 0; }, false},
        {"augury counting down", ET_AUGURY,
         [] {
             role().cAuguryCount = 10;
             role().dwAuguryLeftTime = 60;
         },
         false},
        {"augury below its level", ET_AUGURY,
         [] {
             role().cAuguryCount = 10;
             role().wLevel = 13;
         },
         false},
        {"achievements below their level", ET_ACHIEVE, [] { role().wLevel = 7; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data::g_player.ReloadAllData();
        role() = GameNet::_SSCPlayerData();
        role().wLevel = 60;
        Engine::setWallClock(nullptr);
        c.set();
        EXPECT_EQ(CEventMainLayer::RedDotRule(c.kind), c.on);
    }
    // The time-limited pages follow the player's rule; the hub's dots show the rules.
    Data::g_player.ReloadAllData();
    role() = GameNet::_SSCPlayerData();
    role().wLevel = 60;
    for (int kind : {ET_PLOT_COMPETITION, ET_CHARGE_SUCCESSION})
        EXPECT_EQ(CEventMainLayer::RedDotRule(kind), Data::g_player.IsTheTimeLimitEventGiftAvailable(kind)) << kind;
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    for (size_t i = 0; i < hub->GetTabs().size(); ++i)
        EXPECT_EQ(hub->GetTabBox(static_cast<int>(i))->getChildWidgetByTag(EventMainLayout::kRedDotTag)->isVisible(),
                  CEventMainLayer::RedDotRule(hub->GetTabs()[i]))
            << i;
}

TEST_F(EventHub, TheHubAndItsPagesGoWithTheInterfaceAndThePerLoginReset) {
    fakeMissingPages();
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    buildCurrent(hub);
    EXPECT_EQ(g_pEventMainLayer, static_cast<IEventMainLayer*>(hub));
    // Kept by the interface layer: the next opening finds the same hub.
    EXPECT_EQ(open(), hub);
    Engine::execReleaseData();
    frame(0.01f);
    EXPECT_EQ(CEventMainLayer::Instance(), nullptr);
    EXPECT_EQ(g_pEventMainLayer, nullptr);
    EXPECT_EQ(consoleCount("{CEventMainLayer}: destroy now!"), 1);
    // Door calls with no hub, or with no int, do nothing.
    OpenPopup(kEventPageDoor, 3);
    OpenPopup(kEventPageDoor, std::string("3"));
}

}  // namespace
}  // namespace eventstest
