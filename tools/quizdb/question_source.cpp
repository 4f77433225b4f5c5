/*
 * Turns tab-separated quiz text into checked questions and stores them in a keyed SQLite database.
 * ParseQuestions splits each line, checks its id and fields, and appends a Question to the
 * caller's list. WriteQuizDatabase takes one such list per question type and fills one table for
 * each, inside a single transaction on a temporary file. It does not repeat the parser's checks on
 * the questions, so it relies on lists that came through ParseQuestions. Both return false with a
 * reason in `error`.
 */
#include "question_source.h"

#include "Data/db/QuizSchema.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace quizdb {

namespace {
// Empty fields are kept, so the caller can count them: "7\tQ\t" gives "7", "Q" and "".
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// The top bits of the lead byte give the sequence length, and each following byte must start with
// the bits 10. For example 0xC3 >> 5 is 6, so two bytes are expected; 0x80 fits no pattern, which
// leaves n at 0 and fails.
bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

// Closes the handle on every way out of the block, also after a failed open, which can still leave
// a handle to release.
struct DbCloser {
    sqlite3* db = nullptr;
    ~DbCloser() { if (db) sqlite3_close(db); }
};
}  // namespace

// Appends to `out` without clearing it, and questions read before a bad line stay there on
// failure. Ids are compared within one call only.
bool ParseQuestions(const std::string& text, const std::string& sourceName,
                    std::vector<Question>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    std::set<long long> ids;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so messages match the line numbers of the source.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = sourceName + ":" + std::to_string(lineNo) + ": ";
        std::vector<std::string> f = SplitTabs(line);
        if (f.size() != 6) {
            error = where + "expected 6 tab-separated fields, found " + std::to_string(f.size());
            return false;
        }
        Question q;
        errno = 0;
        char* end = nullptr;
        q.id = std::strtoll(f[0].c_str(), &end, 10);
        // `*end` catches trailing characters and errno catches overflow. The duplicate check below
        // uses the parsed value, so "7" and "007" clash.
        if (f[0].empty() || *end != '\0' || errno != 0 || q.id <= 0) {
            error = where + "the id must be a positive whole number";
            return false;
        }
        if (!ids.insert(q.id).second) {
            error = where + "id " + f[0] + " appears twice";
            return false;
        }
        q.text = f[1];
        for (int a = 0; a < 4; ++a) q.answers[a] = f[2 + a];
        // Starts at 1 because the id is already checked; messages count fields from 1.
        for (size_t k = 1; k < f.size(); ++k) {
            if (f[k].empty()) {
                error = where + "field " + std::to_string(k + 1) + " is empty";
                return false;
            }
            if (!ValidUtf8(f[k])) {
                error = where + "field " + std::to_string(k + 1) + " is not UTF-8";
                return false;
            }
            // The limit is in bytes, not letters: 64 two-byte letters make 128 bytes and are
            // refused.
            if (k >= 2 && f[k].size() > kMaxAnswerBytes) {
                error = where + "answer longer than " + std::to_string(kMaxAnswerBytes) + " bytes";
                return false;
            }
        }
        out.push_back(std::move(q));
    }
    return true;
}

bool WriteQuizDatabase(const std::string& path, const std::string& passPhrase,
                       const std::vector<std::vector<Question>>& tables, std::string& error) {
    using namespace Dunmarrow::DB;
    if (!IsValidPassPhrase(passPhrase)) {
        error = "the pass phrase must be 32 lower-case hex characters";
        return false;
    }
    // The loop below reads tables[type - 1] without a bounds check, so the count must match here.
    if (tables.size() != static_cast<size_t>(kQuestionTypeLast)) {
        error = "one question list per type expected";
        return false;
    }
    // Built beside the target and moved over it at the end, so a failed run leaves no half file.
    const std::string temp = path + ".part";
    // A leftover from an interrupted run would otherwise be opened and already hold tables.
    std::remove(temp.c_str());
    bool ok = false;
    {
        // This scope closes the database before the file is renamed or removed below.
        DbCloser c;
        int rc = sqlite3_open_v2(temp.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The key has to be set before the first statement touches the file.
        if (rc == SQLITE_OK) rc = sqlite3_key(c.db, passPhrase.data(), static_cast<int>(passPhrase.size()));
        if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int type = kQuestionTypeFirst; rc == SQLITE_OK && type <= kQuestionTypeLast; ++type) {
            const std::string table = QuestionTableName(type);
            const std::string create = "CREATE TABLE " + table +
                " (id INTEGER PRIMARY KEY, question TEXT NOT NULL, answer1 TEXT NOT NULL,"
                " answer2 TEXT NOT NULL, answer3 TEXT NOT NULL, answer4 TEXT NOT NULL)";
            rc = sqlite3_exec(c.db, create.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) break;
            sqlite3_stmt* ins = nullptr;
            const std::string insert = "INSERT INTO " + table + " VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
            rc = sqlite3_prepare_v2(c.db, insert.c_str(), -1, &ins, nullptr);
            // A failed prepare is caught by the check inside the loop, before `ins` is used;
            // finalizing a null statement does nothing.
            for (const Question& q : tables[type - 1]) {
                if (rc != SQLITE_OK) break;
                sqlite3_bind_int64(ins, 1, q.id);
                sqlite3_bind_text(ins, 2, q.text.c_str(), -1, SQLITE_TRANSIENT);
                for (int a = 0; a < 4; ++a) sqlite3_bind_text(ins, 3 + a, q.answers[a].c_str(), -1, SQLITE_TRANSIENT);
                // An insert returns no rows, so SQLITE_DONE is its success code. The reset lets
                // the same statement run again, with all six values bound anew.
                rc = sqlite3_step(ins) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(c.db);
                sqlite3_reset(ins);
            }
            sqlite3_finalize(ins);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
        // The message is read while the connection is still open.
        if (rc != SQLITE_OK) error = std::string("database write failed: ") + (c.db ? sqlite3_errmsg(c.db) : "no memory");
        ok = rc == SQLITE_OK;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot move the database into place at " + path;
        ok = false;
    }
    // Covers both a failed write and a failed rename.
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace quizdb
