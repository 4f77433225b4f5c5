// The shared reward row for the kinds whose pages land later (plot competition, consecutive
// charge, extra charge): their claim states and requests, on page stand-ins of those kinds.
#include <gtest/gtest.h>

#include "Data/login/LoginValues.h"
#include "engine/ui/layout_reader.h"
#include "events_fixture.h"

namespace eventstest {
namespace {

using namespace Event;
using Bytes = std::vector<uint8_t>;
using State = CInitializeProgress::ERowState;

// Adds story progress to what the base fixture resets, because the plot cases write a global that
// the base TearDown leaves alone.
class SharedRow : public EventsTest {
protected:
    void TearDown() override {
        Data::g_PassMissionInfo = Data::SPassMissionInfo();
        EventsTest::TearDown();
    }
    // Packs the counts into the 14-byte record as 16-bit little-endian values, low byte first: 5
    // becomes 05 00. Rows not listed stay at zero. The record has room for seven counts and the
    // loop does not check, so pass no more than that.
    static void setPlotCounts(std::initializer_list<uint16_t> counts) {
        uint8_t record[14] = {};
        size_t i = 0;
        for (uint16_t c : counts) {
            record[2 * i] = static_cast<uint8_t>(c);
            record[2 * i + 1] = static_cast<uint8_t>(c >> 8);
            ++i;
        }
        ASSERT_TRUE(Data::g_player.SetPlotCompetitionRecord(record, sizeof record));
    }
};

TEST_F(SharedRow, PlotRowsNeedALaterBigChapterAndRoomUnderTheirTarget) {
    // The page is autoreleased and not retained here, so it stays valid only while nothing drains
    // the pool before its last use.
    FakePage* page = FakePage::create(ET_PLOT_COMPETITION);
    ASSERT_NE(page, nullptr);
    const SAwardBaseData* first = tables_->m_AwardBaseData.GetPlotCompetitionAward(0);  // target 5
    const SAwardBaseData* second = tables_->m_AwardBaseData.GetPlotCompetitionAward(1);
    ASSERT_NE(first, nullptr);
    // The hundreds of the story id give the big chapter, so 201 is big chapter 2. Row 0 opens at
    // big chapter 2, while row 1 is still closed there. The last case has the count at the target
    // and the claimed bit set, which shows that the bit wins over a full count.
    const struct {
        const char* name;
        uint32_t storyChapter;
        uint16_t count;
        bool claimedBit;
        int index;
        State state;
    } cases[] = {
        {"big chapter 1: row 0 not yet", 101, 0, false, 0, CInitializeProgress::kNotClaimable},
        {"big chapter 2: row 0 claimable", 201, 0, false, 0, CInitializeProgress::kClaimable},
        {"big chapter 2: row 1 not yet", 201, 0, false, 1, CInitializeProgress::kNotClaimable},
        {"count below the target", 201, 4, false, 0, CInitializeProgress::kClaimable},
        {"count at the target", 201, 5, false, 0, CInitializeProgress::kNotClaimable},
        {"claimed", 201, 5, true, 0, CInitializeProgress::kClaimed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data::g_PassMissionInfo.dwStoryId = c.storyChapter;
        setPlotCounts({c.count, 0});
        Data::g_player.SetPlotCompetitionFlag(c.index, c.claimedBit);
        EXPECT_EQ(page->RowState(c.index, c.index == 0 ? first : second), c.state);
        // Player flags outlive the loop pass, so a bit left set would make a later case on the
        // same row read as claimed.
        Data::g_player.SetPlotCompetitionFlag(c.index, false);
    }
}

TEST_F(SharedRow, ConsecutiveChargeRowsFollowTheDays) {
    FakePage* page = FakePage::create(ET_CHARGE_SUCCESSION);
    ASSERT_NE(page, nullptr);
    const int rows = tables_->m_AwardBaseData.GetChargeSuccessionAwardNum();  // five sample rows
    ASSERT_EQ(rows, 5);
    constexpr State N = CInitializeProgress::kNotClaimable, C = CInitializeProgress::kClaimable;
    const struct {
        uint16_t days;
        std::vector<State> states;
    } cases[] = {
        {0, {N, N, N, N, N}},
        {1, {N, C, N, N, N}},
        // The grand reward (row 0) only when the days equal the rows - 1.
        {4, {C, C, C, C, C}},
        {5, {N, C, C, C, C}},
    };
    for (const auto& c : cases) {
        role().wCZSuccessionDays = c.days;
        // No award data is passed: for this kind the state has to come from the row index, the
        // days and the claimed flags. With 1 day, row 1 is claimable and row 2 is not.
        for (int i = 0; i < rows; ++i) EXPECT_EQ(page->RowState(i, nullptr), c.states[static_cast<size_t>(i)]) << c.days << " " << i;
    }
    // Two days alone would make row 1 claimable, so this shows that the claimed flag takes
    // precedence.
    role().wCZSuccessionDays = 2;
    Data::g_player.SetCZSuccessionFlag(1, true);
    EXPECT_EQ(page->RowState(1, nullptr), CInitializeProgress::kClaimed);
}

TEST_F(SharedRow, ClaimsOfEachKindSendTheirBytes) {
    eng::ui::Layout* layout = eng::ui::LayoutReader::loadPanel(EventRewardLayout::kFile);
    ASSERT_NE(layout, nullptr);
    // Holds the layout across the whole test, since the rows and the button belong to it; the
    // release at the end balances this.
    layout->retain();
    eng::ui::Widget* r = LoginLayouts::FindWidget(layout, "4/1000");
    ASSERT_NE(r, nullptr);
    eng::ui::Widget* button = r->getChildWidgetByTag(EventRewardRow::kClaimBtn);
    // The two kinds number their rows differently on the wire: plot row 2 goes out as 3, one above
    // its index, while consecutive-charge row 0 goes out as 0.
    const struct {
        EventType kind;
        int index;
        uint8_t type, id;
        Bytes payload;
    } cases[] = {
        {ET_PLOT_COMPETITION, 2, 11, 13, {0x03}},
        {ET_CHARGE_SUCCESSION, 0, 11, 12, {0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        FakePage* page = FakePage::create(c.kind);
        sent_.clear();
        // The handler receives only the button, so the row index travels in the tag of the
        // enclosing row. Retagging one sample row lets it stand for whichever index the case
        // needs.
        r->setTag(EventRewardRow::kRowTagBase + c.index);
        page->OnEventReward(button);
        EXPECT_EQ(requests(c.type, c.id), std::vector<Bytes>{c.payload});
        EXPECT_EQ(page->GetCurrentIndex(), c.index);
    }
    // A page of a kind without claims, and a button outside any row, send nothing.
    sent_.clear();
    FakePage::create(ET_PRAY)->OnEventReward(button);
    FakePage::create(ET_REWARD)->OnEventReward(nullptr);
    EXPECT_TRUE(sent_.empty());
    layout->release();
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace eventstest
