#pragma once
// The hero detail library's registrations: the detail pop-up, the skill tip, the skill-point
// purchase and the two source pop-ups under their names of UI/Seams/HeroOpeners.h (called by
// the application delegate before the first frame).
namespace Dunmarrow {

void RegisterHeroDetailPopups();

}  // namespace Dunmarrow
