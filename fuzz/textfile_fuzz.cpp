// The text-file line loader and the sensitive-word list, on a file holding the input.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Core/SensitiveWord.h"
#include "Core/TextFile.h"
#include "fuzz_support.h"

using namespace Dunmarrow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        fuzz::quietOutput();
        fuzz::searchScratchOnly();
        return fuzz::scratchPath("data/SensitiveWord.txt");
    }();
    // The path is fixed once per process, so every run overwrites the same file and both loaders
    // below read the current input from it.
    if (!fuzz::writeFile(path, data, size)) return 0;

    std::vector<char*> lines;
    char* text = nullptr;
    const int count = LoadFileToLinesAndriod(lines, path.c_str(), text);
    if (count != static_cast<int>(lines.size())) __builtin_trap();
    size_t bytes = 0;
    for (char* line : lines) bytes += std::strlen(line);  // each line is a terminated text
    if (bytes > size) __builtin_trap();
    // The lines are read only while this buffer still exists, and the pointers in the vector are
    // not freed one by one; nothing may touch them after this point.
    delete[] text;

    GetRidOfSensenitiveWord words;
    words.InitSensitiveData(path.c_str());
    for (const std::string& w : words)
        if (w.empty() || w.size() > size) __builtin_trap();
    return 0;
}
