#pragma once
// Requests that the player model sends itself. Their payloads are the catalogue's builders
// (GameLogic/NetMsg/NetRequests.h); this file only turns model objects into their fields.
#include <cstdint>
#include <vector>

#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"

namespace Dunmarrow {
namespace Data {
class CHero;

// Each hero's battle strength truncated toward zero to a signed 32-bit value, in order (null
// entries skipped).
std::vector<int32_t> HeroBattleValues(const std::vector<CHero*>& heroes);
// The heroes' unique ids in order, 0 for a null entry.
std::vector<uint64_t> HeroUniqueIds(const std::vector<CHero*>& heroes);

// What the friend-search box sends for a typed text, gated by the player's GM flag.
GameNet::SNetRequest BuildFriendSearchRequest(const char* text);

// Where requests go instead of the network manager while set (tests record them); null
// restores the manager.
using PlayerRequestSink = GameNet::NetRequestSink;
inline void SetPlayerRequestSink(PlayerRequestSink sink) { GameNet::setNetRequestSink(std::move(sink)); }
}  // namespace Data

namespace Game {
// Reports the deck's battle values while in the game world; with `wait`, sleeps one second so
// that the network thread sends it before the app goes to the background or exits.
void SendHeroBattleValToServer(bool wait);
}  // namespace Game
}  // namespace Dunmarrow
