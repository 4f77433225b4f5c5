/*
 * Maps question types to their words and table names, picks and checks the pass phrase, and keys a
 * connection with it. The phrase from ReadPassPhraseSetting is meant for KeyAndProbe, once the
 * caller has seen that it is not empty.
 */
#include "Data/db/QuizSchema.h"

#include <sqlcipher/sqlite3.h>

#include <cstdlib>

#ifndef DM_QUIZ_DEFAULT_PASS_PHRASE
#error "the build defines DM_QUIZ_DEFAULT_PASS_PHRASE"
#endif

namespace Dunmarrow {
namespace DB {

namespace {
const char* const kTypeWords[kQuestionTypeLast + 1] = {
    "None", "Science", "Lifestyle", "History", "Geography", "Sport", "Etertainment",
};
// Indexed by type, in the same order as kTypeWords; slot 0 is a filler that InRange keeps out of
// reach.
const char* const kTables[kQuestionTypeLast + 1] = {
    nullptr,           "ScienceQuestion",   "LifestyleQuestion",   "HistoryQuestion",
    "GeographyQuestion", "SportQuestion", "EtertainmentQuestion",
};
bool InRange(int type) { return type >= kQuestionTypeFirst && type <= kQuestionTypeLast; }
}  // namespace

const char* QuestionTypeWord(int type) { return InRange(type) ? kTypeWords[type] : nullptr; }
const char* QuestionTableName(int type) { return InRange(type) ? kTables[type] : nullptr; }

bool IsValidPassPhrase(const std::string& phrase) {
    if (phrase.size() != 32) return false;
    for (char c : phrase) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!hex) return false;
    }
    return true;
}

std::string ReadPassPhraseSetting() {
    const char* fromEnv = std::getenv(kPassPhraseVariable);
    // A variable that is set but empty counts as unset. A malformed one does not fall back to the
    // build's value: the result is then empty.
    std::string phrase = (fromEnv && *fromEnv) ? fromEnv : DM_QUIZ_DEFAULT_PASS_PHRASE;
    return IsValidPassPhrase(phrase) ? phrase : std::string();
}

// Call this on a freshly opened connection, before any other statement. SQLITE_OK from sqlite3_key
// does not prove the phrase right; a wrong one shows up as the error of the SELECT.
int KeyAndProbe(sqlite3* db, const std::string& phrase) {
    if (!db) return SQLITE_MISUSE;
    int rc = sqlite3_key(db, phrase.data(), static_cast<int>(phrase.size()));
    if (rc != SQLITE_OK) return rc;
    // The codec only reads the first page when something touches the schema.
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
}

}  // namespace DB
}  // namespace Dunmarrow
