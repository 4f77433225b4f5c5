// The consecutive-charge page on the sample tables (five rows: the grand reward 601 in its panel,
// 602 to 605 in the list), its claims and replies, a recharge's redraw, and the countdowns of
// both time-limited pages with the end that removes their tab.
#include <gtest/gtest.h>

#include "GameLogic/Net/GameReplyHandlers.h"
#include "engine/ui/scroll_widgets.h"
#include "plot_fixture.h"

namespace plottest {
namespace {

class SuccessionPage : public PlotPagesTest {
protected:
    // Row i of the page: 0 the grand panel, i from 1 list item i - 1.
    static eng::ui::Widget* row(CChargeSuccession* page, int i) {
        return i == 0 ? page->GetGrandPanel() : page->GetListView()->getItem(i - 1);
    }
    static std::vector<State> states(CChargeSuccession* page) {
        std::vector<State> out;
        for (int i = 0; i < page->GetBuiltRowCount(); ++i) out.push_back(shownState(row(page, i)));
        return out;
    }
    static constexpr State N = CInitializeProgress::kNotClaimable, C = CInitializeProgress::kClaimable,
                           X = CInitializeProgress::kClaimed;
};

TEST_F(SuccessionPage, ThePanelIsRowZeroThenOneListRowAFrame) {
    role().wCZSuccessionDays = 2;
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    buildCurrent(hub);
    sent_.clear();
    tapTab(hub, hub->GetValidIndexByEventType(ET_CHARGE_SUCCESSION));
    auto* page = dynamic_cast<CChargeSuccession*>(hub->GetPage(ET_CHARGE_SUCCESSION));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(hub->GetChargeSuccessionPage(), static_cast<IChargeSuccession*>(page));
    std::vector<int> built, items;
    for (int i = 0; i < 12 && page->GetBuildState() != CInitializeProgress::kBuilt; ++i) {
        frame(0.01f);
        built.push_back(page->GetBuiltRowCount());
        items.push_back(page->GetListView() ? static_cast<int>(page->GetListView()->getItems().size()) : -1);
    }
    EXPECT_EQ(built, (std::vector<int>{0, 1, 2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(items, (std::vector<int>{-1, 0, 1, 2, 3, 4, 4, 4}));
    EXPECT_TRUE(sent_.empty()) << "the page asks for nothing";

    eng::ui::Widget* panel = page->GetGrandPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), EventRewardRow::kRowTagBase);
    EXPECT_EQ(row(page, 1)->getTag(), EventRewardRow::kRowTagBase + 1);
    EXPECT_EQ(text(panel, 3), "Charge day 1");
    EXPECT_EQ(text(panel, 4), "完成数:");
    EXPECT_EQ(text(row(page, 4), 3), "Charge day 5");
    // Two days: rows 1 and 2 are reached ("1/1"), the rest and the grand reward not ("0/1").
    EXPECT_EQ(states(page), (std::vector<State>{N, C, C, N, N}));
    EXPECT_EQ(text(panel, 2), "0/1");
    EXPECT_EQ(text(row(page, 2), 2), "1/1");
    EXPECT_EQ(text(row(page, 3), 2), "0/1");
}

TEST_F(SuccessionPage, RowsFollowTheDaysAndTheGrandRewardWantsThemAll) {
    const struct {
        uint16_t days;
        std::vector<State> states;
        bool dot;
    } cases[] = {
        {0, {N, N, N, N, N}, false},
        {1, {N, C, N, N, N}, true},
        {4, {C, C, C, C, C}, true},  // five rows and four days: everything
        {5, {N, C, C, C, C}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        role().wCZSuccessionDays = c.days;
        CChargeSuccession* page = openBuilt<CChargeSuccession>(ET_CHARGE_SUCCESSION);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(states(page), c.states);
        EXPECT_EQ(dotOn(ET_CHARGE_SUCCESSION), c.dot);
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
    }
}

TEST_F(SuccessionPage, ClaimsSendTheirRowAndRepliesMarkOnlyThatRow) {
    role().wCZSuccessionDays = 4;
    CChargeSuccession* page = openBuilt<CChargeSuccession>(ET_CHARGE_SUCCESSION);
    ASSERT_NE(page, nullptr);
    const struct {
        int row;
        Bytes payload;
        std::vector<State> after;
    } cases[] = {
        {0, {0x00}, {X, C, C, C, C}},
        {2, {0x02}, {X, C, X, C, C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        sent_.clear();
        press(part(row(page, c.row), EventRewardRow::kClaimBtn));
        EXPECT_EQ(requests(11, 12), std::vector<Bytes>{c.payload});
        emptyAwardReply(12, &GameNet::Recv_NET_GS_AWARD_CHARGESUCCESSION);
        EXPECT_TRUE(Data::g_player.GetCZSuccessionFlag(c.row));
        EXPECT_EQ(states(page), c.after);
        EXPECT_EQ(text(row(page, c.row), 2), "1/1");
    }
    EXPECT_EQ(Data::g_player.GetPlayerData().byCZSuccessionBits, 0x05);
    EXPECT_TRUE(dotOn(ET_CHARGE_SUCCESSION));
}

TEST_F(SuccessionPage, ARechargeThatChangesTheDaysRedrawsEveryRowAndClaimsNone) {
    role().wCZSuccessionDays = 0;
    CChargeSuccession* page = openBuilt<CChargeSuccession>(ET_CHARGE_SUCCESSION);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(states(page), (std::vector<State>{N, N, N, N, N}));
    // The recharge reply sets the days through the player model, whose hook reaches the page.
    Data::g_player.SetCZSuccessionDays(4);
    EXPECT_EQ(states(page), (std::vector<State>{C, C, C, C, C}));
    EXPECT_EQ(Data::g_player.GetPlayerData().byCZSuccessionBits, 0) << "a recharge is not a claim";
    EXPECT_EQ(text(page->GetGrandPanel(), 2), "1/1");
}

// Both time-limited pages: the label shows the day form while time is left, the player's clock
// ticks it, and its end removes the tab, after which late replies reach nothing.
TEST_F(SuccessionPage, CountdownsShowTheirTimeLeftAndTheirEndRemovesTheTab) {
    const struct {
        EventType kind;
        int32_t GameNet::_SSCPlayerData::*left;
        uint8_t claimId;
        void (*claimReply)(Net::_SNetPacket*);
    } cases[] = {
        {ET_PLOT_COMPETITION, &GameNet::_SSCPlayerData::iPlotCompetitionLeftTime, 13,
         &GameNet::Recv_NET_GS_AWARD_PLOTCOMPETITION},
        {ET_CHARGE_SUCCESSION, &GameNet::_SSCPlayerData::iCZSuccessionLeftTime, 12,
         &GameNet::Recv_NET_GS_AWARD_CHARGESUCCESSION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GameNet::_SSCPlayerData record = role();
        record.iPlotCompetitionLeftTime = 3600;
        record.iCZSuccessionLeftTime = 3600;
        Data::g_player.InitializeActorData(record);  // the player's clocks run
        auto* page = openBuilt<CTimedRewardPage>(c.kind);
        ASSERT_NE(page, nullptr);
        eng::ui::Label* label = page->GetCountdownLabel();
        ASSERT_NE(label, nullptr);

        role().*c.left = 26 * 3600;  // 1 day 2 hours
        page->ShowCountdown();
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->getStringValue(), " 1天02:00:00");
        Data::g_player.updateCZSuccessionTime(1.1f);
        EXPECT_EQ(label->getStringValue(), " 1天01:59:59");

        // Off stage (another tab shown) the label is left as it is.
        tapTab(hub_, hub_->GetValidIndexByEventType(ET_EVERYDAY_SIGN));
        buildCurrent(hub_);
        ASSERT_FALSE(page->IsTheLayoutIsRunning());
        role().*c.left = 90;
        page->ShowCountdown();
        EXPECT_EQ(label->getStringValue(), " 1天01:59:59");
        tapTab(hub_, hub_->GetValidIndexByEventType(c.kind));
        page->ShowCountdown();
        EXPECT_EQ(label->getStringValue(), " 0天00:01:30");

        role().*c.left = 1;
        Data::g_player.updateCZSuccessionTime(1.1f);
        EXPECT_EQ(role().*c.left, 0);
        EXPECT_EQ(hub_->GetValidIndexByEventType(c.kind), -1);
        EXPECT_EQ(hub_->GetPage(c.kind), nullptr);
        if (c.kind == ET_PLOT_COMPETITION)
            EXPECT_EQ(hub_->GetPlotCompetitionPage(), nullptr);
        else
            EXPECT_EQ(hub_->GetChargeSuccessionPage(), nullptr);
        EXPECT_EQ(hub_->GetCurrentKind(), hub_->GetTabs().front());
        // Late replies after the tab went.
        countsReply({1, 1});
        emptyAwardReply(c.claimId, c.claimReply);
        EXPECT_EQ(Data::g_player.GetPlotCompetitionCount(0), 1);
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
    }
}

}  // namespace
}  // namespace plottest
