// The daily-task pop-up on the sample tables (role level 60: the rows of levels 30 to 100): the
// score, its bar and the boxes; the rows' progress and buttons; the claims on the wire and what
// their replies change at once; every jump of a row's Go; the lifetime beside the side bar.
#include "daily_task_fixture.h"

#include "Config/GameString.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleShell.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Home/HomePopups.h"
#include "engine/ui/image_view.h"
#include "test_support/layout_lookups.h"
#include "test_support/popup_doors.h"

namespace dailytasktest {
namespace {

using namespace DailyTaskPictures;

TEST_F(DailyTaskTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(DailyTaskLayouts::AllLayoutLookups()));
}

TEST_F(DailyTaskTest, ScoreFiftyNineOpensBoxZeroAndShowsBoxOnesContents) {
    day(59);
    CEveryDayTaskLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(textOf(layer->find(DailyTaskLayout::kScoreLabel)), "59");
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(layer->find(DailyTaskLayout::kScoreBar));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 49);
    const char* expected[3] = {kBoxReady, kBoxLocked, kBoxLocked};
    for (int box = 0; box < 3; ++box) {
        EXPECT_EQ(pictureOf(layer->find(DailyTaskLayout::kBoxBtns[box])), expected[box]) << box;
        EXPECT_EQ(layer->find(DailyTaskLayout::kBoxGlows[box])->isVisible(), box == 0) << box;
    }

    // Box 1 cannot be opened: its three rewards for the level band show, nothing is sent.
    press(layer->find(DailyTaskLayout::kBoxBtns[1]));
    EXPECT_TRUE(requests(11, 10).empty());
    ASSERT_NE(g_pDailyBoxLayer, nullptr);
    EXPECT_EQ(g_pDailyBoxLayer->getTopLevel(), layer);
    EXPECT_FALSE(layer->getTouchGroup()->isTouchEnabled());
    for (const char* path : DailyBoxLayout::kImages) EXPECT_NE(g_pDailyBoxLayer->find(path), nullptr);
    press(g_pDailyBoxLayer->find(DailyBoxLayout::kCloseBtn));
    frame(0.01f);
    EXPECT_EQ(g_pDailyBoxLayer, nullptr);
    EXPECT_TRUE(layer->getTouchGroup()->isTouchEnabled());

    // Box 0 can: the claim goes with the box as the pending claim and the waiting overlay.
    press(layer->find(DailyTaskLayout::kBoxBtns[0]));
    EXPECT_EQ(requests(11, 10), (std::vector<Bytes>{{0x00}}));
    EXPECT_EQ(CEveryDayUIData::SharedBaseData()->getCurIndex(), 0);
    EXPECT_EQ(g_pDailyBoxLayer, nullptr);

    // Its reply opens the box: the opened picture at once, the glow off.
    emptyAwardReply(10, &GameNet::Recv_NET_GS_AWARD_DAILYBOX);
    EXPECT_EQ(pictureOf(layer->find(DailyTaskLayout::kBoxBtns[0])), kBoxOpened);
    EXPECT_FALSE(layer->find(DailyTaskLayout::kBoxGlows[0])->isVisible());
}

TEST_F(DailyTaskTest, ScoreOneThirtyFillsTheBarAndProgressAboveTargetShowsTheTargetTwice) {
    day(130, {{0, 9}});  // type 0's level-30 row: target 5
    CEveryDayTaskLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<eng::ui::LoadingBar*>(layer->find(DailyTaskLayout::kScoreBar))->getPercent(), 100);
    for (int box = 0; box < 3; ++box) EXPECT_EQ(pictureOf(layer->find(DailyTaskLayout::kBoxBtns[box])), kBoxReady);
    CEveryDayTaskItemLayer* first = row(layer, positionOf(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first->find(DailyTaskItemLayout::kProgress)), "5/5");
    EXPECT_EQ(textOf(first->find(DailyTaskItemLayout::kName)), "Task 0");
    EXPECT_EQ(pictureOf(first->find(DailyTaskItemLayout::kButton)), kTaskClaim);
}

TEST_F(DailyTaskTest, RowsShowGoClaimAndReceivedButtonsAndTheirIcons) {
    role().wVipLevel = 2;  // the VIP gift row of type 15
    day(0, {{0, 5}, {1, 2}}, uint64_t{1} << 2);  // type 0 finished, 1 under way, 2 received
    CEveryDayTaskLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const struct {
        int type;
        const char* picture;
        bool touchable;
        const char* progress;
    } cases[] = {
        {0, kTaskClaim, true, "5/5"},
        {1, kTaskGo, true, "2/5"},
        {2, kTaskReceived, false, "0/5"},
    };
    for (const auto& c : cases) {
        layer->tableView()->triggerViewIdx(positionOf(c.type));
        CEveryDayTaskItemLayer* item = row(layer, positionOf(c.type));
        ASSERT_NE(item, nullptr) << c.type;
        eng::ui::Widget* button = item->find(DailyTaskItemLayout::kButton);
        EXPECT_EQ(pictureOf(button), c.picture) << c.type;
        EXPECT_EQ(button->isTouchEnabled(), c.touchable) << c.type;
        EXPECT_EQ(textOf(item->find(DailyTaskItemLayout::kProgress)), c.progress) << c.type;
    }
    // Type 15 takes its icon from the picture folder, the others from the buttons'.
    layer->tableView()->triggerViewIdx(0);
    ASSERT_EQ(positionOf(15), 1) << "type 15 is claimable at once";
    ASSERT_NE(row(layer, positionOf(15)), nullptr);
    auto* vip = dynamic_cast<eng::ui::ImageView*>(row(layer, positionOf(15))->find(DailyTaskItemLayout::kIcon));
    layer->tableView()->triggerViewIdx(positionOf(1));
    ASSERT_NE(row(layer, positionOf(1)), nullptr);
    auto* other = dynamic_cast<eng::ui::ImageView*>(row(layer, positionOf(1))->find(DailyTaskItemLayout::kIcon));
    ASSERT_NE(vip, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(vip->getTextureFile(), "json/texture/pic/pic_vip_003.png");
    EXPECT_EQ(other->getTextureFile(), "json/texture/btn/btn_lingqu_004.png");
}

TEST_F(DailyTaskTest, AClaimAddsItsPointsAndTheBoxPicturesChangeAtOnce) {
    day(25, {{0, 5}});
    CEveryDayTaskLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(pictureOf(layer->find(DailyTaskLayout::kBoxBtns[0])), kBoxLocked);
    CEveryDayTaskItemLayer* item = row(layer, positionOf(0));
    ASSERT_NE(item, nullptr);
    press(item->find(DailyTaskItemLayout::kButton));
    // The level-30 row of type 0 is task 2.
    EXPECT_EQ(requests(11, 9), (std::vector<Bytes>{{0x02, 0x00}}));
    EXPECT_EQ(CEveryDayUIData::SharedBaseData()->getCurIndex(), 0);

    emptyAwardReply(9, &GameNet::Recv_NET_GS_AWARD_DAILYTASK);
    EXPECT_EQ(CEveryDayUIData::SharedBaseData()->getScore(), 35);
    EXPECT_EQ(textOf(layer->find(DailyTaskLayout::kScoreLabel)), "35");
    EXPECT_EQ(pictureOf(layer->find(DailyTaskLayout::kBoxBtns[0])), kBoxReady);
    EXPECT_TRUE(layer->find(DailyTaskLayout::kBoxGlows[0])->isVisible());
    // The received task goes last, with the received picture and no touch.
    const int last = CEveryDayUIData::SharedBaseData()->getTaskNum() - 1;
    EXPECT_EQ(positionOf(0), last);
    CEveryDayTaskItemLayer* moved = row(layer, last);
    if (!moved) {  // the last row is below the view: bring it in
        layer->tableView()->setContentOffset(layer->tableView()->maxContainerOffset(), false);
        moved = row(layer, last);
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(pictureOf(moved->find(DailyTaskItemLayout::kButton)), kTaskReceived);
    EXPECT_FALSE(moved->find(DailyTaskItemLayout::kButton)->isTouchEnabled());
}

TEST_F(DailyTaskTest, ClaimsTravelAsTheirBytes) {
    day(100);
    CEveryDayTaskLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(row(layer, 0), nullptr);
    row(layer, 0)->sendReveiveMsg(1005);
    EXPECT_EQ(requests(11, 9), (std::vector<Bytes>{{0xed, 0x03}}));
    // An id wider than 16 bits is refused rather than cut to another task's.
    row(layer, 0)->sendReveiveMsg(70000);
    EXPECT_EQ(requests(11, 9).size(), 1u);
    EXPECT_TRUE(consoleHas("does not fit the claim"));
    press(layer->find(DailyTaskLayout::kBoxBtns[2]));
    EXPECT_EQ(requests(11, 10), (std::vector<Bytes>{{0x02}}));
    EXPECT_EQ(CEveryDayUIData::SharedBaseData()->getCurIndex(), 2);
}

// One case per jump of the sample rows, by task type (the rows of levels 30 to 100).
TEST_F(DailyTaskTest, GoJumpsByTheRowsInterfaceId) {
    std::vector<dmtest::SDoor> doors;
    Battle::SBattleShellHooks hooks;
    hooks.openInterface = [](unsigned id) { eng::Console::write("Battle interface " + std::to_string(id)); };
    Battle::SetBattleShellHooks(hooks);
    const struct {
        const char* what;
        int type;
        int level;
        uint32_t story;
        const char* console;  // a line the jump leaves, or null
        GameNet::SNetRequest request;  // the request the jump sends, or none
        const char* tip;      // the tip shown instead (the pop-up stays), or null
    } cases[] = {
        {"ordinary map", 0, 60, kSecondBigChapter, "Interface{4}", {}, nullptr},
        {"elite map", 1, 60, kSecondBigChapter, "Interface{35}", {}, nullptr},
        {"elite map before the second big chapter", 1, 60, kFirstBigChapter, nullptr, {}, "167"},
        {"arena", 2, 60, kSecondBigChapter, nullptr, GameNet::Build_NET_GS_RANK_ARENA_CHALLEGE(), nullptr},
        {"crazy adventure", 3, 60, kSecondBigChapter, "Battle interface 34", {}, nullptr},
        {"world boss", 5, 60, kSecondBigChapter, nullptr, GameNet::Build_NET_GS_ACTIVITY_WORLDBOSS_ENTER(), nullptr},
        {"lineup", 6, 60, kSecondBigChapter, "Interface{9}", {}, nullptr},
        {"events hub page", 7, 60, kSecondBigChapter, "Interface{14}", {}, nullptr},
        {"event dungeons", 8, 60, kSecondBigChapter, "Interface{26}", {}, nullptr},
        {"above the player's level", 14, 30, kSecondBigChapter, nullptr, {}, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doors.clear();
        dmtest::recordDoors(doors, {kEventPageDoor});
        role().wLevel = static_cast<uint16_t>(c.level);
        Data::g_PassMissionInfo.dwStoryId = c.story;
        day(0);
        CEveryDayTaskLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        const int at = positionOf(c.type);
        ASSERT_GE(at, 0);
        layer->tableView()->triggerViewIdx(at);
        CEveryDayTaskItemLayer* item = row(layer, at);
        ASSERT_NE(item, nullptr);
        console_.clear();
        sent_.clear();
        press(item->find(DailyTaskItemLayout::kButton));
        frame(0.01f);
        if (c.tip) {
            const std::string expected = std::string(c.tip) == "123" ? Game::FormatGameStringInt(123, 45)
                                                                     : std::string(Game::GameString(167));
            EXPECT_EQ(lastTip(), expected);
            EXPECT_EQ(g_pEveryDayTaskLayer, layer) << "a refused jump keeps the pop-up";
            EXPECT_TRUE(sent_.empty());
            layer->RemoveFromParent();
            frame(0.01f);
            continue;
        }
        if (c.console) {
            EXPECT_TRUE(consoleHas(c.console)) << c.console;
        }
        if (c.request.type) {
            EXPECT_EQ(requests(c.request.type, c.request.id), std::vector<Bytes>{c.request.payload});
        }
        EXPECT_EQ(g_pEveryDayTaskLayer, nullptr) << "a jump closes the pop-up";
    }
    Battle::SetBattleShellHooks({});
}

TEST_F(DailyTaskTest, HubJumpsSelectTheSubTargetAndTheDungeonsHubActsWhenItExists) {
    std::vector<dmtest::SDoor> doors;
    dmtest::recordDoors(doors, {kEventPageDoor});
    day(0);
    // Type 7 jumps to the hub's page 3, type 13 to page 2.
    for (const auto& [type, page] : {std::pair<int, int>{7, 3}, {13, 2}}) {
        CEveryDayTaskLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        layer->tableView()->triggerViewIdx(positionOf(type));
        ASSERT_NE(row(layer, positionOf(type)), nullptr);
        row(layer, positionOf(type))->sendGoMsg(CEveryDayUIData::SharedBaseData()->getSlot(type));
        frame(0.01f);
        const std::vector<const dmtest::SDoor*> jumps = dmtest::doorsNamed(doors, kEventPageDoor);
        ASSERT_FALSE(jumps.empty());
        ASSERT_NE(std::any_cast<int>(&jumps.back()->argument), nullptr);
        EXPECT_EQ(std::any_cast<int>(jumps.back()->argument), page) << type;
    }
    // Interface 26 with the dungeons hub missing: logged, the pop-up still closes.
    open();
    console_.clear();
    CEveryDayUIData* data = CEveryDayUIData::SharedBaseData();
    CEveryDayTaskItemLayer::create()->sendGoMsg(data->getSlot(8));
    EXPECT_TRUE(consoleHas("Popup{CEventCopyLayer::GoGoldActivity} is not available"));
    frame(0.01f);
    EXPECT_EQ(g_pEveryDayTaskLayer, nullptr);
    // With it: its gold dungeon is asked for after the hub opened.
    dmtest::recordDoors(doors, {kEventCopyGoldDoor});
    console_.clear();
    CEveryDayTaskItemLayer::create()->sendGoMsg(data->getSlot(8));
    EXPECT_EQ(dmtest::doorsNamed(doors, kEventCopyGoldDoor).size(), 1u);
    EXPECT_TRUE(consoleHas("Interface{26}"));
    eng::AutoreleasePool::instance().drain();
}

TEST_F(DailyTaskTest, OpensFromTheSideBarAndLeavesNothingBehind) {
    day(59, {{0, 5}});
    press(g_pSideBar->find(SideBarLayout::kTaskBtn));
    frame(0.01f);
    CEveryDayTaskLayer* layer = g_pEveryDayTaskLayer;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTopLevel(), g_pSideBar);
    EXPECT_FALSE(g_pSideBar->getTouchGroup()->isTouchEnabled());

    // The exit: the bar's touch back on, its dot refreshed from the data as it is now.
    g_pSideBar->find(SideBarLayout::kTaskDot)->setVisible(false);
    press(layer->find(DailyTaskLayout::kExitBtn));
    frame(0.01f);
    EXPECT_EQ(g_pEveryDayTaskLayer, nullptr);
    EXPECT_TRUE(g_pSideBar->getTouchGroup()->isTouchEnabled());
    EXPECT_TRUE(g_pSideBar->find(SideBarLayout::kTaskDot)->isVisible());

    // A preview open over the pop-up at the per-login release: neither names a freed layer.
    day(0);
    layer = open();
    ASSERT_NE(layer, nullptr);
    press(layer->find(DailyTaskLayout::kBoxBtns[2]));
    ASSERT_NE(g_pDailyBoxLayer, nullptr);
    Game::CleanOtherGlobalInfo();
    frame(0.01f);
    EXPECT_EQ(g_pEveryDayTaskLayer, nullptr);
    EXPECT_EQ(g_pDailyBoxLayer, nullptr);
}

TEST_F(DailyTaskTest, APreviewOutlivingThePopUpTouchesNothingOfIt) {
    day(0);
    CEveryDayTaskLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    press(layer->find(DailyTaskLayout::kBoxBtns[0]));
    CDailyBoxLayer* preview = g_pDailyBoxLayer;
    ASSERT_NE(preview, nullptr);
    preview->retain();
    layer->RemoveFromParent();
    frame(0.01f);
    EXPECT_EQ(preview->getTopLevel(), nullptr);
    preview->removeFromParentAndCleanup(true);  // its exit switches no freed layer's touch
    preview->release();
    frame(0.01f);
    EXPECT_EQ(g_pDailyBoxLayer, nullptr);
}

}  // namespace
}  // namespace dailytasktest
