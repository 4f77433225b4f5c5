#pragma once
namespace Dunmarrow {
// Registers interfaces 39 to 41, the finish reply's reward box and the hero picker's door to
// the exploration screen (application delegate).
void RegisterTreasureScreens();
}  // namespace Dunmarrow
