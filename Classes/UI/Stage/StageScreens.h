#pragma once
namespace Dunmarrow {
// Registers the chapter maps (interfaces 4 and 35) with the root scene (start-up, before the
// first frame).
void RegisterStageScreens();
}  // namespace Dunmarrow
