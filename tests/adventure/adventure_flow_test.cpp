// The run through the screen on the sample tables: tasks won at a difficulty, the floor's box
// with its reward row, the buff choice and the next floor, a pending box on entering, the end of
// the tower, and the box row's clamp.
#include "adventure_fixture.h"

#include "UI/Adventure/AdventureRules.h"
#include "test_support/layout_lookups.h"
#include "UI/Stage/results/StageLinks.h"

namespace adventuretest {
namespace {

TEST_F(AdventureTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(AdventureLayouts::AllLayoutLookups()));
}

TEST_F(AdventureTest, FloorBoxRowStaysInsideTheChaptersRows) {
    // The columns are the chapter's first row, its row count, the floor's stars, the expected row
    // and whether the row was clamped. The row moves on by one for each 3 stars beyond the first
    // 3: from row 7, 6 stars give 7 + 6 / 3 - 1 = 8, while 12 stars would give 10 and are held at
    // 9, the last of three rows. A first row or row count of zero gives row 0, not clamped.
    const struct {
        int first, rows, stars, row;
        bool clamped;
    } cases[] = {
        {7, 3, 3, 7, false}, {7, 3, 6, 8, false}, {7, 3, 9, 9, false},
        {7, 3, 2, 7, true},  {7, 3, 0, 7, true},  {7, 3, 12, 9, true},
        {7, 2, 9, 8, true},  {0, 3, 6, 0, false}, {7, 0, 6, 0, false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the check, also where the result is row 0.
        bool clamped = !c.clamped;
        EXPECT_EQ(Adventure::FloorBoxRow(c.first, c.rows, c.stars, &clamped), c.row) << c.first << " " << c.stars;
        EXPECT_EQ(clamped, c.clamped) << c.first << " " << c.stars;
    }
}

TEST_F(AdventureTest, WinningTaskTwoAtDifficultyThreeMakesTaskThreeTheOnlyTouchableOne) {
    run(1, 2, 1, 0, {1});
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownStars(screen->taskButton(0)), 1);
    winCurrentTask(screen, 3);
    EXPECT_EQ(requests(6, 19), (std::vector<Bytes>{{0x01, 0x02}}));
    EXPECT_EQ(g_pCrazyChangeLayer, nullptr);

    const auto& state = adventure()->getRunState();
    // The 3 stars of the difficulty join the 1 already held, in both counters.
    EXPECT_EQ(state.wStar, 4);
    EXPECT_EQ(state.wMaxStar, 4);
    EXPECT_EQ(state.cTask, 3);
    EXPECT_EQ(adventure()->getTaskBestStar(1, 2), 3);
    EXPECT_EQ(textOf(screen->find(CrazyAdventureLayout::kLabels[1])), "4");
    // Index 2 is task 3: the tasks already won are closed to touch as well.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(screen->taskButton(p)->isTouchEnabled(), p == 2) << p;
    EXPECT_EQ(shownStars(screen->taskButton(1)), 3);
    EXPECT_EQ(shownStars(screen->taskButton(2)), 0);
    EXPECT_TRUE(child(screen->taskButton(2), CrazyAdventureLayout::kTaskNew)->isVisible());
    EXPECT_FALSE(child(screen->taskButton(2), CrazyAdventureLayout::kTaskLock)->isVisible());
}

TEST_F(AdventureTest, TheThirdTaskOpensTheBoxForTheFloorsStarsThenTheBuffChoiceLeadsToTheNextFloor) {
    const struct {
        int first, second, third;
        uint8_t row;
        bool fullStars;
    } cases[] = {
        {1, 2, 3, 14, false},  // 6 stars: the chapter's first row (13) + 1
        {3, 3, 3, 15, true},
    };
    for (const auto& c : cases) {
        // Requests pile up over the cases, so the exact comparison of the claim needs the list
        // emptied first.
        sent_.clear();
        // The case before left the run on floor 2, so each one sets it back to floor 1, task 3.
        run(1, 3, c.first + c.second, 0, {c.first, c.second});
        CCrazyAdventureLayer* screen = open();
        ASSERT_NE(screen, nullptr);
        screen->updateLayer();  // the screen stays open from one case to the next
        winCurrentTask(screen, c.third);
        ASSERT_NE(g_pCrazyBoxLayer, nullptr);
        EXPECT_EQ(g_pCrazyBoxLayer->rewardRow(), c.row);
        press(child(g_pCrazyBoxLayer->getLayoutRoot(), CrazyBoxLayout::kClaimBtn));
        frame(0.01f);
        // The claim names the row in two bytes, low byte first: row 14 goes out as 0x0E 0x00.
        EXPECT_EQ(requests(11, 8), (std::vector<Bytes>{{c.row, 0x00}}));
        EXPECT_EQ(g_pCrazyBoxLayer, nullptr);
        ASSERT_NE(g_pCrazyEndLayer, nullptr);
        EXPECT_EQ(textOf(child(g_pCrazyEndLayer->getLayoutRoot(), CrazyEndLayout::kStarLabel)),
                  std::to_string(c.first + c.second + c.third));
        // The cheapest buff: the run moves on to floor 2, the floor's full-star bit by its 9 stars.
        press(child(child(g_pCrazyEndLayer->getLayoutRoot(), CrazyEndLayout::kImages[0]), CrazyEndLayout::kBuyBtn));
        frame(0.01f);
        EXPECT_EQ(g_pCrazyEndLayer, nullptr);
        EXPECT_EQ(adventure()->getRunState().cFloor, 2);
        EXPECT_EQ(adventure()->getRunState().cTask, 1);
        EXPECT_EQ((adventure()->getRunState().qwFullStarFlag & 1) != 0, c.fullStars);
        // Task numbers run on across the floors: floor 2 starts at (2 - 1) x 3 + 1 = 4.
        EXPECT_EQ(textOf(child(screen->taskButton(0), CrazyAdventureLayout::kTaskLabel)), "4");
    }
}

TEST_F(AdventureTest, APendingBoxOnFloorThreeShowsFloorTwosBoxAndTheNextBuyOnlyClearsTheFlag) {
    // Three entries per floor: 3 + 3 + 0 and 3 + 3 + 2, together the total of 14. The box belongs
    // to the floor before the current one, so floor 2's 8 stars choose its row, 8 / 3 - 1 = 1 past
    // the first.
    run(3, 1, 14, 0, {3, 3, 0, 3, 3, 2});
    Data::g_player.SetGameFlag(12, true);
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(g_pCrazyBoxLayer, nullptr);
    EXPECT_EQ(g_pCrazyBoxLayer->rewardRow(), 17);  // chapter 2's first row 16, for 8 stars
    // The row's three entries in a line, each named by the row's own text.
    std::vector<std::string> names;
    for (eng::Node* node : g_pCrazyBoxLayer->getLayoutRoot()->getChildren()) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(node);
        if (!image || image->getPositionY() != CCrazyBoxLayer::kEntryY) continue;
        // The names found so far serve as the entry's index, so the check needs exactly one name
        // label per entry.
        EXPECT_FLOAT_EQ(image->getPositionX(), CCrazyBoxLayer::kEntryX + CCrazyBoxLayer::kEntryStep * names.size());
        for (eng::Node* label : image->getChildren())
            if (auto* text = dynamic_cast<eng::ui::Label*>(label); text && text->getPositionY() == -70)
                names.push_back(text->getStringValue());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Gold", "Gold Pouch", "Refine Stone"}));
    // The screen's own box floor is the current floor again.
    EXPECT_EQ(CGmameResetBuyTimesData::ShareData()->getChapterRewardChoice(2), 3);
    press(child(g_pCrazyBoxLayer->getLayoutRoot(), CrazyBoxLayout::kClaimBtn));
    frame(0.01f);
    ASSERT_NE(g_pCrazyEndLayer, nullptr);
    press(child(child(g_pCrazyEndLayer->getLayoutRoot(), CrazyEndLayout::kImages[0]), CrazyEndLayout::kBuyBtn));
    frame(0.01f);
    EXPECT_FALSE(Data::g_player.GetGameFlag(12));
    // The run already stood on floor 3 on entering, so this purchase must not move it on as the
    // one after a won floor does.
    EXPECT_EQ(adventure()->getRunState().cFloor, 3);
    EXPECT_EQ(adventure()->getRunState().cTask, 1);
}

TEST_F(AdventureTest, APendingBoxOnFloorOneIsClearedAndLogged) {
    // Floor 1 has no floor before it whose box could be pending, so the screen opens without one.
    run(1, 1);
    Data::g_player.SetGameFlag(12, true);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(g_pCrazyBoxLayer, nullptr);
    EXPECT_FALSE(Data::g_player.GetGameFlag(12));
    EXPECT_TRUE(consoleHas("Recv AdventureRewardFlag Error From Server"));
}

TEST_F(AdventureTest, ABoxWithTwoStarsKeepsToTheChaptersFirstRow) {
    // Floor 1 gave 1 + 1 + 0 = 2 stars, and 2 / 3 - 1 is -1, which is held at 0 rows past the
    // first.
    run(2, 1, 2, 0, {1, 1, 0});
    Data::g_player.SetGameFlag(12, true);
    ASSERT_NE(open(), nullptr);
    ASSERT_NE(g_pCrazyBoxLayer, nullptr);
    EXPECT_EQ(g_pCrazyBoxLayer->rewardRow(), 13);
    EXPECT_TRUE(consoleHas("row kept at 13"));
}

TEST_F(AdventureTest, AfterTheLastFloorsBoxTheTowerEndsWithEveryTaskLockedAndTheRestartLive) {
    // Seventeen won tasks are five floors of three plus two on floor 6, so the 18th is current.
    run(6, 3, 15, 0, std::vector<int>(17, 1));
    CCrazyAdventureLayer* screen = open();
    ASSERT_NE(screen, nullptr);
    winCurrentTask(screen, 2);
    ASSERT_NE(g_pCrazyBoxLayer, nullptr);
    press(child(g_pCrazyBoxLayer->getLayoutRoot(), CrazyBoxLayout::kClaimBtn));
    frame(0.01f);
    EXPECT_EQ(g_pCrazyEndLayer, nullptr);  // no buff choice after the last floor
    // Task 4 is one past the floor's three, so it matches no button.
    EXPECT_EQ(adventure()->getRunState().cTask, 4);
    for (int p = 0; p < 3; ++p) EXPECT_FALSE(screen->taskButton(p)->isTouchEnabled()) << p;
    auto* restart = dynamic_cast<eng::ui::Button*>(screen->find(CrazyAdventureLayout::kRestartBtn));
    ASSERT_NE(restart, nullptr);
    // Touch and brightness are separate states: the restart takes taps although it is not drawn
    // bright.
    EXPECT_TRUE(restart->isTouchEnabled());
    EXPECT_FALSE(restart->isBright());
}

TEST_F(AdventureTest, TheWinScreensHookMovesTheRunOn) {
    run(1, 1);
    ASSERT_NE(open(), nullptr);
    // The hook takes no argument, so the stars won have to be set before the call.
    adventure()->setNowTaskStarNum(2);
    StageLink::JudgeNextTask();
    EXPECT_EQ(adventure()->getRunState().cTask, 2);
    EXPECT_EQ(adventure()->getRunState().wStar, 2);
}

}  // namespace
}  // namespace adventuretest
