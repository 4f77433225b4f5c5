#pragma once
// What the quiz database holds and how it is keyed; shared by the client and the builder.
#include <string>

struct sqlite3;

namespace Dunmarrow {
namespace DB {

// Question types 1..6; every type has one table "<word>Question" with the columns
// id, question, answer1 (the right one), answer2, answer3, answer4.
constexpr int kQuestionTypeFirst = 1;
constexpr int kQuestionTypeLast = 6;
constexpr int kQuestionColumns = 6;

// The type word ("Science" .. "Etertainment"), or nullptr for a type outside 1..6.
const char* QuestionTypeWord(int type);
// The table of a type ("ScienceQuestion" ..), or nullptr for a type outside 1..6. Queries take
// table names only from here, never from text built out of outside values.
const char* QuestionTableName(int type);

// The file name the resources carry.
constexpr const char* kQuizDatabaseFile = "ChoiceQuestion.db";
// Environment variable that overrides the build's pass phrase.
constexpr const char* kPassPhraseVariable = "DM_QUIZ_PASS_PHRASE";

// A pass phrase is exactly 32 lower-case hexadecimal characters.
bool IsValidPassPhrase(const std::string& phrase);

// The pass phrase setting: the environment variable when it is set, else the build's value.
// Empty when the chosen value is not a valid pass phrase (the caller logs, without the value).
std::string ReadPassPhraseSetting();

// Gives the phrase to the connection's page codec and probes the schema, so that a wrong
// phrase or a file without the question tables (an empty file among them) is found here and
// not at the first query. Returns the SQLite result code: SQLITE_OK when the database reads
// with this phrase and holds every question table, SQLITE_NOTFOUND when tables are missing.
int KeyAndProbe(sqlite3* db, const std::string& phrase);

}  // namespace DB
}  // namespace Dunmarrow
