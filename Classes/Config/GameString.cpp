/*
 * Loads numbered game strings and error texts from two property lists and hands out plain C
 * pointers to them. Each loader builds a complete new table and appends it to a list, and the
 * lookups read only the last table. Both lists start with a table that holds no texts, so lookups
 * work before anything is loaded: GameString then gives an empty text and ErrorTips null.
 */
#include "Config/GameString.h"

#include <cerrno>
#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Config/ErrorNames.h"
#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "engine/plist.h"

namespace Dunmarrow {
namespace Game {

namespace {

using StringTable = std::vector<std::string>;
using ErrorTable = std::vector<std::unique_ptr<std::string>>;

// Every table loaded stays until the process ends (a reload only adds one), so the pointers
// handed out stay valid; the newest is the one in use.
std::list<StringTable>& gameStringTables() {
    static std::list<StringTable> tables(1, StringTable(1));
    return tables;
}
const StringTable& gameStrings() { return gameStringTables().back(); }

std::list<ErrorTable>& errorTables() {
    // Built inside a lambda because the table holds unique_ptr and cannot be copied into the list.
    static std::list<ErrorTable> tables = [] {
        std::list<ErrorTable> l;
        l.emplace_back(kErrorCodeCount);
        return l;
    }();
    return tables;
}
const ErrorTable& errorTexts() { return errorTables().back(); }

// "Number" as a decimal count; false for a text that is not a sane count.
bool parseCount(const std::string& text, unsigned& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise refuse a good number.
    // "120" passes; "12a", "-1" and "65536" do not.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < 0 || v > static_cast<long long>(kMaxGameStrings))
        return false;
    out = static_cast<unsigned>(v);
    return true;
}

}  // namespace

void initializeGameString() {
    const char* file = Config::g_ConfigFile[1];
    const auto dict = eng::Plist::dictionaryFromFile(file);
    unsigned count = 0;
    const auto number = dict.find("Number");
    if (number != dict.end() && !parseCount(number->second.asString(), count)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s: \"Number\" {%s} is not a usable count; no strings",
                        file, number->second.asString().c_str());
        count = 0;
    }
    // Number n sits in slot n and slot 0 is the fallback: with "Number" 3 there are four slots,
    // and GameString(7) returns slot 0, a copy of string 1.
    StringTable table(count + 1);
    for (unsigned i = 1; i <= count; ++i) {
        const auto it = dict.find(std::to_string(i));
        if (it != dict.end()) table[i] = it->second.asString();
    }
    if (count >= 1) table[0] = table[1];
    gameStringTables().push_back(std::move(table));
}

void initializeErrorString() {
    const auto dict = eng::Plist::dictionaryFromFile(Config::g_ConfigFile[2]);
    ErrorTable table(kErrorCodeCount);
    for (unsigned code = 0; code < kErrorCodeCount; ++code) {
        const auto it = dict.find(g_ErrorNames[code]);
        // An entry left null means no text, which ErrorTips keeps apart from a text that is
        // present but empty.
        if (it != dict.end() && it->second.isString())
            table[code] = std::make_unique<std::string>(it->second.asString());
    }
    errorTables().push_back(std::move(table));
}

const char* GameString(unsigned n) {
    const auto& table = gameStrings();
    return (n < table.size() ? table[n] : table[0]).c_str();
}

const char* ErrorTips(unsigned code) {
    if (code >= kErrorCodeCount) return nullptr;
    const auto& entry = errorTexts()[code];
    return entry ? entry->c_str() : nullptr;
}

// A table has at least slot 0, so the subtraction cannot wrap.
unsigned GameStringCount() { return static_cast<unsigned>(gameStrings().size() - 1); }

}  // namespace Game
}  // namespace Dunmarrow
