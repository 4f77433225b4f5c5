// Server frames after their length field, as the transport reads them (CheckRecvFrame and the
// unit's ParseRecv), and the client's send frame taken apart again: a frame formatted from the
// input must decipher to the same header, payload and checksum.
#include <cstdint>
#include <cstring>
#include <vector>

#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetFrame.h"
#include "NetWork/NetPacket.h"
#include "NetWork/NetTcp.h"
#include "fuzz_support.h"

using namespace Dunmarrow::Net;

namespace {

NetTcpUnit& unit() {
    static NetTcpUnit* u = [] {
        fuzz::quietOutput();
        initCRC32Table();
        return new NetTcpUnit();  // lives for the process
    }();
    return *u;
}

void parseReceived(const uint8_t* data, size_t size) {
    const int L = static_cast<int>(size > NP_RecvFrameMaxLen ? NP_RecvFrameMaxLen : size);
    uint8_t id = 0, type = 0;
    uint16_t inner = 0;
    const ERecvFrame check = CheckRecvFrame(data, L, id, type, inner);
    _SNetPacket* packet = unit().ParseRecv(data, L);
    if ((check == ERecvFrame::Ok) != (packet != nullptr)) __builtin_trap();
    if (!packet) return;
    if (packet->DataLen != inner || packet->MsgId != id || packet->MsgType != type) __builtin_trap();
    if (inner && std::memcmp(packet->Data(), data + 4, inner) != 0) __builtin_trap();
    _SNetPacket::Iterator it(*packet);
    uint32_t word = 0;
    while (it.Read(word)) {
    }
    while (it.PopPtr<uint8_t>()) {
    }
    unit().ReleaseRecvPacket(packet);
}

void roundTripSend(const uint8_t* data, size_t size) {
    if (size < 8 + NP_XORKeyLen) return;
    const uint32_t mask = readLE32(data);
    const uint32_t sequence = readLE32(data + 4);
    char key[NP_XORKeyLen + 1] = {0};
    std::memcpy(key, data + 8, NP_XORKeyLen);
    const uint8_t* payload = data + 8 + NP_XORKeyLen;
    const int n = static_cast<int>(size - 8 - NP_XORKeyLen);
    std::vector<uint8_t> out(static_cast<size_t>(n) + NP_SendFrameOverhead);
    const int room = static_cast<int>(out.size());
    const uint8_t type = n > 0 ? payload[0] : 0;
    const int r = FormatSendFrame(type, 7, payload, n, mask, sequence, key, out.data(), room);
    if (n > NM_MaxPackDataLen) {
        if (r != -1) __builtin_trap();
        return;
    }
    if (r != n + NP_SendFrameOverhead) __builtin_trap();
    if (FormatSendFrame(type, 7, payload, n, mask, sequence, key, out.data(), room - 1) != -2) __builtin_trap();
    XORDecrypt(out.data() + 2, static_cast<size_t>(n + 12), key);
    if ((readLE16(out.data()) ^ (mask & 0xFFFFu)) != static_cast<unsigned>(n + 12)) __builtin_trap();
    if ((readLE32(out.data() + 2) ^ mask) != sequence) __builtin_trap();
    if (out[6] != 7 || out[7] != type || readLE16(out.data() + 8) != n) __builtin_trap();
    if (n && std::memcmp(out.data() + 10, payload, static_cast<size_t>(n)) != 0) __builtin_trap();
    if (readLE32(out.data() + 10 + n) != GenerateCRC32(out.data(), static_cast<size_t>(10 + n))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unit();
    // A copy of exactly the input, so reading past it is seen by the address sanitizer.
    std::vector<uint8_t> bytes(data, data + size);
    parseReceived(bytes.data(), bytes.size());
    roundTripSend(bytes.data(), bytes.size());
    return 0;
}
