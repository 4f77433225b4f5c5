// The localized string tables, property lists read from the localization folder: the game
// strings (even selector) and the error texts (odd selector), then every lookup.
#include <cstdint>
#include <cstring>
#include <string>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "fuzz_support.h"

using namespace Dunmarrow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::quietOutput();
        fuzz::searchScratchOnly();
        return true;
    }();
    (void)ready;
    fuzz::Selected in;
    if (!fuzz::select(data, size, in)) return 0;
    const bool errors = in.selector % 2 == 1;
    const std::string path = fuzz::scratchPath(Config::g_ConfigFile[errors ? 2 : 1]);
    if (!fuzz::writeFile(path, in.data, in.size)) return 0;
    size_t total = 0;
    if (errors) {
        Game::initializeErrorString();
        for (unsigned code = 0; code <= 140; ++code)
            if (const char* text = Game::ErrorTips(code)) total += std::strlen(text);
    } else {
        Game::initializeGameString();
        const unsigned count = Game::GameStringCount();
        if (count > Game::kMaxGameStrings) __builtin_trap();
        for (unsigned n = 0; n <= count + 1 && n < 4096; ++n) total += std::strlen(Game::GameString(n));
        total += std::strlen(Game::GameString(0xFFFFFFFFu));
    }
    volatile size_t sink = total;  // the lengths are the point: every text is read to its end
    (void)sink;
    return 0;
}
