#include "game_options.h"

#include "Core/Random.h"
#include "host_trace.h"

namespace host {

bool applyGameOptions(const Options& options, std::string* error) {
    if (options.hasSeed) Dunmarrow::Random::SetStartupSeedOverride(static_cast<long>(options.seed));
    if (!options.battleTrace.empty()) return battlerun::hostBattleTrace().start(options.battleTrace, error);
    return true;
}

void finishGameOptions() { battlerun::hostBattleTrace().stop(); }

}  // namespace host
