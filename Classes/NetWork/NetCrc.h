#pragma once
// The frame checksum: the reflected CRC-32 table stepped most-significant byte first, with no
// final XOR. It is not the standard CRC-32 of the data, and must not become one: the server
// checks exactly this value.
#include <cstddef>
#include <cstdint>

namespace Dunmarrow {
namespace Net {

// Fills the 256-entry table. Called once at start-up before any frame is built; calling it
// again rewrites the same values.
void initCRC32Table();
// Entry i of the table (0..255).
uint32_t CRC32TableEntry(int i);

uint32_t GenerateCRC32(const void* bytes, size_t length);

}  // namespace Net
}  // namespace Dunmarrow
