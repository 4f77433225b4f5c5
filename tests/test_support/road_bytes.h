#pragma once
// Payload bytes as the tests write the expected requests: numbers little-endian, fields joined
// in order.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace dmtest {

using Bytes = std::vector<uint8_t>;

inline Bytes le64(uint64_t v) {
    Bytes out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace dmtest
