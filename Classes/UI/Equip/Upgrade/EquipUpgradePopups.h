#pragma once
// The enhance and refine pop-ups join the game under their names of UI/Seams/HeroOpeners.h,
// each taking an SEquipPieceOpen (called by the application delegate before the first frame).
namespace Dunmarrow {

void RegisterEquipUpgradePopups();

}  // namespace Dunmarrow
