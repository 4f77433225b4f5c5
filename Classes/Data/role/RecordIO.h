#pragma once
// Reading and writing packed little-endian server records through one field list.
//
// A record type lists its fields once, in wire order, in `template <class V> void Visit(V&)`;
// the reader, the writer and the size count all walk that list. Reads go through the
// bounds-checked ByteReader, so a short payload fails instead of reading past its end.
#include "Data/doc/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Dunmarrow {
namespace Data {

class RecordIn {
public:
    explicit RecordIn(ByteReader& reader) : m_r(reader) {}
    template <typename T>
    void operator()(T& field) {
        if constexpr (std::is_array_v<T>) {
            using E = std::remove_extent_t<T>;
            if constexpr (std::is_integral_v<E> && sizeof(E) == 1) {
                m_r.bytes(field, sizeof(T));
            } else {
                for (auto& e : field) (*this)(e);
            }
        } else if constexpr (std::is_integral_v<T>) {
            std::make_unsigned_t<T> u = 0;
            bool ok = false;
            if constexpr (sizeof(T) == 1) { uint8_t v = 0; ok = m_r.u8(v); u = v; }
            else if constexpr (sizeof(T) == 2) { uint16_t v = 0; ok = m_r.u16(v); u = v; }
            else if constexpr (sizeof(T) == 4) { uint32_t v = 0; ok = m_r.u32(v); u = v; }
            else { uint64_t v = 0; ok = m_r.u64(v); u = v; }
            if (ok) std::memcpy(&field, &u, sizeof(T));
        } else {
            field.Visit(*this);
        }
    }

private:
    ByteReader& m_r;
};

class RecordOut {
public:
    RecordOut(uint8_t* out, size_t size) : m_p(out), m_size(out ? size : 0) {}
    bool ok() const { return m_ok; }
    size_t written() const { return m_pos; }
    template <typename T>
    void operator()(const T& field) {
        if constexpr (std::is_array_v<T>) {
            using E = std::remove_extent_t<T>;
            if constexpr (std::is_integral_v<E> && sizeof(E) == 1) {
                if (take(sizeof(T))) std::memcpy(m_p + m_pos - sizeof(T), field, sizeof(T));
            } else {
                for (const auto& e : field) (*this)(e);
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (!take(sizeof(T))) return;
            std::make_unsigned_t<T> u;
            std::memcpy(&u, &field, sizeof(T));
            for (size_t i = 0; i < sizeof(T); ++i) m_p[m_pos - sizeof(T) + i] = static_cast<uint8_t>(u >> (8 * i));
        } else {
            const_cast<T&>(field).Visit(*this);
        }
    }

private:
    bool take(size_t n) {
        if (!m_ok || n > m_size - m_pos) { m_ok = false; return false; }
        m_pos += n;
        return true;
    }
    uint8_t* m_p;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

// Reads one record at the reader's position; false (and the reader failed) when too short.
template <typename T>
bool ReadRecord(ByteReader& reader, T& out) {
    T tmp{};
    RecordIn in(reader);
    tmp.Visit(in);
    if (!reader.ok()) return false;
    out = tmp;
    return true;
}

// Reads one record from the start of a payload of `size` bytes.
template <typename T>
bool ReadRecord(const void* data, size_t size, T& out) {
    ByteReader reader(data, size);
    return ReadRecord(reader, out);
}

// Writes the record's T::kSize bytes; false when `size` is too small.
template <typename T>
bool WriteRecord(const T& record, uint8_t* out, size_t size) {
    RecordOut w(out, size);
    w(record);
    return w.ok() && w.written() == T::kSize;
}

}  // namespace Data
}  // namespace Dunmarrow
