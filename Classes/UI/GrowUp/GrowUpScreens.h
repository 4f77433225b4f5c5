#pragma once
// The growth-fund pop-up joins the game here: its factory under the side bar's door name (the
// argument: the CGameBaseLayer* beneath it, or none; application delegate, before the first frame).
namespace Dunmarrow {

void RegisterGrowUpScreens();

}  // namespace Dunmarrow
