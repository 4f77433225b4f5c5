#include "NetWork/NetCrc.h"

namespace Dunmarrow {
namespace Net {
namespace {

uint32_t g_crcTable[256];
// The update is linear, so four steps at once are four table lookups: g_crcSlice[k][v] is
// the register after 4 steps starting from byte v at position k (k = 0 lowest), and the four
// input bytes land in the register as one big-endian word.
uint32_t g_crcSlice[4][256];

uint32_t step(uint32_t crc) { return g_crcTable[crc >> 24] ^ (crc << 8); }

uint32_t reflect(uint32_t value, int bits) {
    uint32_t out = 0;
    for (int i = 0; i < bits; ++i) {
        out = (out << 1) | (value & 1u);
        value >>= 1;
    }
    return out;
}

}  // namespace

void initCRC32Table() {
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t v = reflect(i, 8) << 24;
        for (int k = 0; k < 8; ++k) v = (v << 1) ^ ((v & 0x80000000u) ? 0x04C11DB7u : 0u);
        g_crcTable[i] = reflect(v, 32);
    }
    for (uint32_t v = 0; v < 256; ++v) {
        for (int k = 0; k < 4; ++k) {
            uint32_t c = v << (8 * k);
            for (int n = 0; n < 4; ++n) c = step(c);
            g_crcSlice[k][v] = c;
        }
    }
}

uint32_t CRC32TableEntry(int i) { return g_crcTable[i & 0xFF]; }

uint32_t GenerateCRC32(const void* bytes, size_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t crc = 0;
    size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        const uint32_t word = (uint32_t(p[i]) << 24) | (uint32_t(p[i + 1]) << 16) | (uint32_t(p[i + 2]) << 8) | p[i + 3];
        crc = g_crcSlice[3][crc >> 24] ^ g_crcSlice[2][(crc >> 16) & 0xFF] ^ g_crcSlice[1][(crc >> 8) & 0xFF] ^
              g_crcSlice[0][crc & 0xFF] ^ word;
    }
    for (; i < length; ++i) crc = g_crcTable[crc >> 24] ^ ((crc << 8) | p[i]);
    return crc;
}

}  // namespace Net
}  // namespace Dunmarrow
