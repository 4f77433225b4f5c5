// dunmarrow-host: runs the game on the desktop as the phone would.
#include <cstdio>
#include <string>
#include <vector>

#include "game_options.h"
#include "host.h"
#include "options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const host::ParseResult parsed = host::parseOptions(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "dunmarrow-host: %s\n(try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(host::usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!host::applyGameOptions(parsed.options, &error)) {
        std::fprintf(stderr, "dunmarrow-host: %s\n", error.c_str());
        return 2;
    }
    // Constructed only after applyGameOptions has succeeded, so a refused option ends the process
    // with code 2 before any Host exists.
    host::Host h(parsed.options);
    // The code is held in a variable so that finishGameOptions runs after the session and before
    // the process returns it.
    const int code = h.run();
    host::finishGameOptions();
    return code;
}
