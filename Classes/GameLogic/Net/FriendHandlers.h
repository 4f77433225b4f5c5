#pragma once
// Receive handlers of the friend type (9): the friend list, applications, search results,
// accepting and refusing, stamina gifts and deletions, over the player's Data::CFriend objects.
namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

void Recv_NET_GS_FRIEND_ADD(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_SEARCH(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_SEARCH_RANDOM(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_LIST(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_APPLY(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_HANDLE(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_ENCOURAGE(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_DELETE(Net::_SNetPacket* packet);
void Recv_NET_GS_FRIEND_RECIVEPHYSICAL(Net::_SNetPacket* packet);

}  // namespace GameNet
}  // namespace Dunmarrow
