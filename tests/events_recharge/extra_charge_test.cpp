// The two extra-charge pages: the rows of the running activity with their claim states, the
// claims (11,18) and (11,19), the countdown, and the server's extra-charge state (14,8) that
// switches the activity, rebuilds the page or removes its tab; the table's bounded row lookup.
#include <gtest/gtest.h>

#include "Data/doc/SigninAwardData.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Events/ExtraChargePage.h"
#include "dat_writer.h"
#include "engine/ui/text_widgets.h"
#include "recharge_fixture.h"
#include "test_support/received_packet.h"

namespace eventstest {
namespace {

using namespace Event;
using Bytes = std::vector<uint8_t>;
using State = CInitializeProgress::ERowState;
// Short names for the page's own row states, so the expected lists below compare directly with
// what rowStates reads back.
constexpr State kClaimed = CInitializeProgress::kClaimed;
constexpr State kClaimable = CInitializeProgress::kClaimable;
constexpr State kNotYet = CInitializeProgress::kNotClaimable;

// One activity of the server's extra-charge state; bit n of the words is step n.
struct SActivity {
    // Counted from 1. The id is not written into the payload; it only picks which entry the other
    // three fields land in.
    int id;
    // Seconds until the activity ends, so 3600 is one hour.
    int32_t endLeft;
    // Steps count from 1, so bit 0 stands for no row: 0x6 is steps 1 and 2, 0xE is steps 1 to 3.
    uint32_t complete, received;
};

// Writes the low byte first, so 3600 (0x0E10) becomes 10 0E 00 00. There is no bounds check: the
// buffer must already hold four bytes from `at`.
void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// The (14,8) payload: sixteen per-charge entries of 16 bytes, eight cumulative ones of 20.
Bytes extraChargeState(std::initializer_list<SActivity> each, std::initializer_list<SActivity> total = {}) {
    // Starts all zero, so every activity that is not named has no time left and no steps.
    Bytes b(GameNet::SSExtraChargeData::kSize, 0);
    for (const SActivity& a : each) {
        // Id 2 starts at byte 16, with its time at 20, its reached steps at 24 and its claimed
        // steps at 28. Ids must stay within 1 to 16, or the write leaves this block. The entry's
        // first word stays zero.
        const size_t at = static_cast<size_t>(a.id - 1) * 16;
        put32(b, at + 4, static_cast<uint32_t>(a.endLeft));
        put32(b, at + 8, a.complete);
        put32(b, at + 12, a.received);
    }
    for (const SActivity& a : total) {
        // The cumulative entries follow the 256 bytes of per-charge ones, so id 2 starts at 256 +
        // 20 = 276. Only ids 1 to 8 fit, and the first and last words of an entry stay zero.
        const size_t at = 16 * 16 + static_cast<size_t>(a.id - 1) * 20;
        put32(b, at + 4, static_cast<uint32_t>(a.endLeft));
        put32(b, at + 8, a.complete);
        put32(b, at + 12, a.received);
    }
    return b;
}

// Tests feed a whole server state through the real receive handler, then read the result back from
// the page's widgets with the helpers here.
class ExtraCharge : public RechargeTest {
protected:
    // Each call sends the complete state, not a change to it: an activity left out of the payload
    // is sent as zeros and so counts as ended.
    static void serverState(const Bytes& payload) {
        dmtest::ReceivedPacket packet(14, 8, payload);
        GameNet::Recv_NET_GS_ACTIVITY_EXTRA_CHARGE(packet.get());
    }
    // The player model's second tick.
    static void tick() { Data::g_player.updateCZSuccessionTime(1.5f); }

    // Null when the hub has no page of this kind or the page is of another class, so callers
    // assert on the result before using it. The hub itself must not be null.
    static CExtraChargePage* page(CEventMainLayer* hub, int kind) {
        return dynamic_cast<CExtraChargePage*>(hub->GetPage(kind));
    }
    // A row without a label at tag 3 is skipped, so the result can be shorter than the list. Check
    // its size before indexing into it.
    static std::vector<std::string> rowTexts(CExtraChargePage* p) {
        std::vector<std::string> out;
        for (eng::ui::Widget* row : p->GetListView()->getItems())
            if (auto* label = dynamic_cast<eng::ui::Label*>(row->getChildWidgetByTag(3))) out.push_back(label->getStringValue());
        return out;
    }
    // The state is worked out from what the player sees. Claimed needs the mark shown and the
    // button hidden; otherwise a bright, touchable button means claimable, and anything else means
    // not yet. Both children must exist in every row, as neither is checked for null.
    static std::vector<State> rowStates(CExtraChargePage* p) {
        std::vector<State> out;
        for (eng::ui::Widget* row : p->GetListView()->getItems()) {
            eng::ui::Widget* mark = row->getChildWidgetByTag(EventRewardRow::kClaimedMark);
            eng::ui::Widget* button = row->getChildWidgetByTag(EventRewardRow::kClaimBtn);
            if (mark->isVisible() && !button->isVisible())
                out.push_back(kClaimed);
            else
                out.push_back(button->isBright() && button->isTouchEnabled() ? kClaimable : kNotYet);
        }
        return out;
    }
    static std::string countdownText(CExtraChargePage* p) {
        auto* label = dynamic_cast<eng::ui::Label*>(p->GetCountdownLabel());
        return label ? label->getStringValue() : "?";
    }
    // Releases the hub and runs a frame, so that a loop can open it afresh for its next case.
    void close() {
        Game::CRootScene::ReleaseInterface(Game::UILT_EventMain);
        frame(0.01f);
    }
};

TEST_F(ExtraCharge, TheRunningActivitysRowsShowTheirStepsAndItsCountdown) {
    // Activity 1 runs for an hour: steps 1 and 2 reached, step 1 claimed.
    serverState(extraChargeState({{1, 3600, 0x6, 0x2}}));
    CEventMainLayer* hub = openOn(ET_EACH_EXTRA_CHARGE);
    ASSERT_NE(hub, nullptr);
    CExtraChargePage* p = page(hub, ET_EACH_EXTRA_CHARGE);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetBuildState(), CInitializeProgress::kBuilt);
    EXPECT_EQ(p->GetActivityId(), 1);
    EXPECT_EQ(p->GetBuiltRowCount(), 3);
    EXPECT_EQ(rowTexts(p), (std::vector<std::string>{"Charge 1.1.1", "Charge 1.1.2", "Charge 1.1.3"}));
    // Step 1 is in both words (0x6 and 0x2), step 2 only in the reached one, and step 3 in
    // neither.
    EXPECT_EQ(rowStates(p), (std::vector<State>{kClaimed, kClaimable, kNotYet}));

    tick();
    EXPECT_TRUE(p->GetCountdownLabel()->isVisible());
    // The tick passes 1.5 seconds, but the countdown is expected to drop by one whole second, from
    // 3600 to 3599.
    EXPECT_EQ(countdownText(p), GetLeftTimeForStr(3599, kTimeShowDayHourMinSec));

    // The manual button is off; the claimable row claims its step with the step's value.
    EXPECT_FALSE(LoginLayouts::FindWidget(p->GetRootWidget(), ExtraChargeLayout::kManual)->isEnabled());
    frame(0.01f);
    // List items count from 0, so item 1 is step 2, the only claimable row.
    press(p->GetListView()->getItem(1)->getChildWidgetByTag(EventRewardRow::kClaimBtn));
    // Activity 1, charge kind 1, then the step's value 200 as four bytes, low byte first.
    EXPECT_EQ(requests(11, 18), (std::vector<Bytes>{{1, 1, 200, 0, 0, 0}}));
}

TEST_F(ExtraCharge, EachPageClaimsWithItsActivityChargeKindAndStepValue) {
    // The row counts from 0, so row 1 is step 2. Values above 255 show the byte order: 400 is
    // 0x0190, sent as 90 01 00 00.
    const struct {
        int kind;
        int activity;
        int row;
        uint8_t requestId;
        Bytes payload;
    } cases[] = {
        {ET_EACH_EXTRA_CHARGE, 2, 1, 18, {2, 1, 0x90, 0x01, 0, 0}},  // 400
        {ET_EACH_EXTRA_CHARGE, 2, 2, 18, {2, 1, 0x58, 0x02, 0, 0}},  // 600
        {ET_TOTAL_EXTRA_CHARGE, 2, 1, 19, {2, 2, 0x90, 0x01, 0, 0}},
        {ET_TOTAL_EXTRA_CHARGE, 1, 2, 19, {1, 2, 0x2C, 0x01, 0, 0}},  // 300
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.activity) + "/" + std::to_string(c.row));
        // Drops the requests of the previous case, since the check below compares the whole list.
        sent_.clear();
        // 0xE marks steps 1 to 3 as reached and none as claimed, so whichever row a case picks can
        // be claimed.
        const SActivity running = {c.activity, 3600, 0xE, 0};
        if (c.kind == ET_EACH_EXTRA_CHARGE)
            serverState(extraChargeState({running}));
        else
            serverState(extraChargeState({}, {running}));
        CEventMainLayer* hub = openOn(c.kind);
        ASSERT_NE(hub, nullptr);
        CExtraChargePage* p = page(hub, c.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetActivityId(), c.activity);
        frame(0.01f);
        press(p->GetListView()->getItem(c.row)->getChildWidgetByTag(EventRewardRow::kClaimBtn));
        EXPECT_EQ(requests(11, c.requestId), std::vector<Bytes>{c.payload});
        // The other page's request must not go out as well.
        EXPECT_EQ(sentCount(11, c.requestId == 18 ? 19 : 18), 0);
        close();
        // Ends the activity once the hub is closed, so the next case does not start with it still
        // running.
        serverState(extraChargeState({}));
    }
}

TEST_F(ExtraCharge, AnotherActivityWhileShownRebuildsTheListAndTheCountdownFollows) {
    serverState(extraChargeState({{1, 3600, 0x2, 0}}));
    CEventMainLayer* hub = openOn(ET_EACH_EXTRA_CHARGE);
    ASSERT_NE(hub, nullptr);
    CExtraChargePage* p = page(hub, ET_EACH_EXTRA_CHARGE);
    ASSERT_NE(p, nullptr);
    // A copy taken before the switch, to show later that a rebuild leaves the tabs and their order
    // alone.
    const std::vector<int> tabs = hub->GetTabs();

    // Activity 1 has ended, activity 2 runs with its first step reached.
    serverState(extraChargeState({{2, 7200, 0x2, 0}}));
    // The id changes and the built state is dropped within the handler call itself, before any
    // frame runs. The rows only come back over the next frames.
    EXPECT_EQ(p->GetActivityId(), 2);
    EXPECT_NE(p->GetBuildState(), CInitializeProgress::kBuilt);
    frames(3);  // the idle frame, the prepare, the rows
    EXPECT_EQ(rowTexts(p), (std::vector<std::string>{"Charge 1.2.1", "Charge 1.2.2", "Charge 1.2.3"}));
    EXPECT_EQ(rowStates(p), (std::vector<State>{kClaimable, kNotYet, kNotYet}));
    buildCurrent(hub);
    EXPECT_EQ(p->GetRootWidget()->getParent(), hub->GetPageArea());
    EXPECT_EQ(hub->GetTabs(), tabs);

    tick();
    EXPECT_EQ(countdownText(p), GetLeftTimeForStr(7199, kTimeShowDayHourMinSec));

    // A new state for the same activity (step 1 claimed) rebuilds the rows as well.
    serverState(extraChargeState({{2, 7100, 0x2, 0x2}}));
    buildCurrent(hub);
    // Step 1 is now in both words. The reached word is still 0x2, so steps 2 and 3 stay closed.
    EXPECT_EQ(rowStates(p), (std::vector<State>{kClaimed, kNotYet, kNotYet}));
}

TEST_F(ExtraCharge, AnActivityThatEndsTakesItsTabAndPageAway) {
    // One activity of each sort runs, so both tabs exist before the empty state removes them
    // together.
    serverState(extraChargeState({{1, 3600, 0, 0}}, {{1, 3600, 0, 0}}));
    CEventMainLayer* hub = openOn(ET_EACH_EXTRA_CHARGE);
    ASSERT_NE(hub, nullptr);
    serverState(extraChargeState({}));
    EXPECT_EQ(hub->GetValidIndexByEventType(ET_EACH_EXTRA_CHARGE), -1);
    EXPECT_EQ(hub->GetValidIndexByEventType(ET_TOTAL_EXTRA_CHARGE), -1);
    EXPECT_EQ(hub->GetPage(ET_EACH_EXTRA_CHARGE), nullptr);
    EXPECT_EQ(hub->GetPage(ET_TOTAL_EXTRA_CHARGE), nullptr);
    // The tab on screen went: the first remaining tab is shown and selected.
    EXPECT_EQ(hub->GetCurrentKind(), hub->GetTabs().front());
    buildCurrent(hub);
    EXPECT_EQ(hub->GetPage(hub->GetCurrentKind())->GetRootWidget()->getParent(), hub->GetPageArea());

    // Another activity that starts and ends in this hub's life finds no tab: nothing reached,
    // no removal of a missing tab.
    serverState(extraChargeState({{2, 60, 0, 0}}));
    // The tick runs while the activity is live but has no tab, so the countdown update also has to
    // cope with a missing page.
    tick();
    serverState(extraChargeState({}));
    EXPECT_EQ(consoleCount("RemoveNoUseActivityLayer"), 0);
}

TEST_F(ExtraCharge, WithNoActivitySinceLoginBothPagesShowActivityOneAndTheLayoutsCountdown) {
    const struct {
        int kind;
        const char* firstRow;
    } cases[] = {{ET_EACH_EXTRA_CHARGE, "Charge 1.1.1"}, {ET_TOTAL_EXTRA_CHARGE, "Charge 2.1.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CEventMainLayer* hub = openOn(c.kind);
        ASSERT_NE(hub, nullptr);
        CExtraChargePage* p = page(hub, c.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetActivityId(), 1);
        // Must stop the test here, because the next line indexes the first row.
        ASSERT_EQ(rowTexts(p).size(), 3u);
        EXPECT_EQ(rowTexts(p)[0], c.firstRow);
        EXPECT_EQ(rowStates(p), (std::vector<State>{kNotYet, kNotYet, kNotYet}));
        tick();
        EXPECT_TRUE(p->GetCountdownLabel()->isVisible());
        // No countdown is running, so the tick leaves the layout's own text in place and the label
        // visible.
        EXPECT_EQ(countdownText(p), "The activity has not started");
        frame(0.01f);
        EXPECT_TRUE(hub->GetTabBox(hub->GetValidIndexByEventType(c.kind))->getChildWidgetByTag(1)->isVisible());
        close();
    }
}

TEST_F(ExtraCharge, ActivitySixteenRunsWithoutACountdownAndWithNothingToClaim) {
    // The player keeps the countdowns and bits of activities 1 to 15 only.
    serverState(extraChargeState({{16, 3600, 0xFFFF, 0}}));
    // The player still takes 16 as the current activity, although it keeps no countdown or bits
    // for it.
    EXPECT_EQ(Data::g_player.GetCurEachExtraChargeStep(), 16);
    CEventMainLayer* hub = openOn(ET_EACH_EXTRA_CHARGE);
    ASSERT_NE(hub, nullptr);
    CExtraChargePage* p = page(hub, ET_EACH_EXTRA_CHARGE);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetActivityId(), 16);
    EXPECT_EQ(rowTexts(p), (std::vector<std::string>{"Charge 1.16.1", "Charge 1.16.2"}));
    // 0xFFFF has the bits of steps 1 and 2 set, yet neither row opens, because those bits are not
    // kept for activity 16.
    EXPECT_EQ(rowStates(p), (std::vector<State>{kNotYet, kNotYet}));
    tick();
    EXPECT_FALSE(p->GetCountdownLabel()->isVisible());
    // Ids beyond the page's range are ignored.
    p->SwitchToExtraCharge(17, true);
    // 17 is just above the range and 0 just below it. The page must keep its id and stay built,
    // which shows that no rebuild was started.
    p->ShowExtraChargeTime(0, true);
    EXPECT_EQ(p->GetActivityId(), 16);
    EXPECT_EQ(p->GetBuildState(), CInitializeProgress::kBuilt);
}

TEST_F(ExtraCharge, TheChargeButtonOpensTheRechargeScreenOnlyWhileConnected) {
    CEventMainLayer* hub = openOn(ET_TOTAL_EXTRA_CHARGE);
    ASSERT_NE(hub, nullptr);
    eng::ui::Widget* charge = widget(hub, ET_TOTAL_EXTRA_CHARGE, ExtraChargeLayout::kCharge);
    ASSERT_NE(charge, nullptr);
    int before = clicks();
    press(charge);
    EXPECT_EQ(shopOpened_, 1);
    EXPECT_EQ(clicks(), before + 1);

    connected_ = false;
    GameNet::g_iGameNetStatus = 0;
    before = clicks();
    press(charge);
    EXPECT_EQ(g_iReconnectControl, 1);  // the disconnect event is queued
    EXPECT_EQ(shopOpened_, 1);
    // Offline, the press is not counted as a click either; it only moves the network status from 0
    // to 3.
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    // The status is a global that outlives this test, so the 3 is cleared again.
    GameNet::g_iGameNetStatus = 0;
}

TEST(ExtraChargeTable, RowsAreReadWithinTheirGroupOnly) {
    // Activity 1 of kind 1 has its second row split off behind activity 2's.
    tablec::DatWriter w(23);
    // File order matters here: activity 1 of kind 1 owns ids 1 and 3, with activity 2's row
    // between them.
    const struct {
        int id, index, kind, value;
    } rows[] = {{1, 1, 1, 100}, {2, 2, 1, 200}, {3, 1, 1, 300}, {4, 1, 2, 50}};
    for (const auto& r : rows) {
        // Seven fields here and four groups of four below make the 23 columns the writer was
        // created with.
        w.i32(r.id).str("charge").i32(r.index).i32(r.kind).i32(r.value).i32(1).i32(0);
        for (int e = 0; e < 4; ++e) w.i32(0).str("").i32(0).i32(0);
        w.endRow();
    }
    static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
    bytes = w.bytes();
    CChargeExtraBaseData table;
    ASSERT_TRUE(table.LoadContentFromMemory(bytes.data(), bytes.size(), "charge"));
    // Asking for row 3 of activity 1 must also find nothing, although the third row in the file
    // does belong to that activity: a group ends at the first foreign row. Row 0 and absent
    // activities or kinds give no row either.
    const struct {
        int index, kind, n, id;  // id 0: no row
    } cases[] = {
        {1, 1, 1, 1}, {1, 1, 2, 0},  // row 2 of the group is activity 2's
        {1, 1, 0, 0}, {1, 1, 3, 0},  {2, 1, 1, 2}, {1, 2, 1, 4}, {3, 1, 1, 0}, {17, 1, 1, 0}, {1, 4, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.kind) + "/" + std::to_string(c.n));
        const SChargeExtraData* row = table.GetFixedExtraRow(c.index, c.kind, c.n);
        // A null row is compared as id 0, which no row in the table uses.
        EXPECT_EQ(row ? row->iId : 0, c.id);
    }
}

}  // namespace
}  // namespace eventstest
