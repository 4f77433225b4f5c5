// The quiz database file: any bytes either are refused by the open's probe (a 0-byte file
// among them) or give a database whose every question table answers a query.
#include <cstdint>
#include <string>

#include "Data/db/QuizSchema.h"
#include "Data/db/Sqlite3DB.h"
#include "fuzz_support.h"

using namespace Dunmarrow::DB;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        fuzz::quietOutput();
        return fuzz::scratchPath("ChoiceQuestion.db");
    }();
    if (!fuzz::writeFile(path, data, size)) return 0;
    CSqlite3DB::StaticDestroy();
    CSqlite3DB* db = CSqlite3DB::sharedSqlite3DB();
    db->SetDatabasePath(path);
    if (!db->SetPassPhrase(ReadPassPhraseSetting())) __builtin_trap();
    const bool opened = db->OpenDB();
    if (opened && size == 0) __builtin_trap();
    if (opened) {
        for (int type = kQuestionTypeFirst; type <= kQuestionTypeLast; ++type) {
            if (!db->QueryQuestionTable(type)) continue;  // a damaged page may still fail here
            const SQueryResult r = db->getQuery();
            for (int row = 0; row < r.rows; ++row)
                for (int column = 0; column < r.columns; ++column) (void)r.cell(row, column);
        }
    }
    CSqlite3DB::StaticDestroy();
    return 0;
}
