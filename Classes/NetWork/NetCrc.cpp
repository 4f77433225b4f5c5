#include "NetWork/NetCrc.h"

#include <cstring>

// Eight bytes per step, in five independent lanes. One byte is crc = step(crc) ^ b with
// step(c) = table[c >> 24] ^ (c << 8), which is linear over GF(2), so a run of bytes is a sum
// of precomputed steps. For one 8-byte word read as two big-endian halves W0, W1:
//   crc8 = step^8(crc) ^ step^4(W0) ^ W1
// (a byte at bit 8j of a half is worth step^(n + j) of it; step^j for j < 4 is only a shift,
// so W1 needs no lookup). slice[n][v] holds step^n(v) for the few n used.
// One chain of lookups per word leaves the processor waiting on each load; five lanes (word k
// goes to lane k mod 5, each lane stepping over 40 bytes at a time) keep five chains in flight,
// and the lanes are joined at the end with the 8-byte step (Horner's rule).
namespace Dunmarrow {
namespace Net {
namespace {

constexpr int kLanes = 5;
constexpr int kLaneStride = 8 * kLanes;  // bytes between two words of one lane

uint32_t g_crcTable[256];
// Rows: step^4..step^7 (a word's first half), step^8..step^11 (the register over 8 bytes),
// step^40..step^43 (a lane's register over 40 bytes).
uint32_t g_slice[12][256];
constexpr int kHalf = 0, kOver8 = 4, kOverStride = 8;

uint32_t step(uint32_t crc) { return g_crcTable[crc >> 24] ^ (crc << 8); }

uint32_t reflect(uint32_t value, int bits) {
    uint32_t out = 0;
    for (int i = 0; i < bits; ++i) {
        out = (out << 1) | (value & 1u);
        value >>= 1;
    }
    return out;
}

// The register moved on by the bytes of one slice group: 4 lookups, byte j with row first + j.
inline uint32_t advance(uint32_t crc, int first) {
    return g_slice[first][crc & 0xFF] ^ g_slice[first + 1][(crc >> 8) & 0xFF] ^
           g_slice[first + 2][(crc >> 16) & 0xFF] ^ g_slice[first + 3][crc >> 24];
}

// What one 8-byte word adds to a register that stands at its end.
inline uint32_t wordTerm(const uint8_t* q) {
    const uint32_t w0 = (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | uint32_t(q[3]);
    const uint32_t w1 = (uint32_t(q[4]) << 24) | (uint32_t(q[5]) << 16) | (uint32_t(q[6]) << 8) | uint32_t(q[7]);
    return advance(w0, kHalf) ^ w1;
}

}  // namespace

void initCRC32Table() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t v = reflect(i, 8) << 24;
        for (int k = 0; k < 8; ++k) v = (v << 1) ^ ((v & 0x80000000u) ? 0x04C11DB7u : 0u);
        g_crcTable[i] = reflect(v, 32);
    }
    for (uint32_t v = 0; v < 256; ++v) {
        uint32_t c = v;
        for (int n = 1; n <= kLaneStride + 3; ++n) {
            c = step(c);
            if (n >= 4 && n <= 11) g_slice[n - 4][v] = c;
            if (n >= kLaneStride) g_slice[kOverStride + n - kLaneStride][v] = c;
        }
    }
}

uint32_t CRC32TableEntry(int i) { return g_crcTable[i & 0xFF]; }

uint32_t GenerateCRC32(const void* bytes, size_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t crc = 0;
    size_t i = 0;
    if (length >= 2 * kLaneStride) {
        uint32_t lane[kLanes] = {0, 0, 0, 0, 0};
        for (; i + kLaneStride <= length; i += kLaneStride) {
            for (int j = 0; j < kLanes; ++j) lane[j] = advance(lane[j], kOverStride) ^ wordTerm(p + i + 8 * j);
        }
        // Lane j's last word ends 8 * (kLanes - 1 - j) bytes before the end of the run.
        crc = lane[0];
        for (int j = 1; j < kLanes; ++j) crc = advance(crc, kOver8) ^ lane[j];
    }
    for (; i + 8 <= length; i += 8) crc = advance(crc, kOver8) ^ wordTerm(p + i);
    for (; i < length; ++i) crc = g_crcTable[crc >> 24] ^ ((crc << 8) | p[i]);
    return crc;
}

}  // namespace Net
}  // namespace Dunmarrow
