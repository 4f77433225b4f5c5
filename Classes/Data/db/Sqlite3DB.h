#pragma once
// The keyed quiz-question database: one read-only connection, one result table at a time.
//
// Main thread only. Opened on the first query, closed by CloseDB or StaticDestroy at exit.
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Dunmarrow {
namespace DB {

// The last result: a header row of column names, then rows x columns cells; a cell is null
// for an SQL NULL. Valid until the next query or the close.
struct SQueryResult {
    int rows = 0;
    int columns = 0;
    const char* const* table = nullptr;

    // Cell of a data row (0-based) and column, or null outside the table.
    const char* cell(int row, int column) const;
};

class CSqlite3DB {
public:
    static CSqlite3DB* sharedSqlite3DB();
    static void StaticDestroy();

    // Settings, taken at start-up and before the first query. The path defaults to the
    // resource "ChoiceQuestion.db" found through the engine's search paths; the pass phrase
    // to ReadPassPhraseSetting(). A phrase that is not 32 lower-case hex characters is refused.
    void SetDatabasePath(const std::string& path);
    bool SetPassPhrase(const std::string& phrase);
    // Without a path setting the platform's own place is used when the file is there: type 1
    // "ChoiceQuestion.db" relative to the working folder, type 2 "<root>/Res/assets/..." under the
    // writable root; otherwise (and for type 3) the resource found through the search paths.
    void SetPlatform(int platformType, const std::string& rootWritePath);

    // Opens read-only (never creates a file) and keys the connection; a missing file, a failed
    // open or a wrong pass phrase leave it closed. True when open afterwards.
    bool OpenDB();
    void CloseDB();
    bool IsOpen() const { return m_iOpen != 0; }

    // Runs one fixed SQL statement (no text made from outside values) into the result table.
    bool Query(const char* sql);
    // Every row of the table of a question type; false for a type outside 1..6.
    bool QueryQuestionTable(int type);
    // Row `row` (1-based, in table order) of a question type's table; the row number is bound,
    // never formatted. False for a bad type or a row below 1; an empty result when the table
    // has fewer rows.
    bool QueryQuestionRow(int type, int row);

    SQueryResult getQuery() const;
    int GetLastResult() const { return m_iLastResult; }

private:
    CSqlite3DB() = default;
    ~CSqlite3DB();
    CSqlite3DB(const CSqlite3DB&) = delete;
    CSqlite3DB& operator=(const CSqlite3DB&) = delete;

    std::string ResolvePath() const;
    bool EnsureOpen();
    // Runs a prepared statement into the result table and finalizes it.
    bool RunStatement(sqlite3_stmt* stmt, const char* sqlForLog);
    void FreeResult();

    int m_iOpen = 0;
    sqlite3* m_pDB = nullptr;
    int m_iLastResult = 0;
    int m_iRows = 0;
    int m_iColumns = 0;
    std::vector<std::string> m_cells;        // storage of the result table
    std::vector<const char*> m_table;        // header + cells, null for SQL NULL
    std::string m_errorText;
    std::string m_path;
    int m_iPlatformType = 0;
    std::string m_rootWritePath;
    std::string m_passPhrase;
};

}  // namespace DB
}  // namespace Dunmarrow
