#pragma once
namespace Dunmarrow {

// The side bar's seven-day door and the frame loop's carnival tick (step 10). The UI data
// itself is made by the first frame (RegisterLimitActivityScreens installs that hook for both).
void RegisterSevenDayScreens();

}  // namespace Dunmarrow
