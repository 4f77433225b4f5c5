#pragma once
// Byte layout of the wire: the client's send frame, the server's receive frame and the key
// block. Pure functions of their inputs, shared by the transport unit and the test server.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace Net {

constexpr int NP_SendFrameOverhead = 14;   // length 2, sequence 4, id 1, type 1, size 2, checksum 4
constexpr int NP_RecvFrameMaxLen = 4100;   // largest L a server frame may announce
constexpr int NP_KeyBlockLen = 32;

inline uint16_t readLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t readLE32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void writeLE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void writeLE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// Writes the send frame of one message at out. Returns its length n + 14, -1 when n is over
// 4,095, -2 when the frame needs more than room bytes (nothing written in both cases).
int FormatSendFrame(uint8_t type, uint8_t id, const uint8_t* payload, int n, uint32_t mask,
                    uint32_t sequence, const char* xorKey, uint8_t* out, int room);

enum class ERecvFrame { Ok, TooShort, SizeTooLarge, SizeOverFrame };
// Checks the L deciphered bytes after a server frame's length field and reads its header.
ERecvFrame CheckRecvFrame(const uint8_t* bytes, int L, uint8_t& id, uint8_t& type, uint16_t& size);

// Takes the frame mask and XOR key from a deciphered key block. The key is copied as text: a
// zero byte ends it and the rest stays zero. Returns false when the key is shorter than 16.
bool ReadKeyBlock(const uint8_t block[NP_KeyBlockLen], uint32_t& mask, char xorKey[17]);

}  // namespace Net
}  // namespace Dunmarrow
