/*
 * Reads the engine's connection flag; when it is down, stores status 3 before raising the
 * disconnect message, then returns false.
 */
#include "UI/Common/ConnectionCheck.h"

#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"

namespace Dunmarrow {
namespace UiCommon {

bool TestGameConnection() {
    if (Engine::isGameConnected()) return true;
    GameNet::g_iGameNetStatus = 3;
    EventSystem::Net::generateDisconnectMsg();
    return false;
}

}  // namespace UiCommon
}  // namespace Dunmarrow
