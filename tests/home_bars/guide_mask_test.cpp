// The newbie-guide mask on a small table: one finger step, one chained step and one dialogue
// on the home screen (16), the battle steps with their timers (30), and the elite mini-guide.
#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "engine/director.h"
#include "engine/ui/text_widgets.h"
#include "engine/touch.h"
#include "engine/ui/button.h"
#include "home_fixture.h"

namespace homebarstest {
namespace {

// Stands for the screen below the mask: counts the touches that reach it.
class Below : public eng::TouchHandler {
public:
    // Returning true claims the touch. A touch the mask swallows does not get here, so the count
    // tells whether the mask let it through.
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// Rows with advance 1 lead to id + 1, as 1101 to 1102 to 1103, and 1110 leads to a row of another
// screen. Ids 1121 and 1201 must stay absent, because the missing-row test depends on the gaps.
const std::vector<SGuideRowSpec> kRows = {
    // id, advance, screen, deferred, group end, text, x, y, group, finger only
    {1001, 1, 30, 0, 1, "", 384, 300, 3, 1},
    {1002, 0, 30, 0, 0, "Wait for it", 384, 640, 3, 0},
    {1003, 0, 30, 0, 0, "", 200, 200, 3, 1},
    {1007, 0, 30, 0, 0, "The battle is yours", 384, 640, 3, 0},
    {1101, 1, 16, 0, 0, "", 200, 300, 8, 1},
    {1102, 1, 16, 0, 0, "x, look here", 384, 640, 8, 0},
    {1103, 0, 16, 0, 1, "Well done", 384, 640, 8, 0},
    {1110, 1, 16, 0, 0, "Next screen", 384, 640, 9, 0},
    {1111, 0, 17, 0, 1, "There", 384, 640, 9, 0},
    {1120, 1, 16, 0, 0, "Lost row", 384, 640, 9, 0},
    {1600, 1, 17, 0, 0, "", 300, 300, 16, 1},
    {1601, 0, 17, 0, 1, "", 300, 300, 16, 1},
    {1604, 0, 17, 0, 1, "", 300, 300, 16, 1},
};

class GuideMask : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        loadGuide(kRows);
        director()->getTouchDispatcher()->addTargetedHandler(&below_, 0, true);
    }
    void TearDown() override {
        // The dispatcher holds the address of a fixture member, so the handler has to go before
        // the fixture does.
        director()->getTouchDispatcher()->removeHandler(&below_);
        HomeTest::TearDown();
    }
    // Shows `id` as the entered screen's step.
    void showStep(uint16_t id) {
        // Opening a screen's guide moves the id on by one, so showing 1101 starts from 1100. The
        // flag at 0 makes the call count as entering a new screen.
        g_GuideId = static_cast<uint16_t>(id - 1);
        g_bInTheSameLayer = 0;
        EXPECT_EQ(OpenDifferentLayerNoviceGuide(), 1);
        ASSERT_EQ(g_GuideId, id);
        ASSERT_TRUE(IsNoviceGuideOpen());
        // Showing a step may send its own report; clearing here leaves the tests with what follows
        // from their touches.
        sent_.clear();
    }
    void tap(float x, float y) { director()->getTouchDispatcher()->tap(eng::Vec2(x, y)); }
    void touchBegan(float x, float y) { director()->getTouchDispatcher()->touchBegan(0, eng::Vec2(x, y)); }
    void touchEnded(float x, float y) { director()->getTouchDispatcher()->touchEnded(0, eng::Vec2(x, y)); }
    // Advances in frames of 0.1 s. The float sum can add one frame more than expected, so tests
    // stay clear of a limit, such as 2.8 s and then 3.2 s around 3 s.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) frame(0.1f);
    }

    Below below_;
};

TEST_F(GuideMask, FingerStepLetsThroughOnlyItsRectangle) {
    showStep(1101);
    EXPECT_EQ(g_bOnlyGuideArrow, 1);
    EXPECT_FALSE(g_pGrayBackground->getLayoutRoot()->getChildWidgetByTag(1)->isVisible()) << "no panel";
    ASSERT_NE(Game::g_pIndicateArmature, nullptr);
    EXPECT_TRUE(Game::g_pIndicateArmature->isVisible());
    // The finger is at (200, 300). An offset of 55 across and 25 along y passes, while 65 across
    // or 35 along y is stopped, which brackets the half sizes of the opening. A stopped tap
    // reports the current step again; one that passes reports nothing.
    const struct {
        float x, y;
        bool reachesBelow;
    } cases[] = {{200, 300, true}, {255, 325, true}, {265, 300, false}, {200, 335, false}, {600, 900, false}};
    for (const auto& c : cases) {
        below_.began = 0;
        sent_.clear();
        tap(c.x, c.y);
        EXPECT_EQ(below_.began, c.reachesBelow ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(guideReports(), c.reachesBelow ? std::vector<int>{} : std::vector<int>{1101}) << c.x << "," << c.y;
    }
    // The target screen reports the action: the chained step 1102 shows at once.
    sent_.clear();
    g_pGrayBackground->AddArrowGuideStep();
    EXPECT_EQ(g_GuideId, 1102);
    EXPECT_EQ(guideReports(), std::vector<int>{1102});
    // Step 1102 is a text step, not a finger-only one, so the finger is hidden.
    EXPECT_FALSE(Game::g_pIndicateArmature->isVisible());
    EXPECT_TRUE(consoleHas("1 arrow: g_ID = 1102"));
}

TEST_F(GuideMask, ChainedStepMovesOnAndTheDialogueEndsOnTouchEnd) {
    // Five bytes include the terminator. The name is in place before the step is shown, because
    // the leading x of the step's text is replaced by it.
    std::memcpy(Data::g_player.GetMutablePlayerData().szRoleName, "Ayla", 5);
    showStep(1102);
    auto* label = dynamic_cast<eng::ui::Label*>(g_pGrayBackground->getLayoutRoot()->getChildWidgetByTag(1)->getChildWidgetByTag(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), "    Ayla, look here");
    // One tap moves the chain on; the dialogue it shows waits for its own tap.
    tap(600, 900);
    EXPECT_EQ(g_GuideId, 1103);
    EXPECT_TRUE(IsNoviceGuideOpen());
    EXPECT_EQ(guideReports(), std::vector<int>{1103});
    EXPECT_EQ(below_.began, 0);
    sent_.clear();
    touchBegan(600, 900);
    EXPECT_EQ(guideReports(), std::vector<int>{1103}) << "reported on touch begin";
    touchEnded(600, 900);
    // The list still holds the report from touch begin, so the second 1103 is the one sent on
    // touch end, which also closes the dialogue.
    EXPECT_EQ(guideReports(), (std::vector<int>{1103, 1103}));
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(below_.began, 0);
}

TEST_F(GuideMask, ChainedStepToAnotherScreenWaitsForThatScreen) {
    // Row 1110 belongs to screen 16 and row 1111 to screen 17, so the tap closes the mask but
    // cannot show the next step here.
    showStep(1110);
    tap(10, 10);
    EXPECT_EQ(g_GuideId, 1110) << "the next screen moves the id on";
    // The flag left at 0 lets the next screen's call move the id from 1110 to 1111.
    EXPECT_EQ(g_bInTheSameLayer, 0);
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(OpenDifferentLayerNoviceGuide(), 1);
    EXPECT_EQ(g_GuideId, 1111);
    EXPECT_TRUE(IsNoviceGuideOpen());
}

TEST_F(GuideMask, MissingRowEndsTheStepAndKeepsTheId) {
    showStep(1120);
    tap(10, 10);  // its id + 1 has no row
    EXPECT_EQ(g_GuideId, 1120);
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_TRUE(consoleHas("guide row 1121 is missing"));
    g_bInTheSameLayer = 0;
    g_GuideId = 1200;  // neither 1201 exists
    EXPECT_EQ(OpenDifferentLayerNoviceGuide(), 1);
    // A failed lookup leaves both the id and the flag as they were, although the call still
    // returns 1.
    EXPECT_EQ(g_GuideId, 1200);
    EXPECT_EQ(g_bInTheSameLayer, 0);
    EXPECT_FALSE(IsNoviceGuideOpen());
}

// Step 1007 hands over to 1101, not to 1008. Touch begin reports the old id and touch end the new
// one, and the mask closes although 1101 has a row, because the fight goes on first.
TEST_F(GuideMask, DialogueHandOffReportsTheNewIdAndResumesTheFight) {
    showStep(1007);
    touchBegan(384, 640);
    EXPECT_EQ(guideReports(), std::vector<int>{1007});
    touchEnded(384, 640);
    EXPECT_EQ(g_GuideId, 1101);
    EXPECT_EQ(guideReports(), (std::vector<int>{1007, 1101}));
    EXPECT_EQ(frontStates_, std::vector<int>{kGuideFrontFighting});
    EXPECT_FALSE(IsNoviceGuideOpen());
}

TEST_F(GuideMask, FirstBattleStepWaitsThreeSecondsIntoTheNext) {
    showStep(1001);
    below_.began = 0;
    // The point is far from the finger at (384, 300); an ordinary finger step would stop and
    // report this tap.
    tap(10, 10);
    EXPECT_EQ(below_.began, 1) << "1001 lets every touch through";
    EXPECT_TRUE(guideReports().empty());
    g_pGrayBackground->AddArrowGuideStep();
    EXPECT_EQ(g_GuideId, 1001);
    EXPECT_TRUE(g_pGrayBackground->IsWaiting());
    EXPECT_EQ(frontStates_, std::vector<int>{kGuideFrontFighting});
    // 2.8 s falls short of the three-second wait and the next 0.4 s brings it to about 3.2 s, so
    // the step changes between the two checks.
    run(2.8f);
    EXPECT_EQ(g_GuideId, 1001);
    run(0.4f);
    EXPECT_EQ(g_GuideId, 1002);
    // The action sets the fight going, and the arrival of 1002 puts it on hold again.
    EXPECT_EQ(frontStates_, (std::vector<int>{kGuideFrontFighting, kGuideFrontWaiting}));
    EXPECT_TRUE(IsNoviceGuideOpen());
    EXPECT_TRUE(g_pGrayBackground->getLayoutRoot()->getChildWidgetByTag(1)->isVisible()) << "1002's panel";
}

TEST_F(GuideMask, StepThreeSwallowsEveryTouchForAWhile) {
    showStep(1003);
    // Even a tap on the finger is swallowed while the block lasts, and no report is sent for it.
    // After a second the same tap goes through.
    tap(200, 200);  // its own finger
    EXPECT_EQ(below_.began, 0);
    EXPECT_TRUE(guideReports().empty());
    run(1.0f);
    EXPECT_FALSE(g_pGrayBackground->IsBlocked());
    tap(200, 200);
    EXPECT_EQ(below_.began, 1);
}

TEST_F(GuideMask, EliteStepsAreNotReportedAndTheLastSendsItsEnd) {
    showStep(1600);
    tap(10, 10);
    g_pGrayBackground->AddArrowGuideStep();
    EXPECT_EQ(g_GuideId, 1601);
    EXPECT_TRUE(guideReports().empty());
    // Starting from 1603 shows 1604, the last elite step. Finishing it sends one (2,33) request
    // and sets game flag 14 in place of the usual step report.
    g_GuideId = 1603;
    g_bInTheSameLayer = 0;
    OpenDifferentLayerNoviceGuide();
    ASSERT_EQ(g_GuideId, 1604);
    g_pGrayBackground->AddArrowGuideStep();
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_EQ(sentCount(2, 33), 1);
    EXPECT_TRUE(Data::g_player.GetGameFlag(14));
    EXPECT_TRUE(guideReports().empty());
}

TEST_F(GuideMask, SkipAppearsAfterFiveSecondsOnceThePrologueIsOver) {
    g_iPlayStartAnumationState = 0;
    showStep(1101);
    auto* skip = dynamic_cast<eng::ui::Button*>(g_pGrayBackground->getLayoutRoot()->getChildWidgetByTag(3));
    ASSERT_NE(skip, nullptr);
    // These six seconds do not count, because the skip timer starts once the prologue state
    // reaches 2. From there 4.8 s is too short and 5.2 s enables the button.
    run(6.0f);
    EXPECT_FALSE(skip->isEnabled()) << "the prologue still runs";
    g_iPlayStartAnumationState = 2;
    run(4.8f);
    EXPECT_FALSE(skip->isEnabled());
    run(0.4f);
    EXPECT_TRUE(skip->isEnabled());
    const eng::Vec2 corner = skip->convertToWorldSpace(eng::Vec2(0, 0));
    // The tap lands 10 units inside the button's corner.
    tap(corner.x + 10, corner.y + 10);
    // Skipping jumps the id to 1605, past the rows of the table, and reports that id.
    EXPECT_EQ(g_GuideId, 1605);
    EXPECT_EQ(guideReports(), std::vector<int>{1605});
    EXPECT_FALSE(IsNoviceGuideOpen());
    showStep(1101);
    EXPECT_FALSE(skip->isEnabled()) << "a new step starts the timer again";
}

TEST_F(GuideMask, GuideOffDoesNothingButTheScreenCallStillAnswers) {
    g_iFreshmanGuideStatus = 0;
    g_GuideId = 1100;
    EXPECT_EQ(OpenDifferentLayerNoviceGuide(), 1);
    EXPECT_EQ(g_GuideId, 1100);
    // The mask is built when a step is first shown, so with the guide off it does not exist, and
    // the remove call below has to cope with that.
    EXPECT_EQ(g_pGrayBackground, nullptr);
    OpenNercomerGuide(1100);
    EXPECT_EQ(g_pGrayBackground, nullptr);
    g_RemoveGrayLayer();
    EXPECT_FALSE(IsNoviceGuideOpen());
    EXPECT_TRUE(sent_.empty());
}

TEST_F(GuideMask, AFinishedGuideShowsNothingAndLogsNothing) {
    g_GuideId = kGuideOverId;
    EXPECT_EQ(OpenDifferentLayerNoviceGuide(), 1);
    EXPECT_EQ(g_GuideId, kGuideOverId);
    EXPECT_FALSE(IsNoviceGuideOpen());
    // Unlike id 1200 in the missing-row test, the finished id must not log a missing row.
    EXPECT_FALSE(consoleHas("is missing"));
}

TEST_F(GuideMask, PerLoginReleaseDropsTheMaskAndTheNextLoginBuildsItAgain) {
    // Counted before the mask exists, with below_ already registered. The same count after the
    // release shows that the mask took its own handlers away.
    const size_t handlers = director()->getTouchDispatcher()->handlerCount();
    showStep(1101);
    Game::CleanOtherGlobalInfo();
    frame(0.1f);  // the frame's pending releases
    EXPECT_EQ(g_pGrayBackground, nullptr);
    EXPECT_TRUE(consoleHas("destroy now!"));
    EXPECT_EQ(director()->getTouchDispatcher()->handlerCount(), handlers) << "the mask's delegates went";
    SetSkipData(10, 7, nullptr, [] {});
    Game::AddIndicateArmature();
    showStep(1101);
    EXPECT_NE(g_pGrayBackground, nullptr);
    EXPECT_EQ(g_sSkipInfoData.byActive, 0) << "entering the mask clears a pending jump";
}

TEST(GuideHintText, NameReplacesTheLeadingXInsideItsField) {
    char name[24];
    std::memset(name, 'n', sizeof name);  // no terminator inside the field
    // The name fills its 24 bytes without a terminator, so the copy has to stop at the field size;
    // the result is four spaces, 24 letters and the rest of the text.
    EXPECT_EQ(GuideHintText("x, hello", name, sizeof name), "    " + std::string(24, 'n') + ", hello");
    // The last two bytes begin a three-byte UTF-8 character that is cut short. They are dropped,
    // which leaves Ab.
    const char broken[24] = {'A', 'b', static_cast<char>(0xE4), static_cast<char>(0xB8)};
    EXPECT_EQ(GuideHintText("x!", broken, sizeof broken), "    Ab!");
    // An x elsewhere than at the start is plain text and stays. A null text, as in the next check,
    // gives just the four-space indent.
    EXPECT_EQ(GuideHintText("hello x", "Ayla", 5), "    hello x");
    EXPECT_EQ(GuideHintText(nullptr, "Ayla", 5), "    ");
}

}  // namespace
}  // namespace homebarstest
