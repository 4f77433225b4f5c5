// The plot-competition page on the sample tables (five rows, targets 5 to 25): one row a frame,
// the claim counts asked for after the build and on each reshow, the counts reply, a claim and
// its reply counted locally, and the countdown.
#include <gtest/gtest.h>

#include "GameLogic/Net/GameReplyHandlers.h"
#include "engine/ui/scroll_widgets.h"
#include "plot_fixture.h"

namespace plottest {
namespace {

class PlotPage : public PlotPagesTest {
protected:
    eng::ui::Widget* row(CPlotCompetition* page, int i) { return page->GetListView()->getItem(i); }
};

TEST_F(PlotPage, BuildsOneRowAFrameThenAsksForTheCountsWithoutTheOverlay) {
    CEventMainLayer* hub = open();
    ASSERT_NE(hub, nullptr);
    buildCurrent(hub);
    tapTab(hub, hub->GetValidIndexByEventType(ET_PLOT_COMPETITION));
    auto* page = dynamic_cast<CPlotCompetition*>(hub->GetPage(ET_PLOT_COMPETITION));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(hub->GetPlotCompetitionPage(), static_cast<IPlotCompetition*>(page));
    std::vector<int> rows;
    std::vector<size_t> asked;
    for (int i = 0; i < 12 && page->GetBuildState() != CInitializeProgress::kBuilt; ++i) {
        frame(0.01f);
        rows.push_back(page->GetListView() ? static_cast<int>(page->GetListView()->getItems().size()) : -1);
        asked.push_back(requests(2, 35).size());
    }
    // An idle frame, the layout, five rows, the call that finds them all (and asks), the finish.
    EXPECT_EQ(rows, (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(asked, (std::vector<size_t>{0, 0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(requests(2, 35), std::vector<Bytes>{Bytes{}});
    EXPECT_TRUE(overlays_.empty());
    EXPECT_EQ(page->GetRootWidget()->getParent(), hub->GetPageArea());

    eng::ui::Widget* first = row(page, 0);
    EXPECT_EQ(first->getTag(), EventRewardRow::kRowTagBase);
    EXPECT_EQ(row(page, 4)->getTag(), EventRewardRow::kRowTagBase + 4);
    EXPECT_EQ(text(first, 3), "Story 5");
    EXPECT_EQ(text(first, 4), "完成人数:");
    EXPECT_EQ(text(first, 2), "0/5");
    EXPECT_EQ(text(row(page, 4), 2), "0/25");
    // Big chapter 2: row 0 (big chapter 1) is passed, the others are not yet.
    const std::vector<State> expected = {CInitializeProgress::kClaimable, CInitializeProgress::kNotClaimable,
                                         CInitializeProgress::kNotClaimable, CInitializeProgress::kNotClaimable,
                                         CInitializeProgress::kNotClaimable};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shownState(row(page, i)), expected[static_cast<size_t>(i)]) << i;
    // The manual stays shut.
    EXPECT_FALSE(page->GetRootWidget()->getChildWidgetByTag(4)->isTouchEnabled());

    // A reconnect rebuilds the same five rows from the one model and asks again.
    hub->RefreshEventActivityForReconnect();
    buildCurrent(hub);
    EXPECT_EQ(page->GetListView()->getItems().size(), 5u);
    EXPECT_EQ(page->GetBuiltRowCount(), 5);
    EXPECT_EQ(requests(2, 35).size(), 2u);
}

TEST_F(PlotPage, TheCountsReplyRedrawsEveryRowAndTheRedDot) {
    CPlotCompetition* page = openBuilt<CPlotCompetition>(ET_PLOT_COMPETITION);
    ASSERT_NE(page, nullptr);
    const struct {
        const char* name;
        std::vector<uint16_t> counts;
        std::string first, second;
        State firstState;
        bool dot;
    } cases[] = {
        {"room under the target", {3, 10}, "3/5", "10/10", CInitializeProgress::kClaimable, true},
        {"the target reached shows the equal numbers", {5, 2}, "5/5", "2/10", CInitializeProgress::kNotClaimable, false},
        {"more than the target", {7, 0}, "7/5", "0/10", CInitializeProgress::kNotClaimable, false},
        {"room again", {0, 0}, "0/5", "0/10", CInitializeProgress::kClaimable, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        countsReply(c.counts);
        EXPECT_EQ(Data::g_player.GetPlotCompetitionCount(0), c.counts[0]);
        EXPECT_EQ(text(row(page, 0), 2), c.first);
        EXPECT_EQ(text(row(page, 1), 2), c.second);
        EXPECT_EQ(shownState(row(page, 0)), c.firstState);
        EXPECT_EQ(shownState(row(page, 1)), CInitializeProgress::kNotClaimable);
        EXPECT_EQ(dotOn(ET_PLOT_COMPETITION), c.dot);
    }
    // A short reply is logged and changes nothing.
    countsReply({4, 4}, 13);
    EXPECT_EQ(Data::g_player.GetPlotCompetitionCount(0), 0);
    EXPECT_EQ(text(row(page, 0), 2), "0/5");
}

TEST_F(PlotPage, AClaimSendsItsRowAndItsReplyCountsItAndMarksTheRow) {
    CPlotCompetition* page = openBuilt<CPlotCompetition>(ET_PLOT_COMPETITION);
    ASSERT_NE(page, nullptr);
    countsReply({3, 10});
    EXPECT_TRUE(dotOn(ET_PLOT_COMPETITION));
    // A row that is not claimable takes no tap.
    press(part(row(page, 1), EventRewardRow::kClaimBtn));
    EXPECT_TRUE(requests(11, 13).empty());
    press(part(row(page, 0), EventRewardRow::kClaimBtn));
    EXPECT_EQ(requests(11, 13), std::vector<Bytes>{Bytes{0x01}});
    EXPECT_EQ(overlays_, std::vector<bool>{true});

    emptyAwardReply(13, &GameNet::Recv_NET_GS_AWARD_PLOTCOMPETITION);
    EXPECT_EQ(Data::g_player.GetPlotCompetitionCount(0), 4);
    EXPECT_EQ(Data::g_player.GetPlotCompetitionCount(1), 10);
    EXPECT_TRUE(Data::g_player.GetPlotCompetitionFlag(0));
    EXPECT_FALSE(Data::g_player.GetPlotCompetitionFlag(1));
    EXPECT_EQ(shownState(row(page, 0)), CInitializeProgress::kClaimed);
    EXPECT_EQ(text(row(page, 0), 2), "4/5");
    EXPECT_FALSE(dotOn(ET_PLOT_COMPETITION));
    // The server's next counts keep the row claimed.
    countsReply({4, 10});
    EXPECT_EQ(shownState(row(page, 0)), CInitializeProgress::kClaimed);
}

TEST_F(PlotPage, ShowingThePageAgainAsksForTheCountsEachTime) {
    CPlotCompetition* page = openBuilt<CPlotCompetition>(ET_PLOT_COMPETITION);
    ASSERT_NE(page, nullptr);
    const int plot = hub_->GetValidIndexByEventType(ET_PLOT_COMPETITION);
    for (size_t n = 2; n <= 3; ++n) {
        tapTab(hub_, 0);
        tapTab(hub_, plot);
        EXPECT_EQ(requests(2, 35).size(), n);
    }
    EXPECT_EQ(page->GetBuildState(), CInitializeProgress::kBuilt);
}

}  // namespace
}  // namespace plottest
