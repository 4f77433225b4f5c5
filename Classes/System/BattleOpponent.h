#pragma once
// What the front and the battle data read of the arena opponent: the chosen opponent's level,
// gender and role id and its heroes. The arena data (CCompetitionRankData) is behind it.
#include <cstdint>
#include <vector>

namespace Dunmarrow {
namespace Data {
class CHero;
}
namespace Battle {

struct SOpponent {
    int level = 0;
    int gender = 0;
    uint64_t roleId = 0;
    // The opponent's main list (at most 11) and its bench.
    void heroes(std::vector<Data::CHero*>& out) const;
    void benchHeroes(std::vector<Data::CHero*>& out) const;
};

// The chosen opponent, read from the arena data at the time of the call.
const SOpponent& BattleOpponent();

}  // namespace Battle
}  // namespace Dunmarrow
