#pragma once
// The player-model side of a breakthrough, apart from the page so its order can be tested: the
// new form goes into the player before the old hero leaves, so a refused put (a duplicate id)
// leaves the old hero, its lineup entry and its equipment exactly as they were.
#include <cstdint>
#include <string>

namespace Dunmarrow {

struct SHeroBreakData;
namespace Data {
class CHero;
}

// Replaces `oldHero` (a hero of the player) by the row's next form under `newUniqueId`: the new
// hero keeps the old one's level, evolution, ShengGe level and progress and skill levels, takes
// its lineup position (entry and hero) and owns the pieces it wore. Null, with one log line and
// nothing changed, when the next form cannot be built or the player refuses it.
Data::CHero* ReplaceByNextForm(Data::CHero* oldHero, const SHeroBreakData& row, uint64_t newUniqueId);

// Lowers the player's souls of the hero's line by `souls`; a pile that drops below 1 goes.
void TakeBreakthroughSouls(int heroBaseId, int souls);

// The soul label and bar: "owned/needed" and owned x 100 / needed cut to 100 (a row needing no
// souls shows 100).
struct SSoulShow {
    std::string text;
    int percent = 0;
};
SSoulShow SoulShowOf(int owned, int needed);

}  // namespace Dunmarrow
