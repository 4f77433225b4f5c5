#pragma once
// The client's one TCP connection, stepped by the network thread: connect, key block, write
// queued packets as ciphered frames, read server frames into received packets.
//
// Threads: the main thread lends, queues and takes packets and commands the state (Start,
// ResetNet, CheckNetStatus); everything else runs on the network thread. The state is an
// atomic word that the network thread only moves by compare-and-swap from the value it acted
// on, so a command given meanwhile is never overwritten.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "NetWork/BSDSocket.h"
#include "NetWork/Lock.h"
#include "NetWork/NetMemoryPool.h"
#include "NetWork/NetPacket.h"

namespace Dunmarrow {
namespace Net {

enum ENetStatus : uint16_t {
    NS_Idle = 0,
    NS_Start = 1,
    NS_ReadKey = 2,
    NS_Connected = 3,
    NS_Reset = 4,
    NS_Check = 5,
};

constexpr int NT_PoolSize = 524288;
constexpr int NT_BufferSize = 65536;
constexpr int NT_MaxFramesPerWrite = 20;
constexpr int NT_ReadWaitMs = 1000;
constexpr int NT_KeyWaitMs = 3000;
constexpr int NT_StepSleepMs = 15;
// Room for an address text with its terminator: a game server's address field is 40 bytes.
constexpr int NT_AddressSize = 40;
// A stream whose frames fail their checks this many times in a row (a wrong frame key, bytes
// out of step) is reset with its own error rather than left connected and deaf.
constexpr int NT_MaxDroppedInARow = 4;

class NetTcpUnit {
public:
    using ReadKeyCallback = std::function<void(int kind, int code, const char* text)>;
    using ErrorCallback = std::function<void(int code, const char* text)>;

    NetTcpUnit();
    ~NetTcpUnit();
    NetTcpUnit(const NetTcpUnit&) = delete;
    NetTcpUnit& operator=(const NetTcpUnit&) = delete;

    // ---- main thread ----
    void InitializeIpAdderss(const char* address, uint16_t port);
    void InitializeIpAdderss(const char* address, const char* hostName, uint16_t port, uint16_t useHostName);
    void SetNetCallbackFunc(ReadKeyCallback fn);
    // The error callback decides what an error does to the connection; while none is installed
    // the unit resets itself at the first error.
    void SetNetCallbackErrorFunc(ErrorCallback fn);
    void Start() { SetNetStatus(NS_Start); }
    void ResetNet() { SetNetStatus(NS_Reset); }
    bool IsTcpEnable() const { return m_keyRead.load(std::memory_order_acquire) != 0; }
    bool IsTcpDisable() const { return !IsTcpEnable(); }
    // 3 idle or reset, 2 starting, reading the key or connected (a connected unit is moved to
    // the check state, which its next step leaves again), 0 anything else.
    int CheckNetStatus();
    uint16_t GetNetStatus() const { return m_state.load(std::memory_order_acquire); }

    _SNetPacket* NewSendPacket(int length) { return m_sendPool.ExtractFreePacket(length); }
    void ReleaseSendPacket(_SNetPacket* packet) { m_sendPool.ReleasUsedPacket(packet); }
    bool PushSendPacket(_SNetPacket* packet);
    _SNetPacket* PopRecvPacket();
    void ReleaseRecvPacket(_SNetPacket* packet) { m_recvPool.ReleasUsedPacket(packet); }

    // Ends Mainloop after the step under way, cutting its wait short.
    void Stop();
    bool IsRunning() const { return m_running.load(std::memory_order_acquire) != 0; }

    // ---- network thread ----
    void Mainloop();
    void Dispatch();
    void Connect();
    void InitializeNet(bool full);
    // True once the key block of this connection is applied; false when nothing came in time.
    bool ReadKey();
    void WriteSocket();
    void ReadSocket();
    int FormatSend(_SNetPacket* packet, uint8_t* buffer, int room);
    _SNetPacket* ParseRecv(const uint8_t* bytes, int length);
    _SNetPacket* NewRecvPacket(int length) { return m_recvPool.ExtractFreePacket(length); }
    bool PushRecvPacket(_SNetPacket* packet);
    _SNetPacket* PopSendPacket();
    // Empty a queue without releasing its packets; the number of packets dropped.
    size_t clearSendPacket();
    size_t clearRecvPacket();
    void NetHandleCallback(int kind, int code, const char* text);
    void NetHandleErrorCallback(int code, const char* text);
    void DealNetException(int code, const char* text);

    // The frame key of the connection (set by ReadKey; tests set it directly).
    void ApplyFrameKey(uint32_t mask, const char* xorKey);
    uint32_t SendSequence() const { return m_sendSeq; }
    int PendingLength() const { return m_pendingLen; }
    int LastSocketError() const { return m_lastSocketError.load(); }
    CNetMemoryPool& SendPool() { return m_sendPool; }
    CNetMemoryPool& RecvPool() { return m_recvPool; }
    size_t SendQueueLength();
    size_t RecvQueueLength();

    // Stores a state for the next step to act on (Start and ResetNet use it).
    void SetNetStatus(uint16_t state);

private:
    bool MoveState(uint16_t from, uint16_t to);
    void Wake();
    void DrainWake();
    // True when the next step has something to do at once (a command, a request to write).
    bool HasWorkNow();
    // The pause between steps; a wake-up ends it early.
    void Pause(int milliseconds);
    // Waits for the socket or a wake-up; true when the stream is readable (urgent data alone
    // does not count: it is discarded and the wait goes on).
    bool WaitReadable(int milliseconds, bool* woken);
    void DiscardUrgent();
    // Writes the count of errors not logged since the last line about them.
    void FlushErrorRepeats();
    // Parses whole frames from buffer[0..n); keeps the rest pending. False when the receive
    // pool ran out of room and frames were kept back.
    bool ParseBuffered(uint8_t* buffer, int n);
    ReadKeyCallback readKeyCallback();
    ErrorCallback errorCallback();

    std::atomic<uint8_t> m_running{1};
    std::atomic<uint8_t> m_keyRead{0};
    char m_address[NT_AddressSize] = {0};
    char m_hostName[32] = {0};
    uint16_t m_port = 0;
    uint16_t m_useHostName = 0;
    std::atomic<uint16_t> m_state{NS_Idle};
    BSDSocket m_socket;
    CNetMemoryPool m_sendPool;
    CNetMemoryPool m_recvPool;
    std::deque<_SNetPacket*> m_sendQueue;
    std::deque<_SNetPacket*> m_recvQueue;
    CLightLock m_sendLock;
    CLightLock m_recvLock;
    std::unique_ptr<uint8_t[]> m_recvBuffer;
    std::unique_ptr<uint8_t[]> m_sendBuffer;
    std::unique_ptr<uint8_t[]> m_pendingBuffer;
    int m_pendingLen = 0;
    bool m_recvStalled = false;
    int m_urgentBytes = 0;
    int m_droppedInARow = 0;  // frames failing their checks since the last good one
    int m_errorCode = 0;      // the last error logged, the state it came in, repeats since
    uint16_t m_errorPhase = 0;
    int m_errorRepeats = 0;  // urgent bytes ignored on this connection (logged on the first)  // frames wait in the pending buffer for room in the receive pool
    uint32_t m_sendSeq = 0;
    uint32_t m_frameMask = 0;
    char m_xorKey[17] = {0};
    CLightLock m_configLock;  // address and callbacks, set by the main thread at any time
    ReadKeyCallback m_readKeyCallback;
    ErrorCallback m_errorCallback;
    std::atomic<int> m_lastSocketError{0};
    int m_wakeFd = -1;
};

}  // namespace Net
}  // namespace Dunmarrow
