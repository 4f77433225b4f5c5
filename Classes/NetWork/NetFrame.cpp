/*
 * Builds outgoing frames and reads the header of incoming ones and the key block. ReadKeyBlock
 * yields the mask and XOR key that FormatSendFrame takes as inputs; nothing is stored between
 * calls.
 */
#include "NetWork/NetFrame.h"

#include <cstring>

#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetPacket.h"

namespace Dunmarrow {
namespace Net {

int FormatSendFrame(uint8_t type, uint8_t id, const uint8_t* payload, int n, uint32_t mask,
                    uint32_t sequence, const char* xorKey, uint8_t* out, int room) {
    if (n < 0 || n > NM_MaxPackDataLen) return -1;
    const int total = n + NP_SendFrameOverhead;
    if (total > room) return -2;
    // The length counts what follows it: for n = 5 that is 17 (4 + 1 + 1 + 2 + 5 + 4), and the
    // frame has 19 bytes.
    writeLE16(out, static_cast<uint16_t>((n + 12) ^ (mask & 0xFFFFu)));
    writeLE32(out + 2, mask ^ sequence);
    out[6] = id;
    out[7] = type;
    writeLE16(out + 8, static_cast<uint16_t>(n));
    if (n > 0) std::memcpy(out + 10, payload, static_cast<size_t>(n));
    // The checksum covers the plain bytes, so it must be written before the XOR, which then hides
    // it too.
    writeLE32(out + 10 + n, GenerateCRC32(out, static_cast<size_t>(10 + n)));
    XORCrypt(out + 2, static_cast<size_t>(n + 12), xorKey);
    return total;
}

ERecvFrame CheckRecvFrame(const uint8_t* bytes, int L, uint8_t& id, uint8_t& type, uint16_t& size) {
    if (L < 4) return ERecvFrame::TooShort;
    id = bytes[0];
    type = bytes[1];
    size = readLE16(bytes + 2);
    if (size > NM_MaxRecvDataLen) return ERecvFrame::SizeTooLarge;
    // With size 10, L must be at least 14; surplus bytes are accepted.
    if (size + 4 > L) return ERecvFrame::SizeOverFrame;
    return ERecvFrame::Ok;
}

bool ReadKeyBlock(const uint8_t block[NP_KeyBlockLen], uint32_t& mask, char xorKey[17]) {
    mask = readLE32(block + 4);
    std::memset(xorKey, 0, 17);
    int i = 0;
    for (; i < NP_XORKeyLen && block[8 + i] != 0; ++i) xorKey[i] = static_cast<char>(block[8 + i]);
    return i == NP_XORKeyLen;
}

}  // namespace Net
}  // namespace Dunmarrow
