#include "System/BattleOpponent.h"

namespace Dunmarrow {
namespace Battle {

// The arena data lands with the neighbour data; until then there is no opponent.
void SOpponent::heroes(std::vector<Data::CHero*>& out) const { out.clear(); }
void SOpponent::benchHeroes(std::vector<Data::CHero*>& out) const { out.clear(); }

const SOpponent& BattleOpponent() {
    static SOpponent opponent;
    return opponent;
}

}  // namespace Battle
}  // namespace Dunmarrow
