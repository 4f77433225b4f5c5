// The limited-time activities: the open sequence, the item states by progress and claims, the
// countdown, the refused slots, the claim on the wire, and the pop-up's tabs, cells and lifetime
// beside the side bar on the sample tables (kinds 3, 9 and 16 with targets 50, 100 and 200).
#include "Config/GameString.h"
#include "Data/doc/LimitActivityData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/LimitActivity/LimitActivityLayouts.h"
#include "UI/LimitActivity/LimiteActivityItemLayer.h"
#include "UI/LimitActivity/LimiteActivityLayer.h"
#include "UI/SevenDay/SevenDayLayouts.h"
#include "seven_day/activity_fixture.h"
#include "test_support/layout_lookups.h"

namespace activitytest {
namespace {

using namespace SevenDayPictures;
// Feeds the shared activity data the way the server's messages would, then checks it directly and
// through the pop-up opened from the side bar. The order in which kinds are listed decides their
// tabs, and progress against an item's target decides its state: 0 not reached, 1 ready to claim,
// 2 claimed. A claim goes out as a request, and the reply turns the item to claimed. The data
// outlives a test and its states never fall by themselves, so the fixture lowers them by hand.
constexpr int kArena = 9, kAdventure = 16;

class Limited : public ActivityTest {
protected:
    // The login message's part: the listed kinds with their progress and countdown.
    static void opened(std::vector<std::tuple<int, int, int>> kinds) {
        // Clears the earlier list first, since kinds are added to the sequence one by one and old
        // ones would keep their tabs.
        limit()->cleanDataByRecvDataBefore();
        limit()->setLimitOpenFlag(!kinds.empty());
        for (const auto& [kind, progress, seconds] : kinds) {
            limit()->setOpenTypeSequence(kind);
            limit()->setLimitProgress(kind, progress);
            limit()->setLimitCDTime(kind, seconds);
        }
    }
    // A kind without a slot gives an empty list rather than zeros, so it cannot be mistaken for
    // items not yet reached.
    static std::vector<int> states(int kind) {
        std::vector<int> out;
        const SLimitItemInfo* slot = limit()->getSlot(kind);
        for (int i = 0; slot && i < slot->iCount; ++i) out.push_back(slot->aItems[i].iState);
        return out;
    }
    // The kind shown at each tab, where 0 marks an empty place.
    static std::vector<int> sequence() {
        std::vector<int> out;
        for (int tab = 0; tab < CLimitUiData::kTabs; ++tab) out.push_back(limit()->getSlotOfTab(tab));
        return out;
    }
    CLimiteActivityLayer* open() {
        g_pSideBar->Btn_LimitActivity();
        frame(0.01f);
        return CLimiteActivityLayer::Instance();
    }
    // Null when the table has no cell at that index or the cell's tagged child is not an item row.
    static CLimiteActivityItemLayer* cell(CLimiteActivityLayer* layer, int index) {
        eng::TableViewCell* c = layer->tableView()->cellAtIndex(static_cast<unsigned>(index));
        return c ? dynamic_cast<CLimiteActivityItemLayer*>(c->getChildByTag(CLimiteActivityLayer::kRowTag)) : nullptr;
    }
    void TearDown() override {
        // The states are only ever raised: put the sample's items back to 0.
        for (int kind : {3, kArena, kAdventure}) {
            const SLimitItemInfo* slot = limit()->getSlot(kind);
            // getSlot gives a read-only view and the setters only raise a state, so the cast is
            // how the items get back to 0.
            auto* mutableSlot = const_cast<SLimitItemInfo*>(slot);
            for (int i = 0; i < mutableSlot->iCount; ++i) mutableSlot->aItems[i].iState = SLimitItemInfo::kNotReached;
        }
        ActivityTest::TearDown();
    }
};

TEST_F(Limited, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(LimitActivityLayouts::AllLayoutLookups()));
}

// A repeated kind is dropped, the sixth and seventh find no free place, and kinds outside 1 to 20
// are skipped without using one up: after 25, 0 and -1, kind 9 still takes the first tab.
TEST_F(Limited, TheSequenceKeepsFiveDifferentRealKinds) {
    const struct {
        std::vector<int> listed;
        std::vector<int> expected;
    } cases[] = {
        {{12, 13, 12}, {12, 13, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
        {{25, 0, -1, 9}, {9, 0, 0, 0, 0}},
        {{20, 21}, {20, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        limit()->cleanDataByRecvDataBefore();
        for (int kind : c.listed) limit()->setOpenTypeSequence(kind);
        EXPECT_EQ(sequence(), c.expected) << c.listed.size();
    }
    // A slot beyond 20 changes nothing anywhere.
    limit()->setLimitProgress(25, 500);
    limit()->addLimitProgress(21, 5);
    // A negative kind covers the lower end of the range.
    limit()->setLimitCDTime(-1, 5);
    limit()->recvLimitItemAlreadyReward(30, 4);
    EXPECT_EQ(limit()->getSlot(25), nullptr);
    EXPECT_EQ(states(kArena), (std::vector<int>{0, 0, 0}));
}

TEST_F(Limited, ProgressRaisesOnlyTheReachedRewardsAndAClaimStaysClaimed) {
    // Of the targets 50, 100 and 200, progress 95 reaches only the first.
    opened({{kArena, 95, 600}});
    EXPECT_EQ(states(kArena), (std::vector<int>{1, 0, 0}));
    // The argument is a tab index, not a kind: Arena is listed first and sits at 0, while tab 1 is
    // empty.
    EXPECT_TRUE(limit()->IsExistCanReward(0));
    EXPECT_TRUE(limit()->IsExistRedFlag());
    EXPECT_FALSE(limit()->IsExistCanReward(1));

    limit()->recvLimitItemAlreadyReward(kArena, 4);
    limit()->recvLimitItemAlreadyReward(kArena, 6);  // listed claimed before it was reached
    // Adds to the stored 95 instead of replacing it. The new 105 passes 100 and raises the middle
    // item, while the two claimed ones stay at 2.
    limit()->addLimitProgress(kArena, 10);
    EXPECT_EQ(states(kArena), (std::vector<int>{2, 1, 2}));
    limit()->setLimitProgress(kArena, 0);
    EXPECT_EQ(states(kArena), (std::vector<int>{2, 1, 2})) << "states are only raised";
    limit()->recvLimitItemAlreadyReward(kAdventure, 4);  // item 4 is not one of this slot's
    EXPECT_EQ(states(kAdventure), (std::vector<int>{0, 0, 0}));
}

TEST_F(Limited, TheCountdownFallsOnceASecondBetweenMessages) {
    opened({{kArena, 0, 3}, {kAdventure, 0, 1}});
    // Half seconds add up across calls: the first tick changes nothing, the second completes a
    // second and takes 3 to 2.
    limit()->tick(0.5f);
    EXPECT_EQ(limit()->getSlot(kArena)->iCDTime, 3);
    limit()->tick(0.5f);
    EXPECT_EQ(limit()->getSlot(kArena)->iCDTime, 2);
    EXPECT_EQ(limit()->getSlot(kAdventure)->iCDTime, 0);
    limit()->tick(1.0f);
    limit()->tick(1.0f);
    // Together the ticks run longer than either countdown, so this shows that they stop at 0 and
    // do not go negative.
    limit()->tick(1.0f);
    EXPECT_EQ(limit()->getSlot(kArena)->iCDTime, 0);
    EXPECT_EQ(limit()->getSlot(kAdventure)->iCDTime, 0);
}

TEST_F(Limited, AnEleventhItemOfASlotIsRefused) {
    // A data object of its own, so the made-up items do not reach the shared tables.
    CLimitUiData data;
    for (int id = 1; id <= 11; ++id) data.setBaseInfo(5, id, 0);
    EXPECT_EQ(data.getSlot(5)->iCount, 10);
    data.setBaseInfo(21, 1, 0);
    EXPECT_EQ(data.getSlot(21), nullptr);
}

// 300 is 0x012C and travels as 2C 01. 65535 is the largest id that fits; cut to two bytes, 65536
// would turn into 0 and -1 into 65535, so both are refused and nothing is sent.
TEST_F(Limited, TheClaimSendsTheItemIdInTwoBytes) {
    const struct {
        int id;
        bool sent;
        Bytes bytes;
    } cases[] = {{300, true, {0x2c, 0x01}}, {4, true, {0x04, 0x00}}, {65535, true, {0xff, 0xff}}, {65536, false, {}}, {-1, false, {}}};
    for (const auto& c : cases) {
        sent_.clear();
        EXPECT_EQ(SendLimitActivityClaim(c.id), c.sent) << c.id;
        EXPECT_EQ(requests(11, 17), c.sent ? std::vector<Bytes>{c.bytes} : std::vector<Bytes>{}) << c.id;
    }
}

TEST_F(Limited, TabsCellsClaimAndLifetimeBesideTheSideBar) {
    g_pSideBar->RefreshLimitActivity();
    EXPECT_FALSE(g_pSideBar->find(SideBarLayout::kLimitActivityBtn)->isEnabled()) << "nothing open";
    // 2 * 86400 + 3661 seconds are 2 days, 1 hour, 1 minute and 1 second, the four numbers
    // expected in the countdown text. Adventure gets 0 seconds and so counts as ended.
    opened({{kArena, 95, 2 * 86400 + 3661}, {kAdventure, 120, 0}});
    g_pSideBar->RefreshLimitActivity();
    EXPECT_TRUE(g_pSideBar->find(SideBarLayout::kLimitActivityBtn)->isEnabled());
    EXPECT_TRUE(g_pSideBar->find(SideBarLayout::kLimitActivityDot)->isVisible());

    CLimiteActivityLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(g_pLimiteActivityLayer, layer);
    EXPECT_EQ(layer->getTopLevel(), g_pSideBar);
    using namespace LimitActivityLayout;
    EXPECT_EQ(textOf(layer->find(kTabNames[0])), "Arena");
    EXPECT_EQ(textOf(layer->find(kTabNames[1])), "Adventure");
    EXPECT_TRUE(layer->find(kTabBtns[1])->isEnabled());
    EXPECT_FALSE(layer->find(kTabBtns[2])->isEnabled()) << "an empty place";
    EXPECT_EQ(pictureOf(layer->find(kTabBtns[0])), kDayCurrent);
    EXPECT_EQ(textOf(layer->find(kCountdown)), Game::FormatGameString(228, {2, 1, 1, 1}));
    EXPECT_TRUE(layer->find(kTabDots[0])->isVisible());

    // Shown progress is capped at the target, so 95 of 50 reads 50/50. Of the two rows not
    // reached, the nearer target offers the go button and the farther one only says not finished.
    const struct {
        int index;
        const char* progress;
        const char* picture;
    } cases[] = {{0, "50/50", kClaim}, {1, "95/100", kGo}, {2, "95/200", kNotFinished}};
    for (const auto& c : cases) {
        CLimiteActivityItemLayer* row = cell(layer, c.index);
        ASSERT_NE(row, nullptr) << c.index;
        EXPECT_EQ(textOf(row->find(SevenDayItemLayout::kProgress)), c.progress) << c.index;
        EXPECT_EQ(pictureOf(row->find(SevenDayItemLayout::kButton)), c.picture) << c.index;
    }
    press(cell(layer, 0)->find(SevenDayItemLayout::kButton));
    EXPECT_EQ(requests(11, 17), (std::vector<Bytes>{{0x04, 0x00}}));
    // Item 4 is remembered at the press. The reply below is passed no item id, and the first state
    // still turns to 2.
    EXPECT_EQ(limit()->getLastClaimed(), 4);
    emptyAwardReply(17, &GameNet::Recv_NET_GS_AWARD_TIMELIMITACTIVITY);
    EXPECT_EQ(states(kArena), (std::vector<int>{2, 0, 0}));
    // The row is looked up again after the reply, so the check holds even if the table rebuilt its
    // cells.
    EXPECT_EQ(pictureOf(cell(layer, 0)->find(SevenDayItemLayout::kButton)), kReceived);
    EXPECT_FALSE(cell(layer, 0)->find(SevenDayItemLayout::kProgress)->isVisible());
    EXPECT_FALSE(layer->find(kTabDots[0])->isVisible());

    // The second tab: its activity has ended.
    press(layer->find(kTabBtns[1]));
    EXPECT_EQ(layer->currentTab(), 1);
    EXPECT_EQ(pictureOf(layer->find(kTabBtns[1])), kDayCurrent);
    EXPECT_EQ(textOf(layer->find(kCountdown)), Game::GameString(217));

    // Closing from the button must clear both the instance and the global pointer and give touch
    // back to the side bar.
    press(layer->find(kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(CLimiteActivityLayer::Instance(), nullptr);
    EXPECT_EQ(g_pLimiteActivityLayer, nullptr);
    EXPECT_TRUE(g_pSideBar->getTouchGroup()->isTouchEnabled());
    EXPECT_TRUE(g_pSideBar->find(SideBarLayout::kLimitActivityDot)->isVisible()) << "adventure 120 reaches 50 and 100";

    // Opened a second time to show that the general clean-up also removes the pop-up, without its
    // close button.
    ASSERT_NE(open(), nullptr);
    Game::CleanOtherGlobalInfo();
    frame(0.01f);
    EXPECT_EQ(CLimiteActivityLayer::Instance(), nullptr);
}

TEST_F(Limited, AnEliteGoBeforeTheSecondBigChapterKeepsThePopUp) {
    Data::g_PassMissionInfo.dwStoryId = kFirstBigChapter;
    opened({{3, 0, 60}});
    CLimiteActivityLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // With progress 0 no target is reached, so this button leads to the activity instead of
    // claiming. At the first big chapter that is refused with a tip and the pop-up stays.
    press(cell(layer, 0)->find(SevenDayItemLayout::kButton));
    frame(0.01f);
    EXPECT_EQ(lastTip(), Game::GameString(91));
    EXPECT_EQ(CLimiteActivityLayer::Instance(), layer);
    // The same row is pressed again with only the story position changed, so the closing can be
    // due to nothing else.
    Data::g_PassMissionInfo.dwStoryId = kSecondBigChapter;
    press(cell(layer, 0)->find(SevenDayItemLayout::kButton));
    frame(0.01f);
    EXPECT_EQ(CLimiteActivityLayer::Instance(), nullptr);
}

}  // namespace
}  // namespace activitytest
