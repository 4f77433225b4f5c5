#include "game_options.h"

#include "Core/Random.h"
#include "Engine/ShellClock.h"
#include "engine/director.h"
#include "host_trace.h"

namespace host {

bool applyGameOptions(const Options& options, std::string* error) {
    if (options.hasSeed) Dunmarrow::Random::SetStartupSeedOverride(static_cast<long>(options.seed));
    if (options.hasClock) {
        const double start = options.clockStart;
        Dunmarrow::Engine::setWallClock([start] { return start + eng::Director::getInstance()->getTotalTime(); });
    }
    if (!options.battleTrace.empty()) return battlerun::hostBattleTrace().start(options.battleTrace, error);
    return true;
}

void finishGameOptions() {
    battlerun::hostBattleTrace().stop();
    Dunmarrow::Engine::setWallClock(nullptr);
}

}  // namespace host
