#pragma once
// The crazy adventure joins the game here (RegisterAdventureScreens, called by the application
// delegate before the first frame): interface 34 and the win screen's hook that moves the run to
// its next task.
namespace Dunmarrow {

void RegisterAdventureScreens();

}  // namespace Dunmarrow
