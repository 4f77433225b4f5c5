/*
 * Runs the quiz question reader against the sample database from the assets and against files
 * built in temporary folders. The fixture drops the shared database object around each test,
 * points the new one at the sample and gathers the console lines, so a test can check both the
 * result and the log. A test sets the pass phrase first; a query then opens the file on demand,
 * and getQuery hands out the latest result. The last two tests work on the question source text:
 * one checks the parser's refusals, the other writes a database and reads it back through the same
 * shared object.
 */
#include "Data/db/QuizSchema.h"
#include "Data/db/Sqlite3DB.h"
#include "question_source.h"
#include "quiz_default_phrase.h"

#include "engine/console.h"
#include "engine/file_utils.h"
#include "test_support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Dunmarrow::DB;

namespace {

const std::string kSamplePath = std::string(DM_ASSETS) + "/ChoiceQuestion.db";
const std::string kPhrase = DM_QUIZ_DEFAULT_PASS_PHRASE;

class QuizDb : public ::testing::Test {
protected:
    // The shared object is destroyed first, so a path, phrase or open file left by an earlier test
    // can't reach this one. The phrase is left for each test to set.
    void SetUp() override {
        CSqlite3DB::StaticDestroy();
        db = CSqlite3DB::sharedSqlite3DB();
        db->SetDatabasePath(kSamplePath);
        // The sink captures this fixture. It puts a line break after every line, so a search for
        // one message can't match across two.
        eng::Console::setSink([this](const std::string& line) { console += line + "\n"; });
    }
    void TearDown() override {
        // The sink goes before the fixture does, or a later log line would be appended to a
        // destroyed string.
        eng::Console::setSink(nullptr);
        CSqlite3DB::StaticDestroy();
    }
    // Points at the shared object, so it is stale after StaticDestroy. Tests that destroy the
    // object halfway fetch the pointer again.
    CSqlite3DB* db = nullptr;
    std::string console;
};

TEST_F(QuizDb, EveryQuestionTypeReadsFromTheSampleWithTheRightAnswerFirst) {
    ASSERT_TRUE(db->SetPassPhrase(kPhrase));
    const char* header[kQuestionColumns] = {"id", "question", "answer1", "answer2", "answer3", "answer4"};
    for (int type = kQuestionTypeFirst; type <= kQuestionTypeLast; ++type) {
        SCOPED_TRACE(QuestionTableName(type));
        ASSERT_TRUE(db->QueryQuestionTable(type));
        SQueryResult all = db->getQuery();
        ASSERT_GE(all.rows, 4);
        ASSERT_EQ(all.columns, kQuestionColumns);
        // The header names fill the first kQuestionColumns entries of the table. cell() counts
        // data rows after them, so cell(0, 0) is the first question's id and not "id".
        for (int c = 0; c < kQuestionColumns; ++c) EXPECT_STREQ(all.table[c], header[c]);
        for (int r = 0; r < all.rows; ++r)
            for (int c = 0; c < kQuestionColumns; ++c) ASSERT_NE(all.cell(r, c), nullptr);
        // Copied into strings because the next query replaces the result these cells belong to.
        const std::string secondId = all.cell(1, 0);
        const std::string secondRight = all.cell(1, 2);

        // The exact-row query finds the same row by its bound number; past the end it is empty.
        ASSERT_TRUE(db->QueryQuestionRow(type, 2));
        // Row numbers count from 1 and cells from 0: question row 2 must equal cell row 1 of the
        // full table.
        SQueryResult one = db->getQuery();
        ASSERT_EQ(one.rows, 1);
        EXPECT_EQ(secondId, one.cell(0, 0));
        EXPECT_EQ(secondRight, one.cell(0, 2));
        // Only row 0 exists here, so row 1 gives null instead of a read outside the table.
        EXPECT_EQ(one.cell(1, 0), nullptr);
        // One past the end is still a successful query with zero rows; a caller has to check rows
        // as well as the return value.
        ASSERT_TRUE(db->QueryQuestionRow(type, all.rows + 1));
        EXPECT_EQ(db->getQuery().rows, 0);
    }
    EXPECT_EQ(console.find(kPhrase), std::string::npos) << "the pass phrase reached the log";
}

TEST_F(QuizDb, WrongPassPhraseIsFoundAtOpenAndLeavesItClosed) {
    // This phrase has the right form, 32 lowercase hex digits, so it is accepted here. Only
    // opening the file can show that it doesn't fit.
    ASSERT_TRUE(db->SetPassPhrase("0123456789abcdef0123456789abcdef"));
    // Guards the test itself: if the sample used this phrase, the open would rightly succeed.
    ASSERT_NE(kPhrase, "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(db->OpenDB());
    EXPECT_FALSE(db->IsOpen());
    // SQLite's success code is 0, so any other value means the reason for the failure was kept.
    EXPECT_NE(db->GetLastResult(), 0);
    EXPECT_NE(console.find("can't open sqlite3 db[code="), std::string::npos);
    // Every later query tries again and fails the same way.
    EXPECT_FALSE(db->QueryQuestionTable(1));
    EXPECT_FALSE(db->IsOpen());
    EXPECT_EQ(db->getQuery().table, nullptr);
    EXPECT_EQ(console.find("0123456789abcdef0123456789abcdef"), std::string::npos);
    // The right phrase afterwards opens it.
    ASSERT_TRUE(db->SetPassPhrase(kPhrase));
    EXPECT_TRUE(db->QueryQuestionTable(1));
}

TEST_F(QuizDb, MissingFileIsAnErrorAndNoFileIsCreated) {
    dmtest::TempDir dir;
    const std::string missing = dir.file("ChoiceQuestion.db");
    // Replaces the sample path set by the fixture; nothing has been opened yet.
    db->SetDatabasePath(missing);
    ASSERT_TRUE(db->SetPassPhrase(kPhrase));
    EXPECT_FALSE(db->OpenDB());
    // Query opens a closed database itself, so it meets the same missing file and fails too.
    EXPECT_FALSE(db->Query("SELECT 1"));
    EXPECT_FALSE(db->IsOpen());
    // An SQLite open that may create files would leave an empty database at this path.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_NE(console.find("sqlite3-[" + missing + "]"), std::string::npos);
}

TEST_F(QuizDb, EmptyFileOrSomethingElseInItsPlaceIsRefusedAtOpen) {
    dmtest::TempDir dir;
    const std::string empty = dir.file("empty.db");
    { std::ofstream touch(empty); }
    const std::string fifo = dir.file("fifo.db");
    // The FIFO has no writer. The file's kind must be checked before it is opened, or this test
    // would hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        const char* line;
    } cases[] = {
        // SQLite opens an empty file as an empty database: only the probe finds it holds nothing.
        {"0-byte file", empty, "holds no quiz questions"},
        {"FIFO (SQLite's open would wait for a writer)", fifo, "is a FIFO, not a regular file"},
        {"folder", dir.path(), "is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.clear();
        // A fresh object for each case, so no state from the previous path can decide the outcome.
        CSqlite3DB::StaticDestroy();
        db = CSqlite3DB::sharedSqlite3DB();
        db->SetDatabasePath(c.path);
        ASSERT_TRUE(db->SetPassPhrase(kPhrase));
        EXPECT_FALSE(db->OpenDB());
        EXPECT_FALSE(db->IsOpen());
        EXPECT_NE(console.find(c.line), std::string::npos) << console;
    }
}

TEST_F(QuizDb, PlatformPlaceIsUsedWhenTheFileIsThereElseTheResources) {
    dmtest::TempDir root;
    std::filesystem::create_directories(root.file("Res/assets"));
    std::filesystem::copy_file(kSamplePath, root.file("Res/assets/ChoiceQuestion.db"));
    dmtest::TempDir empty;
    // The search paths are shared by the whole process, so they are kept here and put back at the
    // end.
    const std::vector<std::string> searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
    eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
    const std::string resources = DM_ASSETS;
    // Type 2 looks under the given root first and falls back to the resources when the file isn't
    // there. Type 3 opens the resource even though the first root holds a copy.
    const struct {
        int type;
        std::string root, openedUnder;
    } cases[] = {
        {2, root.path(), root.path()},
        {2, empty.path(), resources},  // nothing under the root: the resource
        {3, root.path(), resources},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CSqlite3DB::StaticDestroy();
        db = CSqlite3DB::sharedSqlite3DB();
        ASSERT_TRUE(db->SetPassPhrase(kPhrase));
        // This new object gets no SetDatabasePath, so the type and root alone decide which file is
        // opened.
        db->SetPlatform(c.type, c.root);
        console.clear();
        EXPECT_TRUE(db->OpenDB());
        EXPECT_NE(console.find("sqlite3-[" + c.openedUnder + "/"), std::string::npos) << console;
    }
    eng::FileUtils::getInstance()->setSearchPaths(searchPaths);
}

TEST_F(QuizDb, BadTypesRowsAndPhrasesAreRefusedBeforeAnySql) {
    ASSERT_TRUE(db->SetPassPhrase(kPhrase));
    // Both sides of the valid range, close and far. The last value is the smallest int, written as
    // a subtraction because 2147483648 doesn't fit in an int literal.
    for (int type : {0, -1, 7, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(QuestionTableName(type), nullptr);
        EXPECT_FALSE(db->QueryQuestionTable(type));
        EXPECT_FALSE(db->QueryQuestionRow(type, 1));
    }
    // Question rows count from 1, so 0 is refused just like a negative number.
    EXPECT_FALSE(db->QueryQuestionRow(1, 0));
    EXPECT_FALSE(db->QueryQuestionRow(1, -5));
    // Among these are uppercase digits, 31 digits, 33 digits and 32 characters ending in g: the
    // length, the case and the digit range each count.
    for (const char* phrase : {"", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde",
                               "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdeg"}) {
        SCOPED_TRACE(phrase);
        EXPECT_FALSE(IsValidPassPhrase(phrase));
        EXPECT_FALSE(db->SetPassPhrase(phrase));
    }
    // A refused phrase keeps the one set before.
    EXPECT_TRUE(db->QueryQuestionTable(kQuestionTypeLast));
}

TEST_F(QuizDb, FailedQueryLeavesNoTableAndOnlyOneStatementRuns) {
    ASSERT_TRUE(db->SetPassPhrase(kPhrase));
    // A good result comes first, so the null table after the bad statement proves that the old
    // rows were dropped.
    ASSERT_TRUE(db->QueryQuestionTable(3));
    EXPECT_GT(db->getQuery().rows, 0);
    EXPECT_FALSE(db->Query("SELEKT * FROM HistoryQuestion"));
    EXPECT_EQ(db->getQuery().table, nullptr);
    EXPECT_EQ(db->getQuery().rows, 0);
    EXPECT_NE(console.find("sql[SELEKT * FROM HistoryQuestion], error["), std::string::npos);
    // Text after the first statement makes the whole query fail, while the single closing
    // semicolon in the next query is accepted.
    EXPECT_FALSE(db->Query("SELECT 1; SELECT 2"));
    ASSERT_TRUE(db->Query("SELECT 1;"));
    EXPECT_STREQ(db->getQuery().cell(0, 0), "1");
    db->CloseDB();
    db->CloseDB();  // closing a closed database does nothing
    EXPECT_FALSE(db->IsOpen());
    EXPECT_TRUE(db->QueryQuestionTable(3));  // reopened by the query
}

TEST(QuizSource, BadLinesAreRefusedWithTheirPlace) {
    // A line holds six fields split by tabs: id, question, right answer and three wrong ones.
    // Comment and blank lines are skipped but still counted, so the bad id under "# note" and an
    // empty line is reported at src:3. An answer of 128 bytes is one over the limit.
    struct Case {
        std::string text;
        const char* expect;
    } cases[] = {
        {"1\tq\ta\tb\tc\n", "src:1: expected 6"},
        {"# note\n\nx\tq\ta\tb\tc\td\n", "src:3: the id must be"},
        {"0\tq\ta\tb\tc\td\n", "src:1: the id must be"},
        {"1\tq\ta\tb\tc\td\n1\tq\ta\tb\tc\td\n", "src:2: id 1 appears twice"},
        {"1\tq\t\tb\tc\td\n", "src:1: field 3 is empty"},
        {"1\tq\ta\tb\tc\t\xff\n", "src:1: field 6 is not UTF-8"},
        {"1\tq\t" + std::string(128, 'a') + "\tb\tc\td\n", "answer longer than 127"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        std::vector<quizdb::Question> out;
        std::string error;
        EXPECT_FALSE(quizdb::ParseQuestions(c.text, "src", out, error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

TEST(QuizSource, BuiltDatabaseReadsBackOnlyWithItsPhrase) {
    std::vector<quizdb::Question> science;
    std::string error;
    // The line ends in CR LF. W3 must read back without the CR, which the last field would
    // otherwise keep.
    ASSERT_TRUE(quizdb::ParseQuestions("# c\r\n7\tWhy?\tRight\tW1\tW2\tW3\r\n", "s", science, error)) << error;
    // Index 0 holds type 1, so type t is at t - 1. The other tables stay empty but are still
    // written, which is why type 2 later answers with zero rows.
    std::vector<std::vector<quizdb::Question>> tables(kQuestionTypeLast);
    tables[0] = science;
    dmtest::TempDir dir;
    const std::string path = dir.file("q.db");
    const std::string phrase = "00112233445566778899aabbccddeeff";
    ASSERT_TRUE(quizdb::WriteQuizDatabase(path, phrase, tables, error)) << error;
    // No ".part" file may remain beside the database once writing has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    CSqlite3DB::StaticDestroy();
    CSqlite3DB* db = CSqlite3DB::sharedSqlite3DB();
    db->SetDatabasePath(path);
    // The first open needs a phrase that is surely wrong, so another one is taken if the sample's
    // phrase happens to equal this file's.
    ASSERT_TRUE(db->SetPassPhrase(kPhrase == phrase ? "ffeeddccbbaa99887766554433221100" : kPhrase));
    EXPECT_FALSE(db->OpenDB());
    ASSERT_TRUE(db->SetPassPhrase(phrase));
    // Row 1 finds the question with id 7: the row number is a position in the table, not the id.
    ASSERT_TRUE(db->QueryQuestionRow(1, 1));
    EXPECT_STREQ(db->getQuery().cell(0, 0), "7");
    EXPECT_STREQ(db->getQuery().cell(0, 1), "Why?");
    EXPECT_STREQ(db->getQuery().cell(0, 2), "Right");
    EXPECT_STREQ(db->getQuery().cell(0, 5), "W3");
    ASSERT_TRUE(db->QueryQuestionTable(2));
    EXPECT_EQ(db->getQuery().rows, 0);
    // There is no fixture here to do this, so the database is dropped by hand while its folder
    // still exists.
    CSqlite3DB::StaticDestroy();
}

}  // namespace
