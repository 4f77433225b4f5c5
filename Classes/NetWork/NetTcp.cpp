#include "NetWork/NetTcp.h"

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "Core/Logger.h"
#include "NetWork/NetCipher.h"
#include "NetWork/NetException.h"
#include "NetWork/NetFrame.h"
#include "NetWork/NetKeySetting.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace Net {
namespace {

void copyText(char* dst, size_t size, const char* src) {
    std::memset(dst, 0, size);
    if (src) std::strncpy(dst, src, size - 1);
}

}  // namespace

NetTcpUnit::NetTcpUnit()
    : m_recvBuffer(new uint8_t[NT_BufferSize]),
      m_sendBuffer(new uint8_t[NT_BufferSize]),
      m_pendingBuffer(new uint8_t[NT_BufferSize]) {
    m_socket.Initialize();
    m_sendPool.Initialize(NPK_Send, NT_PoolSize);
    m_recvPool.Initialize(NPK_Recv, NT_PoolSize);
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

NetTcpUnit::~NetTcpUnit() {
    m_socket.Close();
    if (m_wakeFd >= 0) ::close(m_wakeFd);
}

// ---------------------------------------------------------------- main thread

void NetTcpUnit::InitializeIpAdderss(const char* address, uint16_t port) {
    CAutoLock guard(m_configLock);
    copyText(m_address, sizeof m_address, address);
    m_port = port;
    m_useHostName = 0;
}

void NetTcpUnit::InitializeIpAdderss(const char* address, const char* hostName, uint16_t port,
                                     uint16_t useHostName) {
    CAutoLock guard(m_configLock);
    copyText(m_address, sizeof m_address, address);
    copyText(m_hostName, sizeof m_hostName, hostName);
    m_port = port;
    m_useHostName = useHostName;
}

void NetTcpUnit::SetNetCallbackFunc(ReadKeyCallback fn) {
    CAutoLock guard(m_configLock);
    m_readKeyCallback = std::move(fn);
}

void NetTcpUnit::SetNetCallbackErrorFunc(ErrorCallback fn) {
    CAutoLock guard(m_configLock);
    m_errorCallback = std::move(fn);
}

NetTcpUnit::ReadKeyCallback NetTcpUnit::readKeyCallback() {
    CAutoLock guard(m_configLock);
    return m_readKeyCallback;
}

NetTcpUnit::ErrorCallback NetTcpUnit::errorCallback() {
    CAutoLock guard(m_configLock);
    return m_errorCallback;
}

void NetTcpUnit::SetNetStatus(uint16_t state) {
    eng::Console::writef("NetTcpUnit::SetNetStatus[%d]", state);
    m_state.store(state, std::memory_order_release);
    Wake();
}

bool NetTcpUnit::MoveState(uint16_t from, uint16_t to) {
    return m_state.compare_exchange_strong(from, to, std::memory_order_acq_rel);
}

int NetTcpUnit::CheckNetStatus() {
    uint16_t s = m_state.load(std::memory_order_acquire);
    switch (s) {
        case NS_Idle:
        case NS_Reset:
            return 3;
        case NS_Start:
        case NS_ReadKey:
        case NS_Check:
            return 2;
        case NS_Connected:
            MoveState(NS_Connected, NS_Check);  // a command given meanwhile stays
            return 2;
        default:
            return 0;
    }
}

bool NetTcpUnit::PushSendPacket(_SNetPacket* packet) {
    {
        CAutoLock guard(m_sendLock);
        m_sendQueue.push_back(packet);
    }
    Wake();  // a step waiting for data ends, so the next one writes the packet
    return true;
}

_SNetPacket* NetTcpUnit::PopRecvPacket() {
    CAutoLock guard(m_recvLock);
    if (m_recvQueue.empty()) return nullptr;
    _SNetPacket* p = m_recvQueue.front();
    m_recvQueue.pop_front();
    return p;
}

void NetTcpUnit::Stop() {
    m_running.store(0, std::memory_order_release);
    Wake();
}

size_t NetTcpUnit::SendQueueLength() {
    CAutoLock guard(m_sendLock);
    return m_sendQueue.size();
}

size_t NetTcpUnit::RecvQueueLength() {
    CAutoLock guard(m_recvLock);
    return m_recvQueue.size();
}

void NetTcpUnit::Wake() {
    if (m_wakeFd < 0) return;
    const uint64_t one = 1;
    ssize_t r = ::write(m_wakeFd, &one, sizeof one);
    (void)r;  // a full counter already means "wake up"
}

void NetTcpUnit::DrainWake() {
    if (m_wakeFd < 0) return;
    uint64_t value;
    ssize_t r = ::read(m_wakeFd, &value, sizeof value);
    (void)r;
}

// ---------------------------------------------------------------- network thread

void NetTcpUnit::Mainloop() {
    while (m_running.load(std::memory_order_acquire)) {
        Dispatch();
        if (!m_running.load(std::memory_order_acquire)) break;
        // Requests waiting to go out and new commands are served at once; an idle thread keeps
        // its 15 ms pause, which a request or a command given meanwhile cuts short.
        if (HasWorkNow()) continue;
        Pause(NT_StepSleepMs);
    }
}

bool NetTcpUnit::HasWorkNow() {
    switch (m_state.load(std::memory_order_acquire)) {
        case NS_Start:
        case NS_Reset:
            return true;
        case NS_Connected:
        case NS_Check:
            // Only while the socket is open: a closed one would never drain the queue.
            return m_socket.Valid() && SendQueueLength() > 0;
        default:
            return false;
    }
}

void NetTcpUnit::Pause(int milliseconds) {
    if (m_wakeFd < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    pollfd wake{m_wakeFd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&wake, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    if (ready > 0) DrainWake();
}

void NetTcpUnit::Dispatch() {
    try {
        switch (m_state.load(std::memory_order_acquire)) {
            case NS_Start:
                if (!MoveState(NS_Start, NS_Idle)) break;
                InitializeNet(true);
                Connect();
                MoveState(NS_Idle, NS_ReadKey);
                break;
            case NS_ReadKey:
                ReadKey();
                break;
            case NS_Connected:
                WriteSocket();
                ReadSocket();
                break;
            case NS_Reset:
                if (!MoveState(NS_Reset, NS_Idle)) break;
                InitializeNet(false);
                break;
            case NS_Check:
                WriteSocket();
                ReadSocket();
                MoveState(NS_Check, NS_Connected);
                break;
            default:
                DrainWake();
                break;
        }
    } catch (const NetException& e) {
        DealNetException(e.code(), e.displayText().c_str());
    } catch (...) {
        DealNetException(NEC_Other, kNetErrOther);
    }
}

void NetTcpUnit::InitializeNet(bool full) {
    FlushErrorRepeats();
    m_errorCode = 0;  // a new state: the next error gets its line
    m_keyRead.store(0, std::memory_order_release);
    m_urgentBytes = 0;
    m_droppedInARow = 0;
    m_socket.Close();
    m_pendingLen = 0;
    m_recvStalled = false;
    if (full) {
        const size_t requests = clearSendPacket();
        const size_t received = clearRecvPacket();
        if (requests || received)
            LOG_TRACE_INFO(__FUNCTION__, __LINE__,
                           "new connection: %zu queued request(s) and %zu unread message(s) of the last one dropped",
                           requests, received);
        m_sendPool.ResetStatus();
        m_recvPool.ResetStatus();
    }
}

void NetTcpUnit::Connect() {
    m_keyRead.store(0, std::memory_order_release);
    m_socket.Close();
    char address[NT_AddressSize], hostName[sizeof m_hostName];
    uint16_t port, useHostName;
    {
        CAutoLock guard(m_configLock);
        std::memcpy(address, m_address, sizeof address);
        std::memcpy(hostName, m_hostName, sizeof hostName);
        port = m_port;
        useHostName = m_useHostName;
    }
    m_socket.CreateSmartSocket(address, hostName, port, useHostName);
    m_sendSeq = 0;
}

bool NetTcpUnit::WaitReadable(int milliseconds, bool* woken) {
    *woken = false;
    if (!m_socket.Valid()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int wait = milliseconds;
    for (;;) {
        pollfd fds[2] = {{m_socket.Handle(), POLLIN | POLLPRI, 0}, {m_wakeFd, POLLIN, 0}};
        const int count = m_wakeFd >= 0 ? 2 : 1;
        int ready;
        do {
            ready = ::poll(fds, count, wait);
        } while (ready < 0 && errno == EINTR);
        if (ready <= 0) return false;
        if (count == 2 && (fds[1].revents & POLLIN)) {
            DrainWake();
            *woken = true;
        }
        // Urgent data is no part of the protocol: it is taken off the socket and ignored, so a
        // socket that is readable only for it never leads to a read that waits for the stream.
        if (fds[0].revents & POLLPRI) DiscardUrgent();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) return true;
        if (*woken) return false;
        wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now()).count());
        if (wait <= 0) return false;
    }
}

void NetTcpUnit::DiscardUrgent() {
    int taken = 0;
    while (taken < 64 && m_socket.RecvUrgent()) ++taken;
    if (taken > 0 && m_urgentBytes == 0)
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "urgent data from the server ignored");
    m_urgentBytes += taken;
}

bool NetTcpUnit::ReadKey() {
    uint8_t block[NP_KeyBlockLen];
    int got = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(NT_KeyWaitMs);
    // The block may come in pieces: read until all 32 bytes are here or the wait is over.
    while (got < NP_KeyBlockLen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        bool woken = false;
        const bool readable = WaitReadable(static_cast<int>(left), &woken);
        if (!IsRunning() || m_state.load(std::memory_order_acquire) != NS_ReadKey) return false;
        if (!readable) {
            if (woken) continue;
            break;
        }
        long n = m_socket.Recv(block + got, static_cast<size_t>(NP_KeyBlockLen - got), MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) throw NetException(kNetErrReadKey, NEC_ReadKey);
        got += static_cast<int>(n);
    }
    if (got == 0) return false;  // nothing yet: the next step waits again
    if (got < NP_KeyBlockLen) throw NetException(kNetErrReadKey, NEC_ReadKey);

    unsigned char desKey[NP_KeyBlockKeyLen];
    if (!copyKeyBlockKey(desKey)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no key-block key is configured");
        throw NetException(kNetErrReadKey, NEC_ReadKey);
    }
    ecb_crypt(desKey, block, sizeof block, DES_DECRYPT_MODE);
    std::memset(desKey, 0, sizeof desKey);
    uint32_t mask;
    char xorKey[17];
    const bool whole = ReadKeyBlock(block, mask, xorKey);
    DM_ASSERT_INFO(whole, "strlen(_XORKey) == NP_XORKeyLen");
    ApplyFrameKey(mask, xorKey);

    char address[NT_AddressSize];
    uint16_t port;
    {
        CAutoLock guard(m_configLock);
        std::memcpy(address, m_address, sizeof address);
        port = m_port;
    }
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Server(Ip=%s, Port=%d) ReadKey Successful!", address, port);
    // The flag follows the swap: a reset or restart given meanwhile leaves it clear.
    if (!MoveState(NS_ReadKey, NS_Connected)) return false;
    m_keyRead.store(1, std::memory_order_release);
    NetHandleCallback(1, 1, "Read key successful!");
    return true;
}

void NetTcpUnit::ApplyFrameKey(uint32_t mask, const char* xorKey) {
    m_frameMask = mask;
    std::memset(m_xorKey, 0, sizeof m_xorKey);
    std::memcpy(m_xorKey, xorKey, NP_XORKeyLen);
}

int NetTcpUnit::FormatSend(_SNetPacket* packet, uint8_t* buffer, int room) {
    const int r = FormatSendFrame(packet->MsgType, packet->MsgId, packet->Data(), packet->DataLen,
                                  m_frameMask, m_sendSeq, m_xorKey, buffer, room);
    if (r > 0) ++m_sendSeq;
    return r;
}

void NetTcpUnit::WriteSocket() {
    if (!m_socket.Valid()) return;
    int room = NT_BufferSize;
    int frames = 0;
    bool tooLong = false;
    while (frames < NT_MaxFramesPerWrite) {
        _SNetPacket* packet = PopSendPacket();
        if (!packet) break;
        if (m_sendPool.IsStale(packet)) {
            // Lent before this connection began; its block belongs to the reset pool now.
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "request of an earlier connection dropped");
            continue;
        }
        const int r = FormatSend(packet, m_sendBuffer.get() + (NT_BufferSize - room), room);
        if (r == -2) {
            PushSendPacket(packet);  // behind the packets queued after it; goes in a later step
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "buffer over flow!");
            break;
        }
        ReleaseSendPacket(packet);
        if (r == -1) {
            tooLong = true;
            break;
        }
        room -= r;
        ++frames;
    }
    // Frames already formatted go out even when a bad packet ends the step.
    if (room < NT_BufferSize) m_socket.Send(m_sendBuffer.get(), static_cast<size_t>(NT_BufferSize - room), 0);
    if (tooLong) throw NetException(kNetErrPacketTooLong, NEC_PacketTooLong);
}

void NetTcpUnit::ReadSocket() {
    if (!m_socket.Valid()) return;
    if (m_recvStalled) {
        // Frames kept back for want of pool room: deliver them before reading more.
        std::memcpy(m_recvBuffer.get(), m_pendingBuffer.get(), static_cast<size_t>(m_pendingLen));
        const int n = m_pendingLen;
        m_pendingLen = 0;
        if (!ParseBuffered(m_recvBuffer.get(), n)) return;
    }
    // Wait for data; a wake-up ends the wait only when there is something else to do (a
    // packet to write, a new command, the end of the thread).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(NT_ReadWaitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now()).count();
        bool woken = false;
        if (left >= 0 && WaitReadable(static_cast<int>(left), &woken)) break;
        if (!woken || left < 0) return;
        const uint16_t state = m_state.load(std::memory_order_acquire);
        if (!IsRunning() || (state != NS_Connected && state != NS_Check) || SendQueueLength() > 0) return;
    }

    const int pending = m_pendingLen;
    if (pending > 0) std::memcpy(m_recvBuffer.get(), m_pendingBuffer.get(), static_cast<size_t>(pending));
    const long got =
        m_socket.Recv(m_recvBuffer.get() + pending, static_cast<size_t>(NT_BufferSize - pending), MSG_DONTWAIT);
    if (got == 0) {
        m_lastSocketError = BSDSocket::GetError();
        throw NetException(kNetErrPeerClosed, NEC_PeerClosed);
    }
    if (got < 0) {
        const int err = BSDSocket::GetError();
        // Readable but nothing to take (a spurious wake-up): no data this step, as for the key
        // block.
        if (err == EAGAIN || err == EWOULDBLOCK) return;
        m_lastSocketError = err;
        eng::Console::writef("NetTcpUnit::ReadSocket failed[%d]!", err);
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "Failed to read socket. ErrorNo[%d], ret[%ld]", err, got);
        throw NetException(kNetErrReadFailed, (err == 1 || err == 2) ? NEC_ReadFailedPerm : NEC_ReadFailed);
    }
    m_pendingLen = 0;
    ParseBuffered(m_recvBuffer.get(), pending + static_cast<int>(got));
}

bool NetTcpUnit::ParseBuffered(uint8_t* buffer, int n) {
    int off = 0;
    bool delivered = true;
    // Frames dropped in this read, by cause; one line each at the end, not one per frame.
    int tooShort = 0, pastFrame = 0;
    auto reportDrops = [&] {
        if (tooShort)
            Logger::LogError("NetTcpUnit::ParseRecv dropped %d frame(s) shorter than their header", tooShort);
        if (pastFrame)
            Logger::LogError("NetTcpUnit::ParseRecv dropped %d frame(s) whose inner size runs past the frame",
                             pastFrame);
    };
    while (n - off >= 2) {
        const int L = readLE16(buffer + off);
        if (L > NP_RecvFrameMaxLen) {
            reportDrops();
            m_pendingLen = 0;
            throw NetException(kNetErrFrameTooLong, NEC_FrameTooLong);
        }
        if (n - off - 2 < L) break;  // the rest of this frame comes with a later read
        uint8_t* frame = buffer + off + 2;
        XORDecrypt(frame, static_cast<size_t>(L), m_xorKey);
        uint8_t id = 0, type = 0;
        uint16_t size = 0;
        const ERecvFrame check = CheckRecvFrame(frame, L, id, type, size);
        if (check == ERecvFrame::Ok) {
            _SNetPacket* packet = NewRecvPacket(size);
            if (!packet) {
                // Keep this frame and every one after it, still ciphered, for a later step.
                XORCrypt(frame, static_cast<size_t>(L), m_xorKey);
                if (!m_recvStalled) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "receive pool full, frames kept for later");
                delivered = false;
                break;
            }
            packet->MsgId = id;
            packet->MsgType = type;
            if (size) std::memcpy(packet->Data(), frame + 4, size);
            PushRecvPacket(packet);
            m_droppedInARow = 0;
        } else {
            if (check == ERecvFrame::SizeTooLarge)
                Logger::LogError("1-NetTcpUnit::ParseRecv. Id[%d], Size[%d]", id | (type << 8), size);
            else if (check == ERecvFrame::TooShort)
                ++tooShort;
            else
                ++pastFrame;
            // One bad frame is dropped alone and the frames after it still count; a run of them
            // means the key or the framing is wrong, and nothing after will read either.
            if (++m_droppedInARow >= NT_MaxDroppedInARow) {
                reportDrops();
                Logger::LogError("NetTcpUnit::ParseRecv %d frames in a row unreadable: the stream is reset",
                                 m_droppedInARow);
                m_pendingLen = 0;
                m_droppedInARow = 0;
                throw NetException(kNetErrBadStream, NEC_BadStream);
            }
        }
        off += 2 + L;
    }
    reportDrops();
    m_recvStalled = !delivered;
    const int rest = n - off;
    if (rest > 0) std::memmove(m_pendingBuffer.get(), buffer + off, static_cast<size_t>(rest));
    m_pendingLen = rest;
    return delivered;
}

_SNetPacket* NetTcpUnit::ParseRecv(const uint8_t* bytes, int length) {
    uint8_t id, type;
    uint16_t size;
    const ERecvFrame check = CheckRecvFrame(bytes, length, id, type, size);
    if (check == ERecvFrame::SizeTooLarge)
        Logger::LogError("1-NetTcpUnit::ParseRecv. Id[%d], Size[%d]", id | (type << 8), size);
    if (check != ERecvFrame::Ok) return nullptr;
    _SNetPacket* packet = NewRecvPacket(size);
    if (!packet) return nullptr;
    packet->MsgId = id;
    packet->MsgType = type;
    if (size) std::memcpy(packet->Data(), bytes + 4, size);
    return packet;
}

bool NetTcpUnit::PushRecvPacket(_SNetPacket* packet) {
    CAutoLock guard(m_recvLock);
    m_recvQueue.push_back(packet);
    return true;
}

_SNetPacket* NetTcpUnit::PopSendPacket() {
    CAutoLock guard(m_sendLock);
    if (m_sendQueue.empty()) return nullptr;
    _SNetPacket* p = m_sendQueue.front();
    m_sendQueue.pop_front();
    return p;
}

size_t NetTcpUnit::clearSendPacket() {
    CAutoLock guard(m_sendLock);
    const size_t n = m_sendQueue.size();
    m_sendQueue.clear();
    return n;
}

size_t NetTcpUnit::clearRecvPacket() {
    CAutoLock guard(m_recvLock);
    const size_t n = m_recvQueue.size();
    m_recvQueue.clear();
    return n;
}

void NetTcpUnit::NetHandleCallback(int kind, int code, const char* text) {
    if (auto fn = readKeyCallback()) fn(kind, code, text);
}

void NetTcpUnit::NetHandleErrorCallback(int code, const char* text) {
    if (auto fn = errorCallback()) fn(code, text);
}

void NetTcpUnit::DealNetException(int code, const char* text) {
    m_lastSocketError = BSDSocket::GetError();
    // A step that failed fails the same way on every later step until the state changes (a
    // closed peer and nobody resetting): one line per change, the repeats counted.
    const uint16_t state = m_state.load(std::memory_order_acquire);
    const uint16_t phase = state == NS_Check ? uint16_t(NS_Connected) : state;
    if (code == m_errorCode && phase == m_errorPhase) {
        ++m_errorRepeats;
    } else {
        FlushErrorRepeats();
        Logger::LogError("[QUILLON]: NetTcpUnit:socket err =%d, exception err = %d, desc = %s",
                         m_lastSocketError.load(), code, text);
        m_errorCode = code;
        m_errorPhase = phase;
    }
    if (auto fn = errorCallback()) {
        fn(code, text);
        return;
    }
    // No front listens yet: the unit ends the connection itself rather than stay "connected"
    // and fail again every step. A command given meanwhile stands.
    if (state != NS_Start && state != NS_Reset) MoveState(state, NS_Reset);
}

void NetTcpUnit::FlushErrorRepeats() {
    if (m_errorRepeats > 0)
        Logger::LogError("[QUILLON]: NetTcpUnit: exception err = %d repeated %d more time(s)", m_errorCode,
                         m_errorRepeats);
    m_errorRepeats = 0;
}

}  // namespace Net
}  // namespace Dunmarrow
