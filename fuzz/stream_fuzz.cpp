// The received byte stream as the transport reassembles it: the input goes over a loopback
// connection in pieces of varying size, and the unit's network step reads, deciphers and
// splits it into packets, keeping partial frames for the next read.
//
// Input: frame mask (4) | XOR key (16) | piece pattern (1) | stream.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "NetWork/NetCrc.h"
#include "NetWork/NetFrame.h"
#include "NetWork/NetPacket.h"
#include "NetWork/NetTcp.h"
#include "fuzz_support.h"

using namespace Dunmarrow::Net;

namespace {

struct Loopback {
    int listener = -1;
    uint16_t port = 0;
    NetTcpUnit unit;
    bool failed = false;  // the unit reported an error (peer closed, frame too long, ...)

    Loopback() {
        fuzz::quietOutput();
        initCRC32Table();
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener, 4) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            __builtin_trap();
        port = ntohs(addr.sin_port);
        unit.InitializeIpAdderss("127.0.0.1", port);
        unit.SetNetCallbackErrorFunc([this](int, const char*) { failed = true; });
    }
};

Loopback& loopback() {
    static Loopback* lb = new Loopback();  // lives for the process
    return *lb;
}

void drain(NetTcpUnit& unit) {
    uint8_t copy[NM_MaxRecvDataLen];
    while (_SNetPacket* p = unit.PopRecvPacket()) {
        if (p->DataLen > NM_MaxRecvDataLen) __builtin_trap();
        std::memcpy(copy, p->Data(), p->DataLen);
        unit.ReleaseRecvPacket(p);
    }
}

bool sendAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Loopback& lb = loopback();
    if (size < 21) return 0;
    NetTcpUnit& unit = lb.unit;
    unit.InitializeNet(true);
    char key[17] = {0};
    std::memcpy(key, data + 4, 16);
    unit.ApplyFrameKey(readLE32(data), key);
    const unsigned pattern = data[20];
    const uint8_t* stream = data + 21;
    const size_t streamSize = size - 21;

    lb.failed = false;
    unit.Connect();
    const int peer = ::accept4(lb.listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) __builtin_trap();
    unit.SetNetStatus(NS_Connected);

    // Pieces of 1 .. pattern + 1 bytes, growing and starting over; pattern 255 sends it whole.
    size_t off = 0;
    unsigned piece = 1;
    while (off < streamSize && !lb.failed) {
        size_t n = pattern == 255 ? streamSize - off : piece;
        if (n > streamSize - off) n = streamSize - off;
        if (!sendAll(peer, stream + off, n)) break;
        off += n;
        piece = piece > pattern ? 1 : piece + 1;
        unit.Dispatch();
        drain(unit);
    }
    ::shutdown(peer, SHUT_WR);
    // The end of the stream ends the connection with an error; a stalled pool is drained first.
    for (int step = 0; step < 64 && !lb.failed; ++step) {
        unit.Dispatch();
        drain(unit);
    }
    ::close(peer);
    if (!lb.failed) __builtin_trap();  // the closed peer must have been noticed
    unit.InitializeNet(true);
    return 0;
}
