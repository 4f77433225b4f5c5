/*
 * Supplies the arena opponent from CCompetitionRankData. BattleOpponent() refills one shared
 * object on each call, so a reference kept from earlier changes with the next call, while the hero
 * lists are fetched only when asked for.
 */
#include "System/BattleOpponent.h"

#include "UI/Activity/CompetitionRankData.h"

namespace Dunmarrow {
namespace Battle {

void SOpponent::heroes(std::vector<Data::CHero*>& out) const {
    CCompetitionRankData::ShareData()->getCompetitionHeroVector(out);
}

void SOpponent::benchHeroes(std::vector<Data::CHero*>& out) const {
    CCompetitionRankData::ShareData()->getCompetitionBenchHeroVector(out);
}

const SOpponent& BattleOpponent() {
    static SOpponent opponent;
    const CCompetitionRankData& arena = *CCompetitionRankData::ShareData();
    opponent.level = arena.getCompetitionLevel();
    opponent.gender = arena.getCompetitionSex();
    opponent.roleId = arena.getCompetitionRoleId();
    return opponent;
}

}  // namespace Battle
}  // namespace Dunmarrow
