#pragma once
namespace Dunmarrow {

// The side bar's limited-activity door, the frame loop's limited-activity tick (last of step 8)
// and the first frame's hook that makes both activity UI data objects before the resource
// thread starts.
void RegisterLimitActivityScreens();

}  // namespace Dunmarrow
