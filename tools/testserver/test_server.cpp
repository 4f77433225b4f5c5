/*
 * Plays a scenario to one client at a time on a thread of its own. run() accepts a connection and
 * hands it to serve(), which sends the key block and the greetings and then feeds received bytes
 * to takeFrames(); each frame is decoded, recorded, checked and passed to answer(). Other threads
 * may push bytes, change faults or wait for records meanwhile. mutex_ guards the faults, the
 * records, the current descriptor and the drop request, while sendMutex_ covers writing and
 * closing. Code that needs both takes sendMutex_ first; the opposite order could deadlock.
 */
#include "test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetFrame.h"

namespace testserver {
namespace {

using Dunmarrow::Net::readLE16;
using Dunmarrow::Net::readLE32;
using Dunmarrow::Net::writeLE16;
using Dunmarrow::Net::writeLE32;

// Bounds each wait for input, and so how soon the loops notice a stop, a drop request or a changed
// fault.
constexpr int kPollMs = 20;
constexpr int kChunkPauseMs = 3;  // long enough for the client to see the pieces as separate reads

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

// The faults are copied from scenario_, since the parameter has been moved from by then. Members
// are initialised in declaration order, so scenario_ has to be declared before faults_.
TestServer::TestServer(std::string desKey, Scenario scenario)
    : desKey_(std::move(desKey)), scenario_(std::move(scenario)), faults_(scenario_.faults) {
    Dunmarrow::Net::initCRC32Table();
}

TestServer::~TestServer() { stop(); }

// Binds host_ and port_. With `listening` false the socket is bound but listen() is not called,
// which holds the port while connections are refused. listenFd_ and listening_ change only on
// success.
bool TestServer::openListener(bool listening) {
    // A colon occurs in an IPv6 address but not in a dotted IPv4 one.
    const bool v6 = host_.find(':') != std::string::npos;
    int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // run() may reopen the same port soon after closing it; without this option, old connections
    // in TIME_WAIT could make bind fail.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_storage ss;
    std::memset(&ss, 0, sizeof ss);
    socklen_t len;
    if (v6) {
        auto* sa = reinterpret_cast<sockaddr_in6*>(&ss);
        sa->sin6_family = AF_INET6;
        sa->sin6_port = htons(port_);
        ::inet_pton(AF_INET6, host_.c_str(), &sa->sin6_addr);
        len = sizeof *sa;
    } else {
        auto* sa = reinterpret_cast<sockaddr_in*>(&ss);
        sa->sin_family = AF_INET;
        sa->sin_port = htons(port_);
        ::inet_pton(AF_INET, host_.c_str(), &sa->sin_addr);
        len = sizeof *sa;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&ss), len) != 0 || (listening && ::listen(fd, 8) != 0)) {
        ::close(fd);
        return false;
    }
    // Keeps the number the system chose, so that a later reopening binds the same port and clients
    // can still find it.
    if (port_ == 0) {
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len);
        port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port
                         : reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
    }
    listenFd_ = fd;
    listening_ = listening;
    return true;
}

// The socket is opened on the caller's thread, so a failure can be returned and port_ is final
// before the server thread starts.
bool TestServer::start(uint16_t port, const std::string& host) {
    if (host != "127.0.0.1" && host != "::1") return false;  // loopback only
    host_ = host;
    port_ = port;
    if (!openListener(!faults_.refuse)) return false;
    stop_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

// Joins before closing, because the thread polls listenFd_ and may replace it. A second call, or
// one without a start, finds nothing to join or close.
void TestServer::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void TestServer::setFaults(const Faults& faults) {
    std::lock_guard<std::mutex> guard(mutex_);
    const bool refuse = faults_.refuse;
    faults_ = faults;
    faults_.refuse = refuse;  // refusing changes the listener: setRefuse
}

// Sets only the wish; run() swaps the socket. As run() also serves the client, a connection
// already open goes on and the change takes effect after it ends.
void TestServer::setRefuse(bool refuse) {
    std::lock_guard<std::mutex> guard(mutex_);
    faults_.refuse = refuse;
}

void TestServer::run() {
    while (!stop_) {
        bool refuse;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            refuse = faults_.refuse;
        }
        // True when socket and wish disagree: refusing while listening, or accepting while not. If
        // the reopening fails, listening_ keeps its old value, so the next round tries again.
        if (refuse == listening_) {
            // A bound socket that does not listen answers connects with a reset.
            ::close(listenFd_);
            listenFd_ = -1;
            if (!openListener(!refuse)) {
                pause(kPollMs);
                continue;
            }
        }
        if (!listening_) {
            pause(kPollMs);
            continue;
        }
        pollfd pfd{listenFd_, POLLIN, 0};
        if (::poll(&pfd, 1, kPollMs) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Switches off Nagle's algorithm, which could hold back small writes and merge pieces that
        // were meant to arrive apart.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Runs on this thread until the connection ends and closes fd itself. Further clients wait
        // in the listen backlog.
        serve(fd);
    }
}

// Lays out 32 bytes and enciphers them: 4 of filler, the mask, 16 for the frame key, 8 of filler.
// The filler generator is seeded with the mask, so the same arguments give the same block each
// time.
std::vector<uint8_t> TestServer::keyBlock(const std::string& desKey, uint32_t mask, const std::string& xorKey) {
    std::vector<uint8_t> block(32, 0);
    std::mt19937 rng(mask);
    for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(rng());
    writeLE32(block.data() + 4, mask);
    std::memcpy(block.data() + 8, xorKey.data(), xorKey.size() < 16 ? xorKey.size() : 16);
    for (int i = 24; i < 32; ++i) block[i] = static_cast<uint8_t>(rng());
    // At most seven characters are copied, so the eighth key byte stays zero.
    unsigned char key[8] = {0};
    std::memcpy(key, desKey.data(), desKey.size() < 7 ? desKey.size() : 7);
    Dunmarrow::Net::ecb_crypt(key, block.data(), block.size(), Dunmarrow::Net::DES_ENCRYPT_MODE);
    return block;
}

// Builds the length, id, type, inner size and payload. The length counts what follows it: 3
// payload bytes make a 9-byte frame with length 7 and inner size 3. The length stays in clear and
// everything after it is enciphered.
std::vector<uint8_t> TestServer::serverFrame(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload,
                                             const char* xorKey) {
    const size_t s = payload.size();
    std::vector<uint8_t> frame(2 + 4 + s);
    writeLE16(frame.data(), static_cast<uint16_t>(4 + s));
    frame[2] = id;
    frame[3] = type;
    writeLE16(frame.data() + 4, static_cast<uint16_t>(s));
    if (s) std::memcpy(frame.data() + 6, payload.data(), s);
    Dunmarrow::Net::XORCrypt(frame.data() + 2, frame.size() - 2, xorKey);
    return frame;
}

bool TestServer::sendBytes(int fd, const std::vector<uint8_t>& bytes, int splitBytes) {
    std::lock_guard<std::mutex> guard(sendMutex_);
    return sendLocked(fd, bytes, splitBytes);
}

// The caller holds sendMutex_. Ten bytes with a split of 4 go out as 4, 4 and 2, with a pause
// between pieces but none after the last. Empty input sends nothing and succeeds.
bool TestServer::sendLocked(int fd, const std::vector<uint8_t>& bytes, int splitBytes) {
    size_t off = 0;
    const size_t step = splitBytes > 0 ? static_cast<size_t>(splitBytes) : bytes.size();
    while (off < bytes.size()) {
        const size_t n = std::min(step, bytes.size() - off);
        size_t sent = 0;
        while (sent < n) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE that would end the process.
            ssize_t r = ::send(fd, bytes.data() + off + sent, n - sent, MSG_NOSIGNAL);
            if (r <= 0) return false;
            sent += static_cast<size_t>(r);
        }
        off += n;
        if (splitBytes > 0 && off < bytes.size()) pause(kChunkPauseMs);
    }
    return true;
}

bool TestServer::sendKeyBlock(int fd, const Faults& faults) {
    if (faults.keyDelayMs > 0) {
        // Waits in short steps so that stop() need not sit out a delay of up to a minute.
        for (int waited = 0; waited < faults.keyDelayMs && !stop_; waited += 5) pause(5);
    }
    std::string desKey = desKey_;
    // Picks the replacement by first letter so that it differs from the real key in any case: a
    // key starting with W gets the one starting with X.
    if (faults.wrongKey) desKey = desKey.empty() || desKey[0] != 'W' ? "WR0NGK3" : "XR0NGK3";
    std::vector<uint8_t> block = keyBlock(desKey, scenario_.mask, scenario_.xorKey);
    // Shortening comes before the junk is added, so with both faults set the junk follows the
    // shortened block.
    if (faults.keyShortBytes > 0) block.resize(static_cast<size_t>(faults.keyShortBytes));
    // Junk right behind the block, in the same write: the client cannot tell it from a frame.
    if (faults.keyExtraBytes > 0) block.insert(block.end(), static_cast<size_t>(faults.keyExtraBytes), 0x5A);
    if (faults.keySplitBytes > 0) {
        for (size_t off = 0; off < block.size(); off += faults.keySplitBytes) {
            const size_t n = std::min<size_t>(faults.keySplitBytes, block.size() - off);
            if (!sendBytes(fd, std::vector<uint8_t>(block.begin() + off, block.begin() + off + n), 0)) return false;
            pause(20);  // well apart, so the client sees separate reads
        }
        return true;
    }
    return sendBytes(fd, block, 0);
}

// Owns fd from here on: each way out of the loop leads to the close at the end. The fault copy
// made at the start governs the key block and the greetings, while the loop reads faults_ afresh,
// so setFaults can still change a running connection.
void TestServer::serve(int fd) {
    size_t index;
    Faults faults;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        records_.emplace_back();
        // An index stays valid when records_ grows, where a pointer to the record might not.
        index = records_.size() - 1;
        currentFd_ = fd;
        // Clears a drop that was requested before this client connected, so it cannot end the new
        // connection.
        dropRequested_ = false;
        faults = faults_;
        changed_.notify_all();
    }
    if (faults.stallAfterFrames >= 0) {
        const int small = 4096;  // a stalled reader's window fills after a few frames
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    }
    bool ok = sendKeyBlock(fd, faults);
    for (const Reply& r : scenario_.greet) {
        if (!ok) break;
        ok = sendBytes(fd, serverFrame(r.type, r.id, r.payload, scenario_.xorKey.c_str()), faults.splitBytes);
    }
    std::vector<uint8_t> buffer;
    uint32_t nextSequence = 0;
    while (ok && !stop_) {
        bool stalled;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (dropRequested_) break;
            // With 0 nothing is read at all. The test runs between reads, so complete frames that
            // arrived together are still taken together.
            stalled = faults_.stallAfterFrames >= 0 &&
                      records_[index].frames.size() >= static_cast<size_t>(faults_.stallAfterFrames);
        }
        if (stalled) {
            pause(kPollMs);  // reads nothing more: the client's writes fill the socket buffers
            continue;
        }
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, kPollMs) <= 0) continue;
        uint8_t chunk[8192];
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // An orderly close gives 0 and an error -1; both are recorded as closed by the peer.
        if (n <= 0) {
            std::lock_guard<std::mutex> guard(mutex_);
            records_[index].closedByPeer = true;
            changed_.notify_all();
            break;
        }
        buffer.insert(buffer.end(), chunk, chunk + n);
        ok = takeFrames(fd, buffer, index, nextSequence);
    }
    // Taken in the same order as in pushRaw. Clearing currentFd_ before the close, with sends
    // locked out, keeps a push from writing to a descriptor number that the system may already
    // have reused.
    std::lock_guard<std::mutex> sending(sendMutex_);
    {
        std::lock_guard<std::mutex> guard(mutex_);
        currentFd_ = -1;
        changed_.notify_all();
    }
    ::close(fd);
}

// Takes as many complete frames as the buffer holds and leaves a partial one for the next read.
// After the length a frame holds sequence (4), id, type, size (2), payload and checksum (4), so 12
// bytes besides the payload. Returns false when the connection should end.
bool TestServer::takeFrames(int fd, std::vector<uint8_t>& buffer, size_t connection, uint32_t& nextSequence) {
    const uint32_t mask = scenario_.mask;
    size_t off = 0;
    bool keep = true;
    while (keep && buffer.size() - off >= 2) {
        // The length is masked with the low half of the mask: with 0x5A3C96E1, a length of 12
        // travels as 0x96ED.
        const size_t length = readLE16(buffer.data() + off) ^ (mask & 0xFFFFu);  // bytes after the field
        if (length < 12 || length > 4095 + 12) {
            ReceivedFrame bad;
            bad.lengthOk = false;
            std::lock_guard<std::mutex> guard(mutex_);
            records_[connection].frames.push_back(bad);
            changed_.notify_all();
            return false;  // a server cannot find the next frame after a bad length
        }
        if (buffer.size() - off - 2 < length) break;
        // Works on a copy. The length bytes stay as received, because the checksum is taken over
        // them in that form.
        std::vector<uint8_t> plain(buffer.begin() + off, buffer.begin() + off + 2 + length);
        Dunmarrow::Net::XORDecrypt(plain.data() + 2, length, scenario_.xorKey.c_str());
        ReceivedFrame f;
        f.sequence = readLE32(plain.data() + 2) ^ mask;
        f.id = plain[6];
        f.type = plain[7];
        const size_t n = readLE16(plain.data() + 8);
        // The size comes from the client, so it must agree with the outer length before it is used
        // to cut out the payload and find the checksum.
        f.lengthOk = n + 12 == length;
        f.sequenceOk = f.sequence == nextSequence++;
        if (f.lengthOk) {
            f.payload.assign(plain.begin() + 10, plain.begin() + 10 + n);
            // Covers everything before the checksum, with the length and the sequence still
            // masked.
            f.checksumOk = Dunmarrow::Net::GenerateCRC32(plain.data(), 10 + n) == readLE32(plain.data() + 10 + n);
        } else {
            f.checksumOk = false;
        }
        off += 2 + length;
        int dropAfter;
        size_t count;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // Recorded before the checks below act on it, so a rejected frame is visible with its
            // flags.
            records_[connection].frames.push_back(f);
            count = records_[connection].frames.size();
            dropAfter = faults_.dropAfterFrames;
            changed_.notify_all();
        }
        // A frame that fails its checks ends the connection, as the real servers do.
        if (!f.lengthOk || !f.sequenceOk || !f.checksumOk) return false;
        // The frame that reaches the limit is recorded but gets no answer.
        if (dropAfter >= 0 && count >= static_cast<size_t>(dropAfter)) return false;
        keep = answer(fd, f);
    }
    buffer.erase(buffer.begin(), buffer.begin() + off);
    return keep;
}

// Gathers every matching reply, not just the first, in the order of the file. A request without a
// match gets no bytes and the connection stays open. False ends it.
bool TestServer::answer(int fd, const ReceivedFrame& frame) {
    int split;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        split = faults_.splitBytes;
    }
    // Every reply to one request goes out in one write (or in pieces when splitting).
    std::vector<uint8_t> out;
    auto range = scenario_.replies.equal_range(messageKey(frame.type, frame.id));
    for (auto it = range.first; it != range.second; ++it) {
        const Reply& r = it->second;
        // An empty `when` matches any payload. The size is compared first because std::equal would
        // otherwise read past a shorter payload.
        if (frame.payload.size() < r.when.size() || !std::equal(r.when.begin(), r.when.end(), frame.payload.begin()))
            continue;
        switch (r.kind) {
            case ReplyKind::Drop:
                // The result does not matter here, as the connection ends either way.
                if (!out.empty()) sendBytes(fd, out, split);
                return false;
            case ReplyKind::Pause:
                if (!out.empty() && !sendBytes(fd, out, split)) return false;
                out.clear();
                // Blocks the serving thread, so no further request is read until the pause is
                // over.
                pause(r.pauseMs);
                break;
            case ReplyKind::Urgent: {
                // The replies before it go first, so the byte lands between them in the stream.
                if (!out.empty() && !sendBytes(fd, out, split)) return false;
                out.clear();
                // Locked only after sendBytes has returned, since that locks the same
                // non-recursive mutex.
                std::lock_guard<std::mutex> sending(sendMutex_);
                const uint8_t byte = 0x7F;
                if (::send(fd, &byte, 1, MSG_OOB | MSG_NOSIGNAL) != 1) return false;
                break;
            }
            case ReplyKind::Oversize: {
                // The field announces 5000 bytes but only 4198 follow, so a client that waits for
                // the whole frame instead of judging the length would hang.
                std::vector<uint8_t> bad(4200, 0);
                writeLE16(bad.data(), 5000);
                out.insert(out.end(), bad.begin(), bad.end());
                break;
            }
            case ReplyKind::Short: {
                // The length 2 covers just id and type; the inner size is absent. The cipher
                // starts behind the length, as in serverFrame.
                std::vector<uint8_t> f{2, 0, r.id, r.type};
                Dunmarrow::Net::XORCrypt(f.data() + 2, 2, scenario_.xorKey.c_str());
                out.insert(out.end(), f.begin(), f.end());
                break;
            }
            case ReplyKind::BadInnerSize: {
                std::vector<uint8_t> f = serverFrame(r.type, r.id, r.payload, scenario_.xorKey.c_str());
                // Claim more payload than the frame holds (ciphered field at offset 4).
                const uint16_t claimed = static_cast<uint16_t>(r.payload.size() + 10);
                // Under an XOR cipher, flipping a bit of the ciphertext flips the same bit of the
                // plain value, so the size changes without deciphering. For 3 payload bytes the
                // claim is 13, and 3 ^ 13 = 0x0E is applied to the low byte.
                f[4] ^= static_cast<uint8_t>(claimed ^ r.payload.size());
                f[5] ^= static_cast<uint8_t>((claimed ^ r.payload.size()) >> 8);
                out.insert(out.end(), f.begin(), f.end());
                break;
            }
            case ReplyKind::Frame: {
                std::vector<uint8_t> f = serverFrame(r.type, r.id, r.payload, scenario_.xorKey.c_str());
                out.insert(out.end(), f.begin(), f.end());
                break;
            }
        }
    }
    return out.empty() || sendBytes(fd, out, split);
}

// Meant for use outside the request path: the frame goes to whichever client is connected,
// unasked.
bool TestServer::pushFrame(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
    return pushRaw(serverFrame(type, id, payload, scenario_.xorKey.c_str()));
}

bool TestServer::pushRaw(const std::vector<uint8_t>& bytes) {
    // Holding the send lock keeps the connection from being closed under this write.
    std::lock_guard<std::mutex> sending(sendMutex_);
    int fd, split;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        fd = currentFd_;
        split = faults_.splitBytes;
    }
    // False when no client is connected. Calls sendLocked because sendBytes would lock sendMutex_
    // a second time.
    return fd >= 0 && sendLocked(fd, bytes, split);
}

bool TestServer::pushUrgent(uint8_t byte) {
    std::lock_guard<std::mutex> sending(sendMutex_);
    int fd;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        fd = currentFd_;
    }
    return fd >= 0 && ::send(fd, &byte, 1, MSG_OOB | MSG_NOSIGNAL) == 1;
}

// Only leaves a request; the serving thread closes the connection when it next comes round its
// loop. Without a client it has no effect, as serve() clears it.
void TestServer::dropConnection() {
    std::lock_guard<std::mutex> guard(mutex_);
    dropRequested_ = true;
}

// Returns a copy, so the caller can read it without the lock while the server goes on recording.
std::vector<ConnectionRecord> TestServer::connections() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return records_;
}

// Counts every connection since construction, closed ones included. A condition that already holds
// returns at once; false means the time ran out.
bool TestServer::waitForConnections(size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return records_.size() >= count; });
}

// `connection` counts from 0 in the order of acceptance, and the connection need not exist yet.
// Rejected frames count too.
bool TestServer::waitForFrames(size_t connection, size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return records_.size() > connection && records_[connection].frames.size() >= count;
    });
}

}  // namespace testserver
