#pragma once
// The summon screen (interface 20) joins the game here (RegisterSummonScreen, called by the
// application delegate before the first frame).
namespace Dunmarrow {

void RegisterSummonScreen();

}  // namespace Dunmarrow
