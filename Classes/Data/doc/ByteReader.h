#pragma once
// Bounds-checked little-endian reader for fixed-size server records.
//
// A read past the end fails, leaves the target untouched and makes every later read fail too,
// so a caller checks ok() once after reading a whole record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Dunmarrow {

class ByteReader {
public:
    ByteReader(const void* data, size_t size)
        : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}

    bool ok() const { return m_ok; }
    size_t position() const { return m_pos; }
    size_t remaining() const { return m_ok ? m_size - m_pos : 0; }

    bool u8(uint8_t& out) { return readLE(out); }
    bool u16(uint16_t& out) { return readLE(out); }
    bool u32(uint32_t& out) { return readLE(out); }
    bool u64(uint64_t& out) { return readLE(out); }
    bool i8(int8_t& out) { return readSigned(out); }
    bool i16(int16_t& out) { return readSigned(out); }
    bool i32(int32_t& out) { return readSigned(out); }

    // Copies n raw bytes (text fields, opaque blocks).
    bool bytes(void* out, size_t n) {
        if (!take(n)) return false;
        std::memcpy(out, m_data + m_pos - n, n);
        return true;
    }
    bool skip(size_t n) { return take(n); }

private:
    bool take(size_t n) {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        m_pos += n;
        return true;
    }
    template <typename T>
    bool readLE(T& out) {
        if (!take(sizeof(T))) return false;
        const uint8_t* p = m_data + m_pos - sizeof(T);
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | (static_cast<T>(p[i]) << (8 * i)));
        out = v;
        return true;
    }
    template <typename S>
    bool readSigned(S& out) {
        using U = std::make_unsigned_t<S>;
        U u = 0;
        if (!readLE(u)) return false;
        std::memcpy(&out, &u, sizeof(S));
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

}  // namespace Dunmarrow
