// The (6,17) pushes of a real duel as a table: grabs granted on either turn and refused, the
// opponent's change, an answer with its effect, and the pushes that are dropped.
#include <gtest/gtest.h>

#include "engine/armature/armature.h"
#include "quiz_fixture.h"

namespace quiztest {
namespace {

// Feeds nine-byte pushes straight into a running duel and checks what the player would then see. A
// table row holds who starts, the push and the full state expected after it; the parameterised
// test starts a new duel for each row, so a dropped push shows as the starting state left
// unchanged. The remaining tests cover what a single state check cannot: the effect and the
// replaced question, a push that cuts the countdown short, and a duel against a robot.
struct SPushCase {
    const char* name;
    int firstMover;  // 0: the opponent answers first
    uint8_t push[9];
    bool playerTurn;
    // The player starts with 3. A grant lowers this when the turn byte is 1, giving 2; a grant on
    // the opponent's turn or a refusal leaves 3.
    int grabs;
    bool answersTouchable;
    int number;
    // Seen from the player's side, while the push counts by order of moving. With the opponent
    // first, counts of 1 and 0 become myRight 0 and otherRight 1.
    int myRight, otherRight;
};

class DuelPushTest : public QuizTest, public ::testing::WithParamInterface<SPushCase> {};

TEST_P(DuelPushTest, ThePushSetsTheDuelState) {
    const SPushCase& c = GetParam();
    CPkToTheEndLayer* duel = startDuel(CPkToTheEndData::kRealOpponent, c.firstMover);
    ASSERT_NE(duel, nullptr);
    duel->receiveFromServer(c.push);
    EXPECT_EQ(duel->IsPlayerTurn(), c.playerTurn);
    EXPECT_EQ(duel->GetGrabsLeft(), c.grabs);
    EXPECT_EQ(touchable("btn1"), c.answersTouchable);
    EXPECT_EQ(duel->GetQuestionNumber(), c.number);
    EXPECT_EQ(duel->GetMyRight(), c.myRight);
    EXPECT_EQ(duel->GetOtherRight(), c.otherRight);
    // Taking in a push must not make the client send an answer of its own.
    EXPECT_TRUE(answers().empty());
}

// Pushes: action, turn, number, first mover's and second mover's right counts, 4 data bytes.
const SPushCase kPushes[] = {
    {"GrabGrantedOnThePlayersTurn", 0, {2, 1, 1, 0, 0, 1, 0, 0, 0}, true, 2, true, 1, 0, 0},
    {"GrabGrantedOnTheOpponentsTurn", 1, {2, 0, 1, 0, 0, 1, 0, 0, 0}, false, 3, false, 1, 0, 0},
    {"GrabRefused", 0, {2, 0, 1, 0, 0, 0, 0, 0, 0}, false, 3, false, 1, 0, 0},
    // The player moves second: the second mover's count is the player's.
    {"AnswerMovesOn", 0, {1, 1, 1, 1, 0, 1, 0, 0, 0}, true, 3, true, 1, 0, 1},
    {"NumberZeroDropped", 1, {1, 0, 0, 3, 3, 1, 0, 0, 0}, true, 3, true, 1, 0, 0},
    {"ActionFourDropped", 1, {4, 0, 2, 3, 3, 0, 0, 0, 0}, true, 3, true, 1, 0, 0},
    {"TurnTwoDropped", 1, {1, 2, 2, 3, 3, 0, 0, 0, 0}, true, 3, true, 1, 0, 0},
    {"NumberElevenEndsNothingElse", 1, {1, 0, 11, 4, 5, 0, 0, 0, 0}, false, 3, true, 11, 0, 0},
};

// The row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Pushes, DuelPushTest, ::testing::ValuesIn(kPushes),
                         [](const ::testing::TestParamInfo<SPushCase>& info) { return info.param.name; });

TEST_F(QuizTest, AnOpponentsRightAnswerPlaysTheRightEffectAndAChangeReplacesTheirSlot) {
    CPkToTheEndLayer* duel = startDuel(CPkToTheEndData::kRealOpponent, 0);
    ASSERT_FALSE(duel->IsPlayerTurn());
    EXPECT_EQ(text("LabelTitle"), questionText(6, 1));
    // The opponent changes its question: type 6 row 9 in its slot 0, shown at once.
    const uint8_t change[9] = {3, 0, 1, 0, 0, 6, 0, 9, 0};
    // The data bytes are two 16-bit values, low byte first: 6, 0 is type 6 and 9, 0 is row 9.
    duel->receiveFromServer(change);
    EXPECT_EQ(data()->m_sOtherQuestion.sKey[0].wType, 6);
    EXPECT_EQ(data()->m_sOtherQuestion.sKey[0].wRow, 9);
    EXPECT_EQ(text("LabelTitle"), questionText(6, 9));
    // The place of the right answer is asked from the duel, so the check does not assume a fixed
    // button.
    EXPECT_EQ(answerOn(duel->GetRightIndex()), answerText(6, 9, 1));

    // The opponent moved first, so the first count of 1 is theirs, and the turn byte 1 passes the
    // duel to the player's own question.
    const uint8_t answer[9] = {1, 1, 1, 1, 0, 1, 0, 0, 0};
    duel->receiveFromServer(answer);
    auto* effect = dynamic_cast<eng::Armature*>(duel->getLayoutRoot()->getChildByTag(CPkToTheEndLayer::kAnswerEffectTag));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getArmatureName(), tables_->m_EffectAnimationData.GetEffectAnimation(7)->szArmatureName);
    EXPECT_EQ(effect->getPosition(), eng::Vec2(374, 962.4f));
    EXPECT_TRUE(duel->IsPlayerTurn());
    EXPECT_EQ(text("LabelTitle"), questionText(5, 1));
    EXPECT_EQ(text("OtherRightNum"), "1");
}

TEST_F(QuizTest, APushDuringTheCountdownEndsItWithOneAnswerStart) {
    CPkToTheEndLayer* duel = startDuel(CPkToTheEndData::kRealOpponent, 1, false);
    advance(1.0f);
    const uint8_t answer[9] = {1, 0, 1, 0, 0, 0, 0, 0, 0};
    duel->receiveFromServer(answer);
    EXPECT_TRUE(duel->IsAnswering());
    EXPECT_EQ(duel->getLayoutRoot()->getChildByTag(CPkToTheEndLayer::kDigitTag), nullptr);
    // Runs on well after the push, so a countdown still ticking would start the question again and
    // log a second line.
    advance(3.0f);
    EXPECT_EQ(consoleCount("quiz question 1: the "), 1);
    EXPECT_FALSE(duel->IsPlayerTurn());
}

TEST_F(QuizTest, PushesReachNoRobotDuelAndNoScreenOutOfTheScene) {
    CPkToTheEndLayer* duel = startDuel(CPkToTheEndData::kRobot);
    // In a real duel this would pass the turn and jump to question 5, so the unchanged number and
    // turn show it was ignored.
    const uint8_t push[9] = {1, 0, 5, 3, 3, 1, 0, 0, 0};
    duel->receiveFromServer(push);
    EXPECT_EQ(duel->GetQuestionNumber(), 1);
    EXPECT_TRUE(duel->IsPlayerTurn());
    EXPECT_TRUE(consoleHas("quiz push without a real duel on screen: ignored"));
}

}  // namespace
}  // namespace quiztest
