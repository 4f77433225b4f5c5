// The pre-battle reminder: its four pages, the purchase (7,3) with its analytics report, the
// diamond check, the reply's refresh by reset kind, and the opener's touch.
#include <gtest/gtest.h>

#include "Data/doc/GameDataManager.h"
#include "Platform/JavaMethods.h"
#include "UI/Home/TopLayers.h"
#include "UI/Stage/results/BattleReminder.h"
#include "java/java_side.h"
#include "results_fixture.h"

namespace stageresultstest {
namespace {

// A screen beneath the pop-up that counts its touch switches.
class Opener : public CGameBaseLayer {
public:
    // Records each switch instead of acting on it, so a test can check order as well as number:
    // false when the pop-up opens, true when it leaves.
    void setLevelTouchEnabled(bool enabled) override { switches.push_back(enabled); }
    std::vector<bool> switches;
};

class Reminder : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        Config::g_iPlatfromID = 1;  // the analytics bridge reports only on a platform
    }
    void TearDown() override {
        Config::g_iPlatfromID = 0;
        ResultsTest::TearDown();
    }
    static const CResetPurchaseBaseData& prices() { return GGameDataMgr->m_ResetPurchaseData; }
    static std::string label(const char* name) { return text(g_pBattleReminderLayer->getLayoutRoot(), name); }
    void pressOk() { tapWidget(LoginLayouts::FindWidget(g_pBattleReminderLayer->getLayoutRoot(), ReminderLayout::kOkBtn)); }
    // Joins the arguments of all purchase reports into one list. A single report gives an item
    // code and a price, such as {12, price}, so a size of 2 means exactly one report.
    static std::vector<int> purchases() {
        std::vector<int> out;
        for (const auto& call : javaside::JavaSide::instance().callsTo(Platform::JavaMethods::kDoPurchase.name))
            for (const auto& arg : call.args) out.push_back(arg.number);
        return out;
    }
};

// For activities the id range is tried before the reset kind: id 50 with kind 4 gives 5, while id
// 301 falls back to kind 4 and gives 6. Kinds without a code, such as 0 and 10, give 99.
TEST(ReminderItemCodes, ByActivityRangeThenByResetKind) {
    const struct {
        int kind, resetKind, activity, code;
    } cases[] = {
        {1, 4, 50, 5}, {1, 4, 150, 13}, {1, 4, 250, 6},  // activities by id range
        {1, 4, 301, 6},                                   // outside 1-300: by reset kind 4
        {0, 1, 0, 3}, {0, 2, 0, 12}, {0, 3, 0, 8}, {0, 4, 0, 6}, {0, 5, 0, 13},
        {0, 6, 0, 5}, {0, 7, 0, 4}, {0, 8, 0, 7}, {0, 9, 0, 10},
        {0, 0, 0, 99}, {0, 10, 0, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BattleReminderItemCode(c.kind, c.resetKind, c.activity), c.code) << c.resetKind << " " << c.activity;
    EXPECT_EQ(ActivityResetRow(1), 6u);
    EXPECT_EQ(ActivityResetRow(150), 5u);
    EXPECT_EQ(ActivityResetRow(300), 4u);
    // Row 0 means that the id has no reset row; 0 and 301 lie just outside the ranges.
    EXPECT_EQ(ActivityResetRow(0), 0u);
    EXPECT_EQ(ActivityResetRow(301), 0u);
}

TEST_F(Reminder, StageMissionWithoutARecordShowsTheFirstPriceAndTheWholeAllowance) {
    // The opener lives on the stack, so the pop-up must be gone before the test ends. The reply
    // and the frame after it see to that.
    Opener opener;
    OpenBattleReminder(Customs, &opener, 19101);
    ASSERT_NE(g_pBattleReminderLayer, nullptr);
    EXPECT_EQ(g_pBattleReminder, g_pBattleReminderLayer);
    // Without a record no reset has been bought, so the first price entry of row 2 applies and
    // nothing is taken off the allowance.
    EXPECT_EQ(label(ReminderLayout::kPrice), std::to_string(prices().getResetTimesBaseData(2)->aiPrice[0]));
    EXPECT_EQ(label(ReminderLayout::kResetsLeft), std::to_string(prices().getVipResetTime(2)));
    EXPECT_EQ(label(ReminderLayout::kTries), "3") << "the elite mission's tries a day";
    EXPECT_EQ(opener.switches, std::vector<bool>{false});

    role().dwDiamond = static_cast<uint32_t>(g_pBattleReminderLayer->price());  // exactly enough
    pressOk();
    const homebarstest::SSent* sent = lastSent(7, 3);
    ASSERT_NE(sent, nullptr);
    // The payload is the reset kind, 2, then the mission id in four bytes, lowest first: 19101 is
    // 0x4a9d, sent as 9d 4a 00 00.
    EXPECT_EQ(sent->payload, (std::vector<uint8_t>{0x02, 0x9d, 0x4a, 0x00, 0x00}));
    EXPECT_EQ(purchases(), (std::vector<int>{12, g_pBattleReminderLayer->price()}));
    EXPECT_NE(g_pBattleReminderLayer, nullptr) << "the pop-up waits for the reply";

    g_pBattleReminder->RecvMsgFromServer(2, 19101);
    EXPECT_TRUE(called("elite 19101"));
    // The reply clears this pointer at once, while the layer itself, and its own pointer, go only
    // with the next frame.
    EXPECT_EQ(g_pBattleReminder, nullptr);
    frame(0.1f);
    EXPECT_EQ(g_pBattleReminderLayer, nullptr);
    EXPECT_EQ(opener.switches, (std::vector<bool>{false, true}));
}

TEST_F(Reminder, ResetsBoughtCountAgainstTheAllowanceAndThePrices) {
    // The record holds 10 tries used, 2 resets bought and 3 stars. The next price is therefore
    // entry 2, the third, and the allowance shown is 2 less.
    GameNet::SMissionChallengeDataInfo record{10101, 10, 2, 3};
    CGmameResetBuyTimesData::ShareData()->createMissionChallengeData(&record);
    OpenBattleReminder(Customs, nullptr, 10101);
    ASSERT_NE(g_pBattleReminderLayer, nullptr);
    EXPECT_EQ(label(ReminderLayout::kPrice), std::to_string(prices().getResetTimesBaseData(2)->aiPrice[2]));
    EXPECT_EQ(label(ReminderLayout::kResetsLeft), std::to_string(prices().getVipResetTime(2) - 2));
    EXPECT_EQ(label(ReminderLayout::kTries), "10");
    g_pBattleReminder->RecvMsgFromServer(2, 10101);
    EXPECT_TRUE(called("reload list")) << "an ordinary mission reloads the mission list";
}

TEST_F(Reminder, ResetsBeyondThePriceEntriesLeaveNothingToBuy) {
    // 200 resets would index far past the price entries, so the pop-up must report no price, leave
    // the label empty and let OK neither send nor report anything.
    GameNet::SMissionChallengeDataInfo record{10101, 10, 200, 3};
    CGmameResetBuyTimesData::ShareData()->createMissionChallengeData(&record);
    OpenBattleReminder(Customs, nullptr, 10101);
    ASSERT_NE(g_pBattleReminderLayer, nullptr);
    EXPECT_FALSE(g_pBattleReminderLayer->hasPrice());
    EXPECT_EQ(label(ReminderLayout::kPrice), "");
    pressOk();
    EXPECT_EQ(sentCount(7, 3), 0);
    EXPECT_TRUE(purchases().empty());
}

TEST_F(Reminder, TooFewDiamondsOpenThePromptAndClose) {
    OpenBattleReminder(Customs, nullptr, 10101);
    ASSERT_NE(g_pBattleReminderLayer, nullptr);
    // One diamond short is the nearest failing amount; the exact price is accepted in the stage
    // mission test.
    role().dwDiamond = static_cast<uint32_t>(g_pBattleReminderLayer->price() - 1);
    pressOk();
    EXPECT_EQ(sentCount(7, 3), 0);
    EXPECT_TRUE(purchases().empty());
    EXPECT_NE(_pBuyDiamondTipsLayer, nullptr);
    frame(0.1f);
    EXPECT_EQ(g_pBattleReminderLayer, nullptr);
}

// Only the activity sends its id, 101 as 0x65; arena and adventure send 0 although 77 was given.
// The activity's packet names reset kind 4, yet its price comes from row 5, chosen by its id
// range.
TEST_F(Reminder, ActivityArenaAndAdventurePages) {
    const struct {
        int kind, id;
        std::vector<uint8_t> payload;
        int itemCode;
        unsigned row;
        const char* tries;
    } cases[] = {
        {Activity, 101, {0x04, 0x65, 0x00, 0x00, 0x00}, 13, 5, "3"},
        {Competition, 77, {0x03, 0x00, 0x00, 0x00, 0x00}, 8, 3, "10"},
        {Adventure, 77, {0x08, 0x00, 0x00, 0x00, 0x00}, 7, 8, "1"},
    };
    for (const auto& c : cases) {
        sent_.clear();
        // Earlier reports are cleared, since the size check below counts only this pass's
        // purchase.
        javaside::JavaSide::instance().clearCalls();
        OpenBattleReminder(c.kind, nullptr, c.id);
        ASSERT_NE(g_pBattleReminderLayer, nullptr) << c.kind;
        EXPECT_EQ(label(ReminderLayout::kPrice), std::to_string(prices().getResetTimesBaseData(c.row)->aiPrice[0])) << c.kind;
        EXPECT_EQ(label(ReminderLayout::kTries), c.tries) << c.kind;
        pressOk();
        const homebarstest::SSent* sent = lastSent(7, 3);
        ASSERT_NE(sent, nullptr) << c.kind;
        EXPECT_EQ(sent->payload, c.payload) << c.kind;
        ASSERT_EQ(purchases().size(), 2u) << c.kind;
        EXPECT_EQ(purchases()[0], c.itemCode) << c.kind;
        // The reply carries the same reset kind as the request, the first payload byte, and that
        // closes the pop-up.
        g_pBattleReminder->RecvMsgFromServer(c.payload[0], 0);
        frame(0.1f);
        EXPECT_EQ(g_pBattleReminderLayer, nullptr) << c.kind;
    }
    // The calls are not cleared between passes, so this one entry covers all three kinds.
    EXPECT_EQ(calls_, std::vector<std::string>{"challenge times"}) << "only the activity refreshes a screen";
}

TEST_F(Reminder, AnActivityOutsideTheRangesOrWithoutARowOpensNothing) {
    // 150 falls in a range that gives row 5, yet it is refused like 0 and 301, so a matching range
    // alone does not open the pop-up.
    for (int id : {0, 150, 301}) {
        console_.clear();
        OpenBattleReminder(Activity, nullptr, id);
        EXPECT_EQ(g_pBattleReminderLayer, nullptr) << id;
        EXPECT_TRUE(consoleHas("has no reset row")) << id;
    }
    frame(0.1f);
    EXPECT_EQ(g_pBattleReminderLayer, nullptr);
}

TEST_F(Reminder, OnePurchaseInFlightAndNoReportWithoutAPacket) {
    OpenBattleReminder(Customs, nullptr, 10101);
    ASSERT_NE(g_pBattleReminderLayer, nullptr);
    // While the wait layer is up, a press on OK must send nothing, or one reset could be bought
    // twice.
    AddNetDelayLayer(true);  // the first purchase awaits its answer
    pressOk();
    EXPECT_EQ(sentCount(7, 3), 0);
    RemoveNetDelayLayer();
    frame(0.1f);
    GameNet::setNetRequestSink(nullptr);  // no network manager: no packet can be lent
    pressOk();
    // The list is empty after both presses, so the report depends on the packet really going out,
    // not on the press.
    EXPECT_TRUE(purchases().empty()) << "a purchase that never went out is not reported";
}

TEST_F(Reminder, CancelAndAnOpenerThatWentFirst) {
    auto* opener = new Opener;
    OpenBattleReminder(Customs, opener, 10101);
    ASSERT_NE(g_pBattleReminderLayer, nullptr);
    // This must come before the delete: closing the pop-up switches the opener's touch back on and
    // would otherwise reach a destroyed object.
    ForgetBattleReminderOwner(opener);
    // The count is copied while the opener still exists. It is 1, the switch-off at opening, so
    // forgetting the owner does not itself switch touch back on.
    const size_t switches = opener->switches.size();
    delete opener;  // the opener is destroyed before the pop-up leaves
    tapWidget(LoginLayouts::FindWidget(g_pBattleReminderLayer->getLayoutRoot(), ReminderLayout::kCancelBtn));
    frame(0.1f);
    EXPECT_EQ(g_pBattleReminderLayer, nullptr);
    EXPECT_EQ(switches, 1u);
}

}  // namespace
}  // namespace stageresultstest
