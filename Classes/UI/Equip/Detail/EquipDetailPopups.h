#pragma once
// The equipment detail library's registration: the detail pop-up under its name of
// UI/Seams/HeroOpeners.h (called by the application delegate before the first frame).
namespace Dunmarrow {

void RegisterEquipDetailPopups();

}  // namespace Dunmarrow
