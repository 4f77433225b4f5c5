#pragma once
namespace Dunmarrow {

// Makes the event rank list the factory behind openEventWizardRankLayer and registers the wizard
// rank rewards with the pop-up registration point (application delegate, before the first frame).
void RegisterEventRankScreens();

}  // namespace Dunmarrow
