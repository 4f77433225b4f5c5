// The quiz duel's questions over the fixture's database: exact rows, rows beyond a table, ids
// that are not positions, types outside 1..6, an empty table, the robot's 20 slots and long
// answers.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "Core/CharSet.h"
#include "quiz_fixture.h"

namespace quiztest {
namespace {

using Key = std::pair<int, int>;

Key keyOf(const AllQuestionInfo& set, int slot) { return {set.sKey[slot].wType, set.sKey[slot].wRow}; }

TEST_F(QuizTest, ExactRowsLoadTheirTextsAndKeyTheSlotByTheRowsIdColumn) {
    data()->setQuestionData(0, 1, 1, 3);
    EXPECT_EQ(keyOf(data()->m_sMyQuestion, 0), Key(1, 3));
    EXPECT_EQ(std::string(data()->m_sMyQuestion.sBlock[0].sText.getContent()), questionText(1, 3));
    for (int a = 0; a < 4; ++a) EXPECT_EQ(std::string(data()->m_sMyQuestion.sBlock[0].szAnswer[a]), answerText(1, 3, a + 1));

    // Row 2 of a table whose ids are not positions: the key carries the id, 17.
    data()->setQuestionData(4, 2, 2, 2);
    EXPECT_EQ(keyOf(data()->m_sOtherQuestion, 4), Key(2, 17));
    EXPECT_EQ(std::string(data()->m_sOtherQuestion.sBlock[4].sText.getContent()), questionText(2, 17));
    // Any other side changes nothing.
    data()->setQuestionData(5, 3, 1, 1);
    EXPECT_EQ(keyOf(data()->m_sMyQuestion, 5), Key(0, 0));
    EXPECT_EQ(keyOf(data()->m_sOtherQuestion, 5), Key(0, 0));
}

TEST_F(QuizTest, ARowOutsideTheTableFallsBackToARandomRowOfThatType) {
    // Row 5 of a 4-row table, and row 0 (which would read the header): a random row, keyed by
    // that random row's number.
    for (int row : {5, 0, 65535}) {
        SCOPED_TRACE(row);
        data()->setQuestionData(1, 1, 1, row);
        const Key key = keyOf(data()->m_sMyQuestion, 1);
        EXPECT_EQ(key.first, 1);
        ASSERT_GE(key.second, 1);
        ASSERT_LE(key.second, 4);
        EXPECT_EQ(std::string(data()->m_sMyQuestion.sBlock[1].sText.getContent()), questionText(1, key.second));
    }
}

TEST_F(QuizTest, TypesOutsideTheSixAndAnEmptyTableLeaveTheSlotAsItWas) {
    data()->setQuestionData(2, 1, 5, 4);
    const std::string before = data()->m_sMyQuestion.sBlock[2].sText.getContent();
    const struct {
        int type, row;
    } cases[] = {{0, 1}, {7, 1}, {3, 1}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        data()->setQuestionData(2, 1, c.type, c.row);
        EXPECT_EQ(keyOf(data()->m_sMyQuestion, 2), Key(5, 4));
        EXPECT_EQ(before, data()->m_sMyQuestion.sBlock[2].sText.getContent());
    }
    // A slot outside 0..9 is refused, and the opponent's change at number 0 writes nothing.
    data()->setQuestionData(10, 1, 5, 1);
    data()->setQuestionData(-1, 1, 5, 1);
    const GameNet::SPkQuestionInfo key{5, 6};
    data()->otherChangeQuestion(&key, 0);
    for (int slot = 0; slot < 10; ++slot)
        if (slot != 2) {
            EXPECT_EQ(keyOf(data()->m_sOtherQuestion, slot), Key(0, 0)) << slot;
        }
    data()->otherChangeQuestion(&key, 3);
    EXPECT_EQ(keyOf(data()->m_sOtherQuestion, 2), Key(5, 6));
}

TEST_F(QuizTest, ARobotDuelFillsAllTwentySlotsWithTheTwoSidesDrawnApart) {
    data()->setOtherPlayerBaseInfo();
    EXPECT_EQ(data()->m_sOtherInfo.byFirst, 1);
    EXPECT_LE(data()->m_sOtherInfo.bySex, 1);
    // The name comes from the sample name table, kept inside its field with a terminator.
    EXPECT_GT(strnlen(data()->m_sOtherInfo.szName, 24), 0u);
    EXPECT_LT(strnlen(data()->m_sOtherInfo.szName, 24), 24u);

    for (int i = 0; i < 10; ++i) {
        data()->creatQuestionData(i, 1);
        data()->creatQuestionData(i, 2);
    }
    std::set<Key> mine, theirs;
    for (int i = 0; i < 10; ++i) {
        const Key m = keyOf(data()->m_sMyQuestion, i), o = keyOf(data()->m_sOtherQuestion, i);
        // Type 3 has no rows: a draw of it leaves the slot empty, every other draw fills it.
        for (const Key& k : {m, o}) {
            if (k.first == 0) continue;
            EXPECT_GE(k.first, 1);
            EXPECT_LE(k.first, 6);
            EXPECT_NE(k.first, 3);
        }
        if (m.first) mine.insert(m);
        if (o.first) theirs.insert(o);
        // The key names the row's position; its texts are that row's (type 2's ids differ).
        if (m.first && !(m.first == 4 && m.second == 1)) {
            const int id = m.first == 2 ? (m.second == 1 ? 10 : m.second == 2 ? 17 : 30) : m.second;
            EXPECT_EQ(std::string(data()->m_sMyQuestion.sBlock[i].szAnswer[0]), answerText(m.first, id, 1));
        }
    }
    EXPECT_GE(mine.size(), 5u);
    EXPECT_NE(mine, theirs);

    // The same seed draws the same duel.
    const AllQuestionInfo first = data()->m_sMyQuestion;
    Random::Seed(7);
    data()->setOtherPlayerBaseInfo();
    for (int i = 0; i < 10; ++i) {
        data()->creatQuestionData(i, 1);
        data()->creatQuestionData(i, 2);
    }
    for (int i = 0; i < 10; ++i) EXPECT_EQ(keyOf(first, i), keyOf(data()->m_sMyQuestion, i));
}

TEST_F(QuizTest, LongAnswersAreCutTo127BytesAtACharacterBoundary) {
    data()->setQuestionData(0, 1, 4, 1);
    const char* answer = data()->m_sMyQuestion.sBlock[0].szAnswer[0];
    EXPECT_EQ(std::strlen(answer), 126u);  // 63 two-byte characters fit in 127 bytes
    int32_t length = 0, bad = 0;
    EXPECT_TRUE(IsLegalUtf8String(answer, length, bad));
    EXPECT_EQ(std::string(data()->m_sMyQuestion.sBlock[0].szAnswer[1]), answerText(4, 1, 2));
}

TEST_F(QuizTest, AFailedQueryLeavesTheSlotAsItWas) {
    data()->setQuestionData(0, 1, 5, 2);
    DB::CSqlite3DB::StaticDestroy();
    DB::CSqlite3DB* db = DB::CSqlite3DB::sharedSqlite3DB();
    db->SetDatabasePath(dir_->file("missing.db"));
    ASSERT_TRUE(db->SetPassPhrase(kPhrase));
    data()->setQuestionData(0, 1, 5, 3);
    data()->creatQuestionData(0, 1);
    EXPECT_EQ(keyOf(data()->m_sMyQuestion, 0), Key(5, 2));
    EXPECT_EQ(std::string(data()->m_sMyQuestion.sBlock[0].sText.getContent()), questionText(5, 2));
}

TEST_F(QuizTest, TheMatchRecordAndTheResultAreKeptAsTheyCame) {
    uint8_t record[26] = {0, 1, 'R', 'i', 'v', 'a', 'l'};
    data()->setOtherPlayerBaseInfo(record);
    EXPECT_EQ(data()->m_sOtherInfo.byFirst, 0);
    EXPECT_EQ(data()->m_sOtherInfo.bySex, 1);
    EXPECT_STREQ(data()->m_sOtherInfo.szName, "Rival");
    data()->setResult(2, 7, 5);
    EXPECT_EQ(data()->m_byResult, 2);
    EXPECT_EQ(data()->m_iPoints, 7);
    EXPECT_EQ(data()->m_iBonus, 5);
    EXPECT_STREQ(g_QuestionType[0], "None");
    EXPECT_STREQ(g_QuestionType[6], "Etertainment");
}

}  // namespace
}  // namespace quiztest
