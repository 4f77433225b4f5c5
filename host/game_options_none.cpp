// Without the game's library the host runs an empty scene: there is no random source to seed and
// no battle to trace.
#include "game_options.h"

#include <cstdio>

namespace host {

bool applyGameOptions(const Options& options, std::string*) {
    if (options.hasSeed || !options.battleTrace.empty() || options.hasClock)
        std::fprintf(stderr, "dunmarrow-host: no game in this build: --seed, --battle-trace and --clock do nothing\n");
    return true;
}

void finishGameOptions() {}

}  // namespace host
