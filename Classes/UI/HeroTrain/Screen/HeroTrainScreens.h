#pragma once
// The training screen joins the game here: interface 10, the opener door kHeroTrainPopup
// (SHeroTrainJump, UI/Seams/HeroOpeners.h) and the level-up page under tab 0
// (RegisterHeroTrainScreen, called by the application delegate before the first frame).
namespace Dunmarrow {

void RegisterHeroTrainScreen();
// Tab 0 alone (RegisterHeroTrainScreen calls it).
void RegisterEnhancePage();

}  // namespace Dunmarrow
