#pragma once
// The main thread's network front: lends request packets, queues them, and once per frame
// hands received messages to their handlers. Also the lifetime of the transport unit and of
// the network thread.
#include <atomic>
#include <cstdint>
#include <functional>

#include "GameLogic/Net/GameNetDefine.h"
#include "NetWork/NetTcp.h"

namespace Dunmarrow {
namespace GameNet {

class CGameNetManager {
public:
    static constexpr int MaxMsgsPerTick = 11;

    void Initialize();
    void SetTcpUnit(Net::NetTcpUnit* unit) { m_tcpUnit = unit; }
    Net::NetTcpUnit* GetTcpUnit() const { return m_tcpUnit; }
    // Stores the per-type dispatcher of a message type 0..17.
    void RegisterNetMsgProc(int type, NetMsgHandler dispatcher);

    // A send packet for message (type, id) with a zero-filled payload of length bytes, or null
    // when the send pool has no room (the request is then dropped by its sender).
    Net::_SNetPacket* GetNewSendMsg(uint8_t type, uint8_t id, int length);
    // Queues the packet; without a key on the connection it is released at once, the
    // game-connection status becomes 3 and the disconnect hook runs.
    void SendOneMsg(Net::_SNetPacket* packet);
    bool IsConnect() const;
    // Up to 11 received messages, each resetting the heartbeat timer; then the heartbeat check.
    void TickNetwork(float dt);
    void ProcessMsg(Net::_SNetPacket* packet);

private:
    NetMsgHandler m_handlers[NMT_Max] = {};
    Net::NetTcpUnit* m_tcpUnit = nullptr;
};

extern CGameNetManager* g_GameNetManager;

// 1 login-server login sent, 2 game-server login sent, 3 a request found no key. Written by
// the network thread's callbacks and by the main thread.
extern std::atomic<int> g_iGameNetStatus;

// Where a refused request raises the disconnect event; the event queue wires it.
void setDisconnectHook(std::function<void()> hook);
// Heartbeat: the timer restarts with every received message; the check itself (when to send
// the empty heartbeat) is installed by the login road.
extern float g_fHeartbeatTick;
void resetHeartBeat();
void updateHeartBeat(float dt);
void setHeartBeatCheck(std::function<void(float dt)> check);

// Creates the transport unit and the manager and starts the detached network thread.
int initializeGameNetwork();
// Stops the network thread, waits until it has left its loop, then destroys the unit.
void uninitializeGameNetwork();
// The unit's CheckNetStatus, or 1 when no unit exists.
int checkGameNetworkStatus();
// The one transport unit, or null before start-up and after exit.
Net::NetTcpUnit* getTcpUnit();
void gameNetworkThread(Net::NetTcpUnit* unit);
// The frame loop's network step: TickNetwork of the manager when there is one.
void tickGameNetwork(float dt);

}  // namespace GameNet
}  // namespace Dunmarrow
