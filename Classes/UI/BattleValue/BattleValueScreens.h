#pragma once
// The battle-value activity joins the game here (RegisterBattleValueScreens, called by the
// application delegate before the first frame): interface 50 and its countdown in the frame loop.
namespace Dunmarrow {

void RegisterBattleValueScreens();

}  // namespace Dunmarrow
