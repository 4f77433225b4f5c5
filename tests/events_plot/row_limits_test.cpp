// An award table with more rows than the server counts: nine plot rows (seven counts) and ten
// consecutive rows (eight claimed bits). The pages build only what the server can count and
// say once that the rest is left out.
#include <gtest/gtest.h>

#include "dat_writer.h"
#include "engine/ui/scroll_widgets.h"
#include "plot_fixture.h"

namespace plottest {
namespace {

class RowLimits : public PlotPagesTest {
protected:
    static void SetUpTestSuite() {
        PlotPagesTest::SetUpTestSuite();
        tablec::DatWriter w(21);
        std::vector<int> ids;
        for (int id = 501; id <= 509; ++id) ids.push_back(id);
        for (int id = 601; id <= 610; ++id) ids.push_back(id);
        for (int id : ids) {
            w.i32(id).str("award").i32(5).i32(0).i32(0);
            for (int e = 0; e < 4; ++e) w.i32(0).str("").i32(0).i32(0);
            w.endRow();
        }
        static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
        bytes = w.bytes();
        ASSERT_TRUE(tables_->m_AwardBaseData.LoadContentFromMemory(bytes.data(), bytes.size(), "awards"));
    }
};

TEST_F(RowLimits, PagesBuildOnlyTheRowsTheServerCountsAndLogTheRestOnce) {
    CPlotCompetition* plot = openBuilt<CPlotCompetition>(ET_PLOT_COMPETITION);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetListView()->getItems().size(), 7u);
    EXPECT_EQ(consoleCount("events page 6: 9 table rows, only the first 7 are shown"), 1);

    tapTab(hub_, hub_->GetValidIndexByEventType(ET_CHARGE_SUCCESSION));
    buildCurrent(hub_);
    auto* succession = dynamic_cast<CChargeSuccession*>(hub_->GetPage(ET_CHARGE_SUCCESSION));
    ASSERT_NE(succession, nullptr);
    EXPECT_EQ(succession->GetBuiltRowCount(), 8);
    EXPECT_EQ(succession->GetListView()->getItems().size(), 7u);
    EXPECT_EQ(consoleCount("events page 7: 10 table rows, only the first 8 are shown"), 1);

    // Rebuilds and redraws stay within the limit and say nothing more.
    hub_->RefreshEventActivityForReconnect();
    buildCurrent(hub_);
    Data::g_player.SetCZSuccessionDays(3);
    tapTab(hub_, hub_->GetValidIndexByEventType(ET_PLOT_COMPETITION));
    buildCurrent(hub_);
    countsReply({1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(plot->GetListView()->getItems().size(), 7u);
    EXPECT_EQ(succession->GetListView()->getItems().size(), 7u);
    EXPECT_EQ(consoleCount("only the first"), 2);
}

}  // namespace
}  // namespace plottest
