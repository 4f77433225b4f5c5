#pragma once
// The display names of the battle properties 0..9, then "none" and an empty name: the
// equipment tooltips and the lineup's property texts look names up here by property number.
namespace Dunmarrow {

constexpr int kBattlePropNameCount = 12;
constexpr int kBattlePropNameSize = 256;
extern const char g_sZBattlePropChar[kBattlePropNameCount][kBattlePropNameSize];

// The name of a property number; the empty name for a number outside the table (a bad row).
const char* BattlePropName(int property);

}  // namespace Dunmarrow
