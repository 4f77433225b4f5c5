#pragma once
// How the player-data handlers read their payloads: a bounds-checked reader over the packet,
// fixed headers that must be whole, and lists that take only the records present.
#include <cstddef>
#include <cstring>

#include "Core/CharSet.h"
#include "Core/Logger.h"
#include "Data/doc/ByteReader.h"
#include "NetWork/NetPacket.h"

namespace Dunmarrow {
namespace GameNet {
namespace detail {

inline ByteReader PayloadReader(const Net::_SNetPacket* packet) {
    return packet ? ByteReader(packet->Data(), packet->DataLen) : ByteReader(nullptr, 0);
}

// The one line a message too short for its fixed part gets; the caller then ignores it whole.
inline void LogShortPayload(const char* handler, const Net::_SNetPacket* packet, size_t needed) {
    LOG_TRACE_INFO(handler, __LINE__, "payload of %u bytes is shorter than its %zu-byte head: ignored",
                   packet ? static_cast<unsigned>(packet->DataLen) : 0u, needed);
}

// Calls read(reader) up to count times; stops at the first record that is not whole, logs that
// the count claimed more, and answers how many were read.
template <class Read>
int ReadList(ByteReader& reader, int count, const char* handler, Read read) {
    for (int i = 0; i < count; ++i) {
        if (!read(reader)) {
            LOG_TRACE_INFO(handler, __LINE__, "list claims %d records, %d are whole", count, i);
            return i;
        }
    }
    return count;
}

// Terminates a server text inside its field, cutting at a character boundary.
inline void TerminateField(char* field, size_t size) {
    const size_t length = strnlen(field, size);
    const size_t keep = length < size ? length : Utf8CutLength(field, length, size - 1);
    std::memset(field + keep, 0, size - keep);
}

}  // namespace detail
}  // namespace GameNet
}  // namespace Dunmarrow
