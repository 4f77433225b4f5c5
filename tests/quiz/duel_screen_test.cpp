// The duel screen on a manual clock: the start view and countdown, the shuffle, the answer, grab
// and change requests of a real duel, the time bar, and the robot duel run by the screen.
#include <gtest/gtest.h>

#include <set>

#include "dat_writer.h"
#include "engine/armature/armature.h"
#include "engine/ui/bar_widgets.h"
#include "quiz_fixture.h"

namespace quiztest {
namespace {

using Bytes = std::vector<uint8_t>;

// Each row is written three times over, so the robot plays alike whichever tier the screen picks.
// A percent of 0 gives a wrong answer in these tests and 101 a right one, so the outcome does not
// hang on the draw.
struct SRobotRow {
    int minTime, maxTime, percent;  // the same for all three tiers
};

class DuelTest : public QuizTest {
protected:
    void TearDown() override {
        // The sample robot table comes back for the next test.
        tables_->m_PkRobootData.LoadContent((std::string(DM_ASSETS) + "/data/pkrobot.dat").c_str());
        QuizTest::TearDown();
    }
    // Ten columns a row: an id counted up from 1, then minTime, maxTime and percent for each of
    // the three tiers. The row {2, 2, 101} becomes 1, 2, 2, 101, 2, 2, 101, 2, 2, 101.
    static void loadRobots(const std::vector<SRobotRow>& rows) {
        tablec::DatWriter w(10);
        int id = 0;
        for (const SRobotRow& r : rows)
            w.ints({++id, r.minTime, r.maxTime, r.percent, r.minTime, r.maxTime, r.percent, r.minTime, r.maxTime, r.percent})
                .endRow();
        static std::vector<uint8_t> bytes;  // the table keeps pointers into its buffer
        // This replaces the buffer an earlier call loaded from, so the load must follow before the
        // table is read again.
        bytes = w.bytes();
        ASSERT_TRUE(tables_->m_PkRobootData.LoadContentFromMemory(bytes.data(), bytes.size(), "pkrobot"));
    }
    // Runs frames until `done`, at most `seconds`.
    template <class F>
    bool runUntil(F done, float seconds = 30.0f) {
        // The condition is tested before each frame, so one that already holds runs none. The
        // default 30 seconds allow 300 frames, and `done` is asked once more at the end, so it
        // must not change anything.
        for (int i = 0; i < static_cast<int>(seconds * 10) && !done(); ++i) frame(0.1f);
        return done();
    }
    CPkToTheEndLayer* screen() const { return g_pPkToTheEndScreen; }
    void press(int button) { screen()->OnAnswerButton(button); }
    // Waits for the player's answer at question number `n`.
    bool playerTurnAt(int n) {
        // The number alone is not enough: the robot answers at the same number, and there are
        // pauses between answers when no button counts.
        return runUntil([this, n] {
            return screen()->IsAnswering() && screen()->IsPlayerTurn() && screen()->GetQuestionNumber() == n;
        });
    }
    // Waits for the next answer start (the tick running again).
    bool nextAnswer() {
        // The running answer has to stop first, or the second wait would end at once on the answer
        // already under way. Each wait has its own 30 seconds.
        return runUntil([this] { return !screen()->IsAnswering(); }) && runUntil([this] { return screen()->IsAnswering(); });
    }
};

// Opened without the fixture's countdown so that the start view can be looked at. First mover 1
// means the player begins.
TEST_F(DuelTest, TheStartViewCountsDownThreeSecondsThenAsksQuestionOne) {
    CPkToTheEndLayer* duel = startDuel(CPkToTheEndData::kRealOpponent, 1, false);
    ASSERT_NE(duel, nullptr);
    eng::Node* root = duel->getLayoutRoot();
    // The figures: the player's mirrored on the left (gender 0: effect 44), the opponent's (gender 1: 42).
    auto* mine = dynamic_cast<eng::Armature*>(root->getChildByTag(CPkToTheEndLayer::kMyFigureTag));
    auto* theirs = dynamic_cast<eng::Armature*>(root->getChildByTag(CPkToTheEndLayer::kOtherFigureTag));
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->getArmatureName(), tables_->m_EffectAnimationData.GetEffectAnimation(44)->szArmatureName);
    EXPECT_EQ(theirs->getArmatureName(), tables_->m_EffectAnimationData.GetEffectAnimation(42)->szArmatureName);
    // The negative x scale does the mirroring; the two positions lie equally far from x = 384.
    EXPECT_FLOAT_EQ(mine->getScaleX(), -0.7f);
    EXPECT_FLOAT_EQ(theirs->getScaleX(), 0.7f);
    EXPECT_EQ(mine->getPosition(), eng::Vec2(182, 850));
    EXPECT_EQ(theirs->getPosition(), eng::Vec2(586, 850));

    // Both clocks stand at the full 20 seconds, since the answer time does not run during the
    // countdown.
    EXPECT_EQ(text("LabelDc"), "20.00");
    EXPECT_EQ(text("ImageViewbg/Time"), "20.00");
    EXPECT_FALSE(widget("ImageOther")->isVisible());
    EXPECT_EQ(text("LabelTitle"), questionText(5, 1));
    for (const char* b : {"btn1", "btn2", "btn3", "btn4", "BtnReponder", "BtnChange"}) EXPECT_FALSE(touchable(b)) << b;
    EXPECT_NE(root->getChildByTag(CPkToTheEndLayer::kDigitTag), nullptr);

    // 2.9 and then 3.1 seconds bracket the 3-second mark by a frame each, so rounding in the
    // summed frame times cannot decide the test.
    advance(2.9f);
    EXPECT_FALSE(duel->IsAnswering());
    EXPECT_NE(root->getChildByTag(CPkToTheEndLayer::kDigitTag), nullptr);  // the 1
    advance(0.2f);
    EXPECT_TRUE(duel->IsAnswering());
    EXPECT_EQ(root->getChildByTag(CPkToTheEndLayer::kDigitTag), nullptr);
    EXPECT_TRUE(consoleHas("quiz question 1: the player answers"));
    for (const char* b : {"btn1", "btn2", "btn3", "btn4", "BtnChange"}) EXPECT_TRUE(touchable(b)) << b;
    // Grabbing is for the opponent's turn, so this button stays off and dimmed although all three
    // grabs are left.
    EXPECT_FALSE(touchable("BtnReponder"));
    EXPECT_TRUE(dimmed("BtnReponder"));
    EXPECT_EQ(text("ResponderNum"), "3");
    EXPECT_EQ(text("ChangeNum"), "3");
}

// The shuffle is one swap between button 0 and button r. With r = 2 the buttons read answers 3, 2,
// 1, 4; with r = 0 nothing moves and both checks on button 0 expect answer 1.
TEST_F(DuelTest, TheRightAnswerGoesOnButtonRAndAnswerRPlusOneOnButtonZero) {
    startDuel(CPkToTheEndData::kRealOpponent);
    std::set<int> seen;
    uint8_t number = 1;
    // Goes on until the right answer has been on all four buttons, with 16 starts as the limit.
    for (int start = 0; start < 16 && seen.size() < 4; ++start) {
        const int r = screen()->GetRightIndex();
        seen.insert(r);
        const int id = number;
        // startDuel gives the player type 5 and the opponent type 6, so the type shows whose
        // question is on the screen.
        const int type = screen()->IsPlayerTurn() ? 5 : 6;
        SCOPED_TRACE(r);
        EXPECT_EQ(answerOn(r), answerText(type, id, 1));
        EXPECT_EQ(answerOn(0), answerText(type, id, r + 1));
        for (int b = 1; b < 4; ++b)
            if (b != r) {
                EXPECT_EQ(answerOn(b), answerText(type, id, b + 1));
            }
        // The server moves the duel on: an answer at the next number, the player first again.
        ++number;
        // Each side has only ten questions, so the number goes back to 1 after 10.
        if (number > 10) number = 1;
        // Byte 0 is 1 when the duel moves on, byte 1 is 1 for the player's turn, and byte 2 is the
        // question number.
        const uint8_t push[9] = {1, 1, number, 0, 0, 0, 0, 0, 0};
        screen()->receiveFromServer(push);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// In a real duel the screen only sends requests: 1 with 1 or 0 for a right or wrong answer, and 2
// for a grab. Turn, number and counts change when a push arrives.
TEST_F(DuelTest, ARealDuelSendsTheAnswerItsTimeOutAndOneGrabUntilThePush) {
    startDuel(CPkToTheEndData::kRealOpponent);
    press(screen()->GetRightIndex());
    ASSERT_EQ(answers(), (std::vector<Bytes>{{1, 1}}));
    // Nothing moves on before the server's push.
    advance(25.0f);
    // 25 seconds is past the 20-second limit, so this also shows that a given answer stops the
    // clock and no time-out answer follows it.
    EXPECT_EQ(answers().size(), 1u);

    // The next answer is the player's again; the time runs out: a wrong answer.
    const uint8_t next[9] = {1, 1, 2, 1, 0, 0, 0, 0, 0};
    screen()->receiveFromServer(next);
    // The count comes from byte 3 of the push, not from the answer sent above.
    EXPECT_EQ(text("MyRightNum"), "1");
    // 19.5 and then 20.5 seconds bracket the limit: nothing is sent before it and one wrong answer
    // after it.
    advance(19.5f);
    EXPECT_EQ(answers().size(), 1u);
    advance(1.0f);
    EXPECT_EQ(answers().back(), (Bytes{1, 0}));
    EXPECT_EQ(text("LabelDc"), "00.00");

    // The opponent's turn: grab sends 02 once; the button stays off until the next push.
    const uint8_t theirs[9] = {1, 0, 3, 1, 0, 0, 0, 0, 0};
    screen()->receiveFromServer(theirs);
    ASSERT_TRUE(touchable("BtnReponder"));
    screen()->OnGrab();
    screen()->OnGrab();
    EXPECT_FALSE(touchable("BtnReponder"));
    // The right answer, the time-out and one grab; the second OnGrab call sent nothing.
    EXPECT_EQ(answers().size(), 3u);
    EXPECT_EQ(answers().back(), (Bytes{2}));
    // A first byte of 2 refuses the grab: turn and number stay, the button comes back on, and no
    // grab is used up.
    const uint8_t refused[9] = {2, 0, 3, 1, 0, 0, 0, 0, 0};
    screen()->receiveFromServer(refused);
    EXPECT_TRUE(touchable("BtnReponder"));
    EXPECT_EQ(screen()->GetGrabsLeft(), 3);
    screen()->OnGrab();
    EXPECT_EQ(answers().back(), (Bytes{2}));
    EXPECT_EQ(answers().size(), 4u);
}

TEST_F(DuelTest, ChangesGoFromOneToZeroAndStayOffAndARealChangeSendsTheNewKey) {
    startDuel(CPkToTheEndData::kRealOpponent);
    for (int left = 2; left >= 0; --left) {
        screen()->OnChange();
        // Read after OnChange, which has put the new question into slot 0, the slot of question 1.
        const GameNet::SPkQuestionInfo key = data()->m_sMyQuestion.sKey[0];
        // The request is a 3, then type and row as 16-bit values with the low byte first. Key (5,
        // 6) goes out as 3, 5, 0, 6, 0.
        ASSERT_EQ(answers().back(), (Bytes{3, static_cast<uint8_t>(key.wType), static_cast<uint8_t>(key.wType >> 8),
                                           static_cast<uint8_t>(key.wRow), static_cast<uint8_t>(key.wRow >> 8)}));
        EXPECT_EQ(text("ChangeNum"), std::to_string(left));
    }
    EXPECT_FALSE(touchable("BtnChange"));
    EXPECT_TRUE(dimmed("BtnChange"));
    screen()->OnChange();
    // The fourth call sends nothing, so the count stays at the three changes allowed.
    EXPECT_EQ(answers().size(), 3u);
    // Still off at the next number, on the player's turn.
    const uint8_t next[9] = {1, 1, 2, 0, 0, 0, 0, 0, 0};
    screen()->receiveFromServer(next);
    EXPECT_FALSE(touchable("BtnChange"));
    // Shows that it is the player's turn, so the change button is off because the changes are used
    // up.
    EXPECT_TRUE(touchable("btn1"));
}

// The steps end at 1, 5.5, 10.5 and 15.5 seconds, leaving 19, 14.5, 9.5 and 4.5: one sample in
// each texture's range, half a second past each switch.
TEST_F(DuelTest, TheTimeBarChangesTextureAt15And10And5Seconds) {
    startDuel(CPkToTheEndData::kRealOpponent);
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget("ImageViewbg/LoadingBar"));
    ASSERT_NE(bar, nullptr);
    const struct {
        float after;
        const char* texture;
    } steps[] = {{1.0f, "pic_shijiantiao_001"}, {4.5f, "pic_shijiantiao_002"}, {5.0f, "pic_shijiantiao_003"},
                 {5.0f, "pic_shijiantiao_004"}};
    float elapsed = 0;
    for (const auto& s : steps) {
        advance(s.after);
        elapsed += s.after;
        SCOPED_TRACE(elapsed);
        EXPECT_NE(bar->getTextureFile().find(s.texture), std::string::npos) << bar->getTextureFile();
        // 20 seconds are 100 percent, so a second is 5 percent. The 0.1 is one frame: after 1
        // second the bar should be near 19.1 * 5 = 95.5.
        EXPECT_NEAR(bar->getPercent(), (20.0f - elapsed + 0.1f) * 5, 1.0f);
    }
}

// With minTime equal to maxTime the drawn time can only be 2 seconds. The player answers question
// 1 first, then the robot answers at the same number.
TEST_F(DuelTest, ARobotWithEqualTimesAnswersOnTheFirstTickPastThatTime) {
    loadRobots({{2, 2, 101}});
    startDuel(CPkToTheEndData::kRobot);
    press(screen()->GetRightIndex());
    ASSERT_TRUE(nextAnswer());
    ASSERT_FALSE(screen()->IsPlayerTurn());
    EXPECT_FLOAT_EQ(screen()->GetRobotTime(), 2.0f);
    EXPECT_TRUE(widget("ImageOther")->isVisible());
    EXPECT_TRUE(touchable("BtnReponder"));
    EXPECT_FALSE(touchable("btn1"));
    // 1.9 and then 2.1 seconds bracket the robot's time.
    advance(1.9f);
    EXPECT_TRUE(screen()->IsAnswering());
    advance(0.2f);
    EXPECT_FALSE(screen()->IsAnswering());
    EXPECT_EQ(screen()->GetRobotButton(), screen()->GetRightIndex());
    ASSERT_TRUE(nextAnswer());
    // The number goes up only once both sides have had their answer at question 1.
    EXPECT_EQ(screen()->GetQuestionNumber(), 2);
    EXPECT_EQ(screen()->GetMyRight(), 1);
    EXPECT_EQ(screen()->GetOtherRight(), 1);
    EXPECT_TRUE(answers().empty());  // a robot duel sends nothing before its end
}

TEST_F(DuelTest, AGrabbedRobotQuestionAnsweredWrongLowersThePlayersCount) {
    // Ten seconds leave time to grab before the robot answers.
    loadRobots({{10, 10, 101}});
    startDuel(CPkToTheEndData::kRobot);
    press(screen()->GetRightIndex());
    ASSERT_TRUE(nextAnswer());
    ASSERT_EQ(screen()->GetMyRight(), 1);
    advance(1.0f);
    screen()->OnGrab();
    EXPECT_TRUE(screen()->IsPlayerTurn());
    EXPECT_EQ(screen()->GetGrabsLeft(), 2);
    EXPECT_EQ(text("ResponderNum"), "2");
    // One second has gone, so about 19 are left; a grab that restarted the clock would show 20.
    EXPECT_LT(screen()->GetTimeLeft(), 19.5f);  // the time goes on
    press((screen()->GetRightIndex() + 1) % 4);
    ASSERT_TRUE(nextAnswer());
    // The grabbed question takes the place of the robot's turn, so question 2 comes next. The
    // wrong answer takes back the point from question 1 and gives the robot none.
    EXPECT_EQ(screen()->GetQuestionNumber(), 2);
    EXPECT_EQ(screen()->GetMyRight(), 0);
    EXPECT_EQ(screen()->GetOtherRight(), 0);
}

TEST_F(DuelTest, ARobotTimeBeyondTheAnswerTimeAnswersWrongAtTheTimeOut) {
    // The 25 seconds are never reached in a 20-second answer, so the time-out decides and even a
    // percent of 101 scores nothing.
    loadRobots({{25, 25, 101}});
    startDuel(CPkToTheEndData::kRobot);
    press(screen()->GetRightIndex());
    ASSERT_TRUE(nextAnswer());
    advance(19.5f);
    EXPECT_TRUE(screen()->IsAnswering());
    ASSERT_TRUE(nextAnswer());
    EXPECT_EQ(screen()->GetQuestionNumber(), 2);
    EXPECT_EQ(screen()->GetOtherRight(), 0);
}

TEST_F(DuelTest, TheRobotsWrongAnswerIsTheNextButtonRoundTheFour) {
    loadRobots({{1, 1, 0}});
    bool sawLast = false;
    // A bare layer as interface 28 gives the duel screen somewhere to leave to, so that every seed
    // starts with a fresh entry.
    Game::RegisterInterfaceFactory(28, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
    // Tries seeds until the right answer has been on button 3 at a robot turn, where the next
    // button wraps round: (3 + 1) % 4 = 0.
    for (long seed = 1; seed < 40 && !sawLast; ++seed) {
        Random::Seed(seed);
        Game::CRootScene::OpenInterface(28);
        startDuel(CPkToTheEndData::kRobot);
        for (int n = 1; n <= 10; ++n) {
            press(screen()->GetRightIndex());
            ASSERT_TRUE(nextAnswer());
            // Read once the robot's turn has started, because the right button belongs to the
            // question now shown.
            const int right = screen()->GetRightIndex();
            ASSERT_TRUE(runUntil([this] { return !screen()->IsAnswering(); }));
            EXPECT_EQ(screen()->GetRobotButton(), (right + 1) % 4);
            sawLast = sawLast || right == 3;
            // After the robot's tenth answer the duel ends, so there is no further start to wait
            // for.
            if (n < 10) {
                ASSERT_TRUE(runUntil([this] { return screen()->IsAnswering(); }));
            }
        }
        ASSERT_TRUE(runUntil([this] { return !screen()->IsDuelRunning(); }));
        EXPECT_EQ(screen()->GetOtherRight(), 0);
    }
    EXPECT_TRUE(sawLast) << "no seed put the right answer on button 3 at a robot turn";
}

TEST_F(DuelTest, TheRobotDuelEndsWithOneResultOfTheRightKind) {
    const struct {
        bool playerRight;
        int robotPercent;
        // The one request at the end: the result kind, then the player's right answers. Ten
        // against none sends 1, 10; ten each sends 2, 10; none against ten sends 3, 0.
        Bytes sent;
        int result;
    } cases[] = {{true, 0, {1, 10}, 1}, {true, 101, {2, 10}, 2}, {false, 101, {3, 0}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Requests of the case before would otherwise be counted with this one.
        sent_.clear();
        loadRobots({{1, 1, c.robotPercent}});
        // The duel screen starts a duel as it enters: leave it between cases.
        Game::RegisterInterfaceFactory(28, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
        Game::CRootScene::OpenInterface(28);
        startDuel(CPkToTheEndData::kRobot);
        for (int n = 1; n <= 10; ++n) {
            // Two buttons on from the right one, modulo 4, is a wrong button wherever the right
            // one lies.
            press(c.playerRight ? screen()->GetRightIndex() : (screen()->GetRightIndex() + 2) % 4);
            if (n < 10) {
                ASSERT_TRUE(playerTurnAt(n + 1));
            }
        }
        ASSERT_TRUE(runUntil([this] { return !screen()->IsDuelRunning(); }));
        // Time for a second result to show up, if the end step ran twice.
        advance(2.0f);
        EXPECT_EQ(answers(), (std::vector<Bytes>{c.sent}));
        EXPECT_EQ(data()->m_byResult, c.result);
        EXPECT_FALSE(screen()->getTouchGroup()->isTouchEnabled());
        EXPECT_EQ(text("MyRightNum"), std::to_string(c.sent[1]));
    }
}

// Leaves in the middle of a step, with an effect playing and a score pending, so a step that
// survived would show in the checks below.
TEST_F(DuelTest, LeavingStopsEveryStepAndTheNextEntryStartsClean) {
    loadRobots({{1, 1, 101}});
    Game::RegisterInterfaceFactory(28, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
    startDuel(CPkToTheEndData::kRobot);
    press(screen()->GetRightIndex());  // the answer effect plays and the score waits for it
    // Kept across the leave: the screen and its layout root live on, and the same root is used
    // again at the next entry.
    eng::Node* root = screen()->getLayoutRoot();
    ASSERT_NE(root->getChildByTag(CPkToTheEndLayer::kAnswerEffectTag), nullptr);
    EXPECT_EQ(tables_->m_EffectAnimationData.GetEffectAnimation(44)->wLoadState, 1);
    Game::CRootScene::OpenInterface(28);
    for (int tag : {CPkToTheEndLayer::kMyFigureTag, CPkToTheEndLayer::kOtherFigureTag, CPkToTheEndLayer::kDigitTag,
                    CPkToTheEndLayer::kAnswerEffectTag})
        EXPECT_EQ(root->getChildByTag(tag), nullptr) << tag;
    EXPECT_FALSE(screen()->IsDuelRunning());
    // Leaving also releases the animations, those of the figures (42 and 44) as well as 7 and 8.
    for (int id : {7, 8, 42, 44}) EXPECT_EQ(tables_->m_EffectAnimationData.GetEffectAnimation(id)->wLoadState, 0) << id;
    // Long enough for the pending score and a whole answer time to have run, had they not been
    // stopped.
    advance(30.0f);
    EXPECT_EQ(screen()->GetMyRight(), 0);
    EXPECT_TRUE(answers().empty());
    // A push for a screen that has left does nothing.
    const uint8_t push[9] = {1, 1, 2, 4, 4, 0, 0, 0, 0};
    screen()->receiveFromServer(push);
    EXPECT_EQ(screen()->GetQuestionNumber(), 1);

    // Entering is enough to start a duel: the match data is still set, so startDuel is not needed.
    Game::CRootScene::OpenInterface(18);
    EXPECT_TRUE(screen()->IsDuelRunning());
    EXPECT_EQ(screen()->GetQuestionNumber(), 1);
    EXPECT_NE(root->getChildByTag(CPkToTheEndLayer::kMyFigureTag), nullptr);
    advance(3.1f);
    EXPECT_TRUE(screen()->IsAnswering());
    EXPECT_EQ(screen()->GetGrabsLeft(), 3);
}

}  // namespace
}  // namespace quiztest
