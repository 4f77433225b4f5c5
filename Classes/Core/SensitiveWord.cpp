#include "Core/SensitiveWord.h"

#include <memory>

#include "Core/Logger.h"
#include "Core/TextFile.h"
#include "Core/TextUtil.h"

namespace Dunmarrow {

bool GetRidOfSensenitiveWord::InitSensitiveData(const char* path) {
    const char* shown = path ? path : "";
    std::vector<char*> lines;
    char* raw = nullptr;
    const int count = LoadFileToLinesAndriod(lines, shown, raw);
    std::unique_ptr<char[]> data(raw);  // freed on every way out
    if (count == 0) {
        Logger::LogInfo("[TOLVE]: ERROR: InitSensitiveData(%s) failed! DataNum=0", shown);
        return false;
    }

    bool ok = true;
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> pieces;
        if (ParseSToStringsAndriod(lines[static_cast<size_t>(i)], ",", pieces) == 0) {
            // The empty line after the final CR LF is how a well-formed file ends.
            if (i == count - 1 && i > 0) break;
            // An empty line elsewhere is reported, and the words after it still count.
            Logger::LogInfo("[TOLVE]: ERROR: InitSensitiveData(%s) failed! Line=(%d)", shown, i);
            ok = false;
            continue;
        }
        for (auto& word : pieces) {
            if (!word.empty()) words_.push_back(std::move(word));
        }
    }
    if (ok) Logger::LogInfo("[TOLVE]: TIPS: LoadFromFile(%s) successful!", shown);
    return ok;
}

}  // namespace Dunmarrow
