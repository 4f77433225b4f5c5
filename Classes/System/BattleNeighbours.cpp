// The battle's requests and entries that read or write the activity data of the arena, the
// wizard race, the world boss and the rank lists.
#include "Core/Logger.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/BattleShell.h"
#include "System/WarFront.h"

namespace Dunmarrow {
namespace Battle {

void KillBossLost() {}

void CBattleLayerData::sendPVPMsg() {}

void CBattleLayerData::sendPveWizardMsg() {}

void sendEnterPvPLayerMsg() {}
void EnterCrazyAdventureLayer() {}
void sendEnterKillBossShowLayerMsg() {}
void sendEnterTreasureLayerMsg() {}

}  // namespace Battle
}  // namespace Dunmarrow
