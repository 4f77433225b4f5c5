#include "UI/Guild/GuildRequests.h"

#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"

namespace Dunmarrow {
namespace GuildCommon {

bool CheckConnected() {
    if (Engine::isGameConnected()) return true;
    GameNet::g_iGameNetStatus = 3;
    EventSystem::Net::generateDisconnectMsg();
    return false;
}

}  // namespace GuildCommon
}  // namespace Dunmarrow
