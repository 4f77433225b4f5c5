#pragma once
// The equipment bag joins the game: interface 19 and the unlock notice's door to its pointing
// finger (RegisterEquipBagScreens, called by the application delegate before the first frame).
namespace Dunmarrow {

void RegisterEquipBagScreens();

}  // namespace Dunmarrow
