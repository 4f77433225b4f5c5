#pragma once
// Expected payloads written out field by field: little-endian numbers, char[n] fields, zeros.
#include <cstdint>
#include <string>
#include <vector>

namespace netmsgtest {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Bytes le(uint64_t v, int n) {
    Bytes out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}
inline Bytes u8(uint64_t v) { return le(v, 1); }
inline Bytes u16(uint64_t v) { return le(v, 2); }
inline Bytes u32(uint64_t v) { return le(v, 4); }
inline Bytes u64(uint64_t v) { return le(v, 8); }
inline Bytes zeros(size_t n) { return Bytes(n, 0); }
// The text's bytes, then zeros up to the field's size (the caller keeps it under the size).
inline Bytes field(const std::string& text, size_t size) {
    Bytes out(text.begin(), text.end());
    out.resize(size, 0);
    return out;
}

}  // namespace netmsgtest
