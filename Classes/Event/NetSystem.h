#pragma once
// Network events (event type 2): operation 1, the disconnect report.
#include "Event/EventMsg.h"

namespace Dunmarrow {
namespace NetSystem {

void initializeNetMsgFunction();
void handleNetMsg(EventSystem::strEventMsg* msg);
// Opens the disconnect box (no text) while the player is in the game; otherwise nothing.
void Net_Disconnect(EventSystem::strEventMsg* msg);

}  // namespace NetSystem
}  // namespace Dunmarrow
