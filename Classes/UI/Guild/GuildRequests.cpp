/*
 * Hands the connection test on to UiCommon and returns its answer, so the guild screens share one
 * entry point.
 */
#include "UI/Guild/GuildRequests.h"

#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/ConnectionCheck.h"

namespace Dunmarrow {
namespace GuildCommon {

bool CheckConnected() {
    return UiCommon::TestGameConnection();
}

}  // namespace GuildCommon
}  // namespace Dunmarrow
