#pragma once
namespace Dunmarrow {

// Registers the events hub (interface 14), its built-in page rows and the door the side bar
// and the unlock notice use to jump to a page (application delegate, before the first frame).
void RegisterEventScreens();

}  // namespace Dunmarrow
