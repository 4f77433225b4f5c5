// Static table files (.dat) through each table class's row reader.
//
// Input: table number of the load list (first byte, modulo 72) | the file's bytes. Number 15
// is the sensitive-word text file, read from a file as the load does.
#include <cstdint>
#include <string>
#include <vector>

#include "Core/CharBuffer.h"
#include "Data/doc/GameDataManager.h"
#include "fuzz_support.h"

using namespace Dunmarrow;

namespace {

// The manager holds the tables that readers local to the load write into.
CGameDataManager& manager() {
    static CGameDataManager* m = new CGameDataManager();  // lives for the process
    return *m;
}

template <typename Table>
void load(Table& table, const std::vector<uint8_t>& bytes) {
    table.LoadContentFromMemory(bytes.data(), bytes.size(), "fuzz.dat");
    const int state = table.GetLoadState();
    if (state < CProperty::kLoadFileRead || state > CProperty::kLoadReaderFailed) __builtin_trap();
}

void loadText(const std::vector<uint8_t>& bytes) {
    const std::string path = fuzz::scratchPath("data/SensitiveWord.txt");
    if (!fuzz::writeFile(path, bytes.data(), bytes.size())) return;
    GetRidOfSensenitiveWord words;
    words.InitSensitiveData(path.c_str());
    for (const std::string& w : words) {
        if (w.empty()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        fuzz::searchScratchOnly();
        manager();
        return true;
    }();
    (void)ready;
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    // A copy of exactly the file's bytes, so reading past them is seen.
    const std::vector<uint8_t> bytes(in.data, in.data + in.size);
    switch (in.selector % 72) {
#define DM_DATA_TABLE(n, file, Class, member) \
    case n: {                                 \
        Class table;                          \
        load(table, bytes);                   \
        break;                                \
    }
#define DM_DATA_TEMP(n, file, Class, args) \
    case n: {                              \
        Class table{manager().args};       \
        load(table, bytes);                \
        break;                             \
    }
#define DM_DATA_SHARED(n, file, expression) \
    case n:                                 \
        load(expression, bytes);            \
        break;
#define DM_DATA_TEXT(n, file, member) \
    case n:                           \
        loadText(bytes);              \
        break;
#define DM_DATA_TO_COME(n, file, Class)
#include "Data/doc/GameDataLoadList.h"
        default:
            break;
    }
    // Table strings live in the arena until the run ends; a fuzzing run has many such ends.
    g_CharBufer.clearBuffer();
    return 0;
}
