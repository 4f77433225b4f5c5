/*
 * Hands the run's seed, clock start and trace path to the game's own hooks before launch, and
 * afterwards stops the trace and removes the clock. Only the trace can fail, so its result is the
 * function's result.
 */
#include "game_options.h"

#include <cstdio>
#include <ctime>

#include "Core/Random.h"
#include "Engine/ShellClock.h"
#include "engine/director.h"
#include "host_trace.h"

namespace host {

bool applyGameOptions(const Options& options, std::string* error) {
    if (options.hasSeed) Dunmarrow::Random::SetStartupSeedOverride(static_cast<long>(options.seed));
    if (options.hasClock) {
        const double start = options.clockStart;
        // The start is captured by value because the clock function outlives this call. A start of
        // 1000 with 2.5 s of director time reads 1002.5.
        Dunmarrow::Engine::setWallClock([start] { return start + eng::Director::getInstance()->getTotalTime(); });
        // Read back through the game's own clock, so the line shows what the game will see.
        const std::time_t now = static_cast<std::time_t>(Dunmarrow::Engine::wallClockSeconds());
        std::tm local{};
        char text[32] = "?";
        if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        std::fprintf(stderr, "dunmarrow-host: the game's clock starts at %s local time\n", text);
    }
    if (!options.battleTrace.empty()) return battlerun::hostBattleTrace().start(options.battleTrace, error);
    return true;
}

void finishGameOptions() {
    battlerun::hostBattleTrace().stop();
    Dunmarrow::Engine::setWallClock(nullptr);
}

}  // namespace host
