/*
 * Opens the keyed quiz database read-only, on demand, and holds the result of one query at a time.
 * Path, phrase and platform are read when OpenDB runs, so set them first; changes made while the
 * database is open wait for CloseDB and a new open. Both the free-form and the question queries
 * end in RunStatement, which copies every cell as text into m_cells and then builds m_table, an
 * array of pointers into those strings. getQuery hands out that array without copying it, so its
 * pointers die with the next query that gets as far as FreeResult, or with CloseDB.
 */
#include "Data/db/Sqlite3DB.h"

#include "Core/Logger.h"
#include "Data/db/QuizSchema.h"
#include "engine/file_utils.h"
#include "engine/regular_file.h"

#include <sqlcipher/sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace Dunmarrow {
namespace DB {

namespace {
CSqlite3DB* s_instance = nullptr;

// Tells whether anything but blanks and semicolons follows the first statement; a null tail counts
// as nothing. The cast is needed because isspace is undefined for negative char values.
bool OnlySpaceOrSemicolons(const char* tail) {
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) return false;
    }
    return true;
}

// A FIFO in the file's place would block SQLite's open for ever: the shared open refuses it
// (with a line) before SQLite sees the path.
bool IsReadableFile(const std::string& path) {
    eng::RegularFile file;
    return file.open(path) == eng::FileStatus::Ok;
}
}  // namespace

const char* SQueryResult::cell(int row, int column) const {
    if (!table || row < 0 || row >= rows || column < 0 || column >= columns) return nullptr;
    // Row 0 of the table holds the column names, hence the + 1: with 6 columns, cell(0, 2) reads
    // index (0 + 1) * 6 + 2 = 8.
    return table[(row + 1) * columns + column];
}

CSqlite3DB* CSqlite3DB::sharedSqlite3DB() {
    if (!s_instance) s_instance = new CSqlite3DB();
    return s_instance;
}

// Resetting the pointer lets a later sharedSqlite3DB build a new object, which starts without the
// earlier path, phrase and platform.
void CSqlite3DB::StaticDestroy() {
    delete s_instance;
    s_instance = nullptr;
}

CSqlite3DB::~CSqlite3DB() {
    CloseDB();
    // The phrase leaves no copy behind in freed memory.
    m_passPhrase.assign(m_passPhrase.size(), '\0');
}

void CSqlite3DB::SetDatabasePath(const std::string& path) { m_path = path; }

bool CSqlite3DB::SetPassPhrase(const std::string& phrase) {
    if (!IsValidPassPhrase(phrase)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz database pass phrase refused: not 32 lower-case hex characters");
        return false;
    }
    // Overwrites the old phrase before the new one replaces it. A refused phrase returns earlier
    // and leaves the old one in force.
    m_passPhrase.assign(m_passPhrase.size(), '\0');
    m_passPhrase = phrase;
    return true;
}

void CSqlite3DB::SetPlatform(int platformType, const std::string& rootWritePath) {
    m_iPlatformType = platformType;
    m_rootWritePath = rootWritePath;
}

std::string CSqlite3DB::ResolvePath() const {
    // An explicit path wins outright: if it cannot be read, OpenDB fails and no other place is
    // tried.
    if (!m_path.empty()) return m_path;
    std::string own;
    if (m_iPlatformType == 1) own = kQuizDatabaseFile;
    // With root "/data" this gives "/data/Res/assets/ChoiceQuestion.db".
    if (m_iPlatformType == 2 && !m_rootWritePath.empty()) own = m_rootWritePath + "/Res/assets/" + kQuizDatabaseFile;
    // Falling back to the search paths keeps desktop and test layouts, which ship the file
    // among the resources only, working on every platform type.
    if (!own.empty() && IsReadableFile(own)) return own;
    return eng::FileUtils::getInstance()->fullPathForFilename(kQuizDatabaseFile);
}

bool CSqlite3DB::OpenDB() {
    if (IsOpen()) return true;
    const std::string path = ResolvePath();
    if (!IsReadableFile(path)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "sqlite3-[%s]", path.empty() ? kQuizDatabaseFile : path.c_str());
        return false;
    }
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "sqlite3-[%s]", path.c_str());
    // The setting is read only when no phrase is held, and then kept for later opens, so a changed
    // environment variable is not noticed afterwards.
    if (m_passPhrase.empty()) {
        m_passPhrase = ReadPassPhraseSetting();
        if (m_passPhrase.empty()) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "quiz database pass phrase setting is not 32 lower-case hex characters");
            return false;
        }
    }
    // Read-only and without the create flag: a missing file is an error, never a new database.
    sqlite3* db = nullptr;
    m_iLastResult = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (m_iLastResult == SQLITE_OK) m_iLastResult = KeyAndProbe(db, m_passPhrase);
    if (m_iLastResult == SQLITE_NOTFOUND)
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "sqlite3-[%s] holds no quiz questions (an empty or foreign file)",
                        path.c_str());
    if (m_iLastResult != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed;
        // closing a null handle does nothing. m_pDB is assigned only after full success, so a
        // failed attempt leaves the object closed.
        sqlite3_close(db);
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "can't open sqlite3 db[code=%d]!", m_iLastResult);
        return false;
    }
    m_pDB = db;
    m_iOpen = 1;
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", "open sqlite3 db successful!");
    return true;
}

void CSqlite3DB::CloseDB() {
    if (!IsOpen()) return;
    FreeResult();
    // No statement is left to block the close, because each query path finalizes its own before
    // returning.
    sqlite3_close(m_pDB);
    m_pDB = nullptr;
    m_iOpen = 0;
}

// Drops the held result and with it every pointer getQuery gave out. m_iLastResult is left alone,
// so the code of a failed query can still be read afterwards.
void CSqlite3DB::FreeResult() {
    m_iRows = 0;
    m_iColumns = 0;
    m_cells.clear();
    m_table.clear();
    m_errorText.clear();
}

bool CSqlite3DB::EnsureOpen() {
    if (!IsOpen()) OpenDB();
    return IsOpen();
}

bool CSqlite3DB::Query(const char* sql) {
    if (!sql || !EnsureOpen()) return false;
    FreeResult();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    m_iLastResult = sqlite3_prepare_v2(m_pDB, sql, -1, &stmt, &tail);
    // "SELECT 1; " passes, while "SELECT 1; SELECT 2" is refused before anything runs, since the
    // first statement has only been prepared.
    if (m_iLastResult == SQLITE_OK && !OnlySpaceOrSemicolons(tail)) {
        sqlite3_finalize(stmt);
        m_iLastResult = SQLITE_MISUSE;
        m_errorText = "one statement per query";
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "sql[%s], error[%d], msg[%s]", sql, m_iLastResult, m_errorText.c_str());
        FreeResult();
        return false;
    }
    // Blank SQL prepares with SQLITE_OK but yields no statement, so the null test is needed to
    // make it fail here.
    if (m_iLastResult != SQLITE_OK || !stmt) {
        m_errorText = sqlite3_errmsg(m_pDB);
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "sql[%s], error[%d], msg[%s]", sql, m_iLastResult, m_errorText.c_str());
        // The log line has to come first, because FreeResult also clears m_errorText.
        FreeResult();
        return false;
    }
    return RunStatement(stmt, sql);
}

bool CSqlite3DB::QueryQuestionTable(int type) {
    const char* table = QuestionTableName(type);
    if (!table) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "question type %d out of range", type);
        return false;
    }
    // Uses the same rowid order as QueryQuestionRow, so row index 0 here is row 1 there.
    const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid";
    return Query(sql.c_str());
}

// Fetches one question by its 1-based position in rowid order, not by its id. A row past the end
// still returns true, with 0 rows, so check the row count. Arguments out of range return early and
// leave the previous result in place.
bool CSqlite3DB::QueryQuestionRow(int type, int row) {
    const char* table = QuestionTableName(type);
    if (!table || row < 1) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "question type %d row %d out of range", type, row);
        return false;
    }
    if (!EnsureOpen()) return false;
    FreeResult();
    const std::string sql = std::string("SELECT * FROM ") + table + " ORDER BY rowid LIMIT 1 OFFSET ?1";
    sqlite3_stmt* stmt = nullptr;
    m_iLastResult = sqlite3_prepare_v2(m_pDB, sql.c_str(), -1, &stmt, nullptr);
    // Row 1 becomes OFFSET 0.
    if (m_iLastResult == SQLITE_OK) m_iLastResult = sqlite3_bind_int64(stmt, 1, static_cast<sqlite3_int64>(row) - 1);
    if (m_iLastResult != SQLITE_OK) {
        m_errorText = sqlite3_errmsg(m_pDB);
        sqlite3_finalize(stmt);
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "sql[%s], error[%d], msg[%s]", sql.c_str(), m_iLastResult, m_errorText.c_str());
        FreeResult();
        return false;
    }
    return RunStatement(stmt, sql.c_str());
}

// Takes ownership of the statement and finalizes it on both ways out. The caller must have called
// FreeResult, since isNull starts empty and has to match m_cells index for index.
bool CSqlite3DB::RunStatement(sqlite3_stmt* stmt, const char* sqlForLog) {
    const int columns = sqlite3_column_count(stmt);
    std::vector<bool> isNull;
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(stmt, c);
        m_cells.emplace_back(name ? name : "");
        isNull.push_back(false);
    }
    int rows = 0;
    while ((m_iLastResult = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            // The text is copied because SQLite's pointer is valid only until the next step or
            // finalize. A NULL cell is stored as "" and told apart from a real empty text by
            // isNull.
            m_cells.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            isNull.push_back(text == nullptr);
        }
        ++rows;
    }
    if (m_iLastResult != SQLITE_DONE) {
        m_errorText = sqlite3_errmsg(m_pDB);
        sqlite3_finalize(stmt);
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "sql[%s], error[%d], msg[%s]", sqlForLog, m_iLastResult, m_errorText.c_str());
        FreeResult();
        return false;
    }
    sqlite3_finalize(stmt);
    m_iLastResult = SQLITE_OK;
    // Pointers are taken only now: the cell strings no longer move.
    m_table.reserve(m_cells.size());
    // NULL cells become null pointers here. Two columns and one row give 4 entries: two names,
    // then two values.
    for (size_t i = 0; i < m_cells.size(); ++i) m_table.push_back(isNull[i] ? nullptr : m_cells[i].c_str());
    m_iRows = rows;
    m_iColumns = columns;
    return true;
}

SQueryResult CSqlite3DB::getQuery() const {
    SQueryResult result;
    result.rows = m_iRows;
    result.columns = m_iColumns;
    // After a query without rows the table is still set, as it holds the column names; it is null
    // when no result is held.
    result.table = m_table.empty() ? nullptr : m_table.data();
    return result;
}

}  // namespace DB
}  // namespace Dunmarrow
