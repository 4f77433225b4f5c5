#pragma once
// Routine messages (event type 1): the start-up states, one handler per operation 1..4.
#include "Event/EventMsg.h"

namespace Dunmarrow {
namespace RoutineSystem {

void initializeGameMsgFunction();
// Calls the handler of the message's operation; operations without one are ignored.
void handleGameMsg(EventSystem::strEventMsg* msg);

void Game_ShowLogo(EventSystem::strEventMsg* msg);
void Game_Patching(EventSystem::strEventMsg* msg);
void Game_Initialize(EventSystem::strEventMsg* msg);
void Game_Login(EventSystem::strEventMsg* msg);

}  // namespace RoutineSystem
}  // namespace Dunmarrow
