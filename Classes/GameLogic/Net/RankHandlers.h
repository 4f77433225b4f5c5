#pragma once
// Receive handlers of the rank type (13): rank lists in parts into the rank-list data, the
// arena's top list and opponents into the arena data, and the event rank screen they open.
#include <cstdint>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

// Set by the first part of an arena list, cleared by its last (and by the per-login reset):
// clear means the next part starts a new list.
extern uint8_t g_bFirstRecvArenaTop;
extern uint8_t g_bFirstRecvArenaChallege;

// The common handler of rank ids 1, 5, 6, 7 and 8.
void Recv_NET_SET_RANK_INFO(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_WIZARD(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_KILL_BOSS_HURT(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_ADVENTURE(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_TASK(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_BATTLEVALUE(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_ARENA_TOP(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_ARENA_CHALLEGE(Net::_SNetPacket* packet);
// (13,0) and (13,2): no effect.
void Recv_NET_GS_RANK_NONE(Net::_SNetPacket* packet);
void Recv_NET_GS_RANK_PK(Net::_SNetPacket* packet);

// Opens the event rank screen for kind (0 wizard race, 1 world boss, 2 adventure) unless one
// exists; without a registered screen it logs that the screen is not available.
void openEventWizardRankLayer(int kind);

}  // namespace GameNet
}  // namespace Dunmarrow
