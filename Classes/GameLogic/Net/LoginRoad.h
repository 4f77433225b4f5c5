#pragma once
// The login road: login server, server list, game server, role creation, role record and the
// player's data, up to the task info that enters the game; the reconnect to the game server
// last chosen; the network front's error callback and the heartbeat.
//
// The read-key and error callbacks run on the network thread: they only lend a packet from the
// transport unit and queue it with the unit's push (never SendOneMsg, whose no-key branch runs
// a main-thread hook), reset the unit and write atomic words. Everything they send is built on
// the main thread at connect time and handed to them as bytes.
#include <cstdint>
#include <string>

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

constexpr float kHeartbeatSeconds = 15.0f;
constexpr int kLoginReplyHeaderSize = 86;

void connectLoginServer();
void connectGameServer(int index);
void reconnectGameServer();
// (2,4) from Data::g_szCreateName and Data::g_PlayerGender.
void createRole();
// (17,1) with the device text.
void sendPhoneInfo(const char* text);
void resetGameNet();
// The heartbeat check that the network front runs once per frame (setHeartBeatCheck).
void updateHeartBeatCheck(float dt);

// Network-thread callbacks, installed by the connects.
void handleLoginNetworkCallback(int kind, int code, const char* text);
void handleGameNetworkCallback(int kind, int code, const char* text);
void handleLoginNetworkErrorCallback(int code, const char* text);
void handleGameNetworkErrorCallback(int code, const char* text);
void handleErrorCallback(int server, int code, const char* text);

// Receive handlers (GameNetHandlerList.cpp registers them).
void Recv_NLL_Login_Merge(Net::_SNetPacket* packet);
void Recv_NGL_ERROR(Net::_SNetPacket* packet);
void Recv_NGL_Register(Net::_SNetPacket* packet);
void Recv_NGL_RoleInfo(Net::_SNetPacket* packet);
void Recv_NGL_ItemInfo(Net::_SNetPacket* packet);
void Recv_NGL_TaskInfo(Net::_SNetPacket* packet);
void Recv_NGL_Login_ReConnect(Net::_SNetPacket* packet);
// The login messages the client takes without acting on them.
void Recv_NLL_Nothing(Net::_SNetPacket* packet);
void Recv_NGL_Nothing(Net::_SNetPacket* packet);

// Matches every piece of equipment in the bag to the hero wearing it.
void DealwithEquipToOwner();

// The start-up routine's part of the road: the channel-login hook, the disconnect box's retry,
// the in-game phase, the heartbeat check, the per-login resets and the road's host commands.
void installLoginRoad();

}  // namespace GameNet
}  // namespace Dunmarrow
