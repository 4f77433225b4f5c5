/*
 * Connects the frame loop to a transport unit whose Mainloop runs on a detached thread. Start-up
 * creates the unit and the manager, clears the handler table and then starts the thread, so
 * handlers have to be registered after initializeGameNetwork. Each frame pops received packets,
 * dispatches them by MsgType and gives them back to the unit, while outgoing packets are borrowed
 * with GetNewSendMsg and handed over with SendOneMsg. Shutdown stops the unit, waits for the
 * thread and detaches the manager before the unit is deleted.
 */
#include "GameLogic/Net/GameNetManager.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

#include "Core/Logger.h"

namespace Dunmarrow {
namespace GameNet {

CGameNetManager* g_GameNetManager = nullptr;
std::atomic<int> g_iGameNetStatus{0};
float g_fHeartbeatTick = 0.0f;

namespace {

std::function<void()> g_disconnectHook;
std::function<void(float)> g_heartbeatCheck;
Net::NetTcpUnit* g_tcpUnit = nullptr;

// Shared by the detached network thread and the exit routine, so that the thread can report
// that it has left its loop without touching the unit.
struct ThreadExit {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};
std::shared_ptr<ThreadExit> g_threadExit;

// Lives on the heap because the new thread may read it after initializeGameNetwork has returned.
struct ThreadStart {
    Net::NetTcpUnit* unit;
    std::shared_ptr<ThreadExit> exit;
};

void* networkThreadBody(void* arg) {
    // Takes over the record. Its shared_ptr keeps ThreadExit alive even if the exit routine has
    // timed out and dropped its own reference.
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(arg));
    gameNetworkThread(start->unit);
    std::lock_guard<std::mutex> guard(start->exit->mutex);
    start->exit->finished = true;
    start->exit->done.notify_all();
    return nullptr;
}

constexpr auto kThreadStopWait = std::chrono::seconds(10);

}  // namespace

// Forgets every registered dispatcher, so a restart of the network needs the registrations again.
void CGameNetManager::Initialize() { std::memset(m_handlers, 0, sizeof m_handlers); }

void CGameNetManager::RegisterNetMsgProc(int type, NetMsgHandler dispatcher) {
    if (type < 0 || type >= NMT_Max) {
        DM_ASSERT_INFO(false, "type < NMT_Max");
        return;
    }
    m_handlers[type] = dispatcher;
}

Net::_SNetPacket* CGameNetManager::GetNewSendMsg(uint8_t type, uint8_t id, int length) {
    if (!m_tcpUnit || length < 0) return nullptr;
    Net::_SNetPacket* packet = m_tcpUnit->NewSendPacket(length);
    if (!packet) return nullptr;
    packet->MsgType = type;
    packet->MsgId = id;
    // Every byte up to length goes on the wire, also those a sender leaves unwritten.
    std::memset(packet->Data(), 0, static_cast<size_t>(length));
    return packet;
}

void CGameNetManager::SendOneMsg(Net::_SNetPacket* packet) {
    if (!packet || !m_tcpUnit) return;
    // The packet is given up on both paths, released here or queued below, so the caller must not
    // touch it afterwards.
    if (m_tcpUnit->IsTcpDisable()) {
        m_tcpUnit->ReleaseSendPacket(packet);
        g_iGameNetStatus.store(3);
        if (g_disconnectHook) g_disconnectHook();
        return;
    }
    m_tcpUnit->PushSendPacket(packet);
}

bool CGameNetManager::IsConnect() const { return m_tcpUnit && m_tcpUnit->IsTcpEnable(); }

void CGameNetManager::TickNetwork(float dt) {
    if (m_tcpUnit) {
        // The cap bounds the work of one frame: 30 waiting packets take three frames, 11, 11 and
        // 8.
        for (int i = 0; i < MaxMsgsPerTick; ++i) {
            Net::_SNetPacket* packet = m_tcpUnit->PopRecvPacket();
            if (!packet) break;
            ProcessMsg(packet);
            // The packet returns to the unit once its handler is done, so a handler must copy what
            // it wants to keep.
            m_tcpUnit->ReleaseRecvPacket(packet);
            resetHeartBeat();
        }
    }
    updateHeartBeat(dt);
}

void CGameNetManager::ProcessMsg(Net::_SNetPacket* packet) {
    if (!packet || packet->MsgType >= NMT_Max) return;
    // A type without a dispatcher is dropped silently, yet TickNetwork still counts it as a sign
    // of life.
    if (NetMsgHandler dispatcher = m_handlers[packet->MsgType]) dispatcher(packet);
}

void setDisconnectHook(std::function<void()> hook) { g_disconnectHook = std::move(hook); }

void resetHeartBeat() { g_fHeartbeatTick = 0.0f; }

void updateHeartBeat(float dt) {
    if (g_heartbeatCheck) g_heartbeatCheck(dt);
}

void setHeartBeatCheck(std::function<void(float)> check) { g_heartbeatCheck = std::move(check); }

void gameNetworkThread(Net::NetTcpUnit* unit) {
    if (unit) unit->Mainloop();
}

int initializeGameNetwork() {
    if (g_tcpUnit) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Game Network already initialized");
        return 1;
    }
    g_tcpUnit = new Net::NetTcpUnit();
    if (!g_GameNetManager) g_GameNetManager = new CGameNetManager();
    g_GameNetManager->Initialize();
    g_GameNetManager->SetTcpUnit(g_tcpUnit);

    g_threadExit = std::make_shared<ThreadExit>();
    auto* start = new ThreadStart{g_tcpUnit, g_threadExit};
    pthread_t thread;
    const int created = ::pthread_create(&thread, nullptr, &networkThreadBody, start);
    int detached = -1;
    if (created == 0) {
        detached = ::pthread_detach(thread);
    } else {
        // The thread never ran, so nobody else frees the record. Without g_threadExit the exit
        // routine skips its wait.
        delete start;
        g_threadExit.reset();
    }
    LOG_TRACE_INFO(__FUNCTION__, __LINE__,
                   "initialize Game Network Successful! pthread_create[%d], pthread_detach[%d]", created,
                   detached);
    return 1;
}

void uninitializeGameNetwork() {
    if (!g_tcpUnit) return;
    g_tcpUnit->Stop();
    bool stopped = true;
    if (g_threadExit) {
        std::unique_lock<std::mutex> lock(g_threadExit->mutex);
        // The predicate covers a thread that finished before the wait began, as well as spurious
        // wake-ups.
        stopped = g_threadExit->done.wait_for(lock, kThreadStopWait, [] { return g_threadExit->finished; });
    }
    // The manager outlives the unit. With a null pointer its send and tick methods do nothing
    // instead of reaching into freed memory.
    if (g_GameNetManager) g_GameNetManager->SetTcpUnit(nullptr);
    if (stopped) {
        delete g_tcpUnit;
    } else {
        // Never free the unit under a thread that may still use it.
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "network thread did not stop; transport unit left in place");
    }
    g_tcpUnit = nullptr;
    g_threadExit.reset();
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "uninitialize Game Network");
}

int checkGameNetworkStatus() { return g_tcpUnit ? g_tcpUnit->CheckNetStatus() : 1; }

Net::NetTcpUnit* getTcpUnit() { return g_tcpUnit; }

void tickGameNetwork(float dt) {
    if (g_GameNetManager) g_GameNetManager->TickNetwork(dt);
}

}  // namespace GameNet
}  // namespace Dunmarrow
