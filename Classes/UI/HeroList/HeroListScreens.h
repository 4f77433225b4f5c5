#pragma once
// The hero bag (interface 11) and the hero picker (the pop-up kHeroSelectListPopup, an int mode)
// join the game here (RegisterHeroListScreens, called by the application delegate before the
// first frame).
namespace Dunmarrow {

void RegisterHeroListScreens();

}  // namespace Dunmarrow
