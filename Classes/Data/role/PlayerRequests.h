#pragma once
// Requests that the player model sends itself, and their payloads.
#include <cstdint>
#include <functional>
#include <vector>

namespace Dunmarrow {
namespace Data {
class CHero;

// (4,4) deck place: 8-bit position, then the hero's 64-bit unique id.
std::vector<uint8_t> BuildDeckPlacePayload(uint8_t position, uint64_t heroUniqueId);
// (2,10) battle values: each hero's battle strength as a signed 32-bit value, in order; the
// length carries the count.
std::vector<uint8_t> BuildHeroBattleValPayload(const std::vector<CHero*>& heroes);
// (4,11) fate report: 8-bit n, 8-bit formed, 16-bit fate id, then the n unique ids.
std::vector<uint8_t> BuildFateReportPayload(const std::vector<CHero*>& heroes, int fateId, bool formed);

// Lends a packet from the network manager, writes the payload and queues it. False when no
// manager exists or no packet could be lent (the request is then dropped).
bool SendPlayerRequest(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload);

// Where requests go instead of the network manager while set (tests record them); null restores
// the manager.
using PlayerRequestSink = std::function<void(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload)>;
void SetPlayerRequestSink(PlayerRequestSink sink);
}  // namespace Data

namespace Game {
// Reports the deck's battle values while in the game world; with `wait`, sleeps one second so
// that the network thread sends it before the app goes to the background or exits.
void SendHeroBattleValToServer(bool wait);
}  // namespace Game
}  // namespace Dunmarrow
