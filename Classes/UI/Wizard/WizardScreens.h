#pragma once
// Registers the wizard race: the race data behind its seam and its way to the entrant pop-up,
// the race page (interface 27) and the result board (interface 15).
namespace Dunmarrow {
void RegisterWizardScreens();
}  // namespace Dunmarrow
