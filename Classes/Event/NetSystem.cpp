/*
 * Passes network messages to a handler table by operation, ignoring them until
 * initializeNetMsgFunction has filled it.
 */
#include "Event/NetSystem.h"

#include "Engine/GameEngine.h"
#include "UI/Tips/NetDisconnectTipsLayer.h"

namespace Dunmarrow {
namespace NetSystem {

namespace {
constexpr int kOpCount = EventSystem::Net::NMO_Disconnect + 1;
EventSystem::EventMsgHandler g_handlers[kOpCount] = {};
}  // namespace

void initializeNetMsgFunction() { g_handlers[EventSystem::Net::NMO_Disconnect] = &Net_Disconnect; }

void handleNetMsg(EventSystem::strEventMsg* msg) {
    const int op = msg->getMsgOp();
    if (op > 0 && op < kOpCount && g_handlers[op]) g_handlers[op](msg);
}

void Net_Disconnect(EventSystem::strEventMsg*) {
    // The phase is tested on handling, not on queueing, so leaving the game in between means no
    // box.
    if (Engine::isInGamePhase()) AddNetDisconnectTipsLayer(nullptr);
}

}  // namespace NetSystem
}  // namespace Dunmarrow
