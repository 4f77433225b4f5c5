#pragma once

namespace Dunmarrow {

// Registers interfaces 26, 28 and 29, the hub's doors and the stage list's refresh for the
// buy-more-tries pop-up (start-up, before the first frame).
void RegisterEventCopyScreens();

}  // namespace Dunmarrow
