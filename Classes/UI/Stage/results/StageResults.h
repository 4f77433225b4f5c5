#pragma once
// Registers the stage result screens with the pop-up registration point (start-up, before the
// first frame): the battle end screens and the sweep results that the battle replies open, and
// the boxes the chapter maps and the mission list open by name:
//   "CBattleReminder"       std::tuple<int kind, CGameBaseLayer* opener, int id>
//   "CSaoDangLayer"         int mission id
//   "CBattleLvRewardLayer"  int kind (1 ordinary, 2 elite, 3 view-only)
#include <tuple>

namespace Dunmarrow {

class CGameBaseLayer;

inline constexpr const char kBattleReminderPopup[] = "CBattleReminder";
inline constexpr const char kSaoDangPopup[] = "CSaoDangLayer";
inline constexpr const char kBattleLvRewardPopup[] = "CBattleLvRewardLayer";
using BattleReminderArgs = std::tuple<int, CGameBaseLayer*, int>;

void RegisterStageResults();

}  // namespace Dunmarrow
