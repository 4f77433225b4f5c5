/*
 * Builds a table file in memory. The field calls append little-endian bytes to one body buffer,
 * and endRow() only raises the row count. bytes() then puts the header, counts and column words in
 * front of that body, so those can still change after rows are written.
 */
#include "dat_writer.h"

#include <cstdio>
#include <cstring>

namespace tablec {

DatWriter::DatWriter(int columns, int32_t headerWord)
    : m_header(headerWord), m_columnWords(columns > 0 ? static_cast<size_t>(columns) : 0, 0) {}

// Replaces the words from the constructor, so the column count becomes types.size().
DatWriter& DatWriter::setColumnTypes(const std::vector<ColumnType>& types) {
    m_columnWords.clear();
    for (ColumnType t : types) m_columnWords.push_back(static_cast<int32_t>(t));
    return *this;
}

DatWriter& DatWriter::setHeaderWord(int32_t word) {
    m_header = word;
    return *this;
}

// Lowest byte first on any host: 0x01020304 is stored as 04 03 02 01.
void DatWriter::put32(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    m_body.insert(m_body.end(), b, b + 4);
}

DatWriter& DatWriter::i32(int32_t value) {
    uint32_t u;
    std::memcpy(&u, &value, 4);
    put32(u);
    return *this;
}

DatWriter& DatWriter::u32(uint32_t value) {
    put32(value);
    return *this;
}

// Copies the bit pattern; a cast would convert the value and lose the fraction.
DatWriter& DatWriter::f32(float value) {
    uint32_t u;
    std::memcpy(&u, &value, 4);
    put32(u);
    return *this;
}

// The length counts bytes, and no terminator or padding follows: "Mira" takes 4 + 4 bytes.
DatWriter& DatWriter::str(std::string_view text) {
    i32(static_cast<int32_t>(text.size()));
    m_body.insert(m_body.end(), text.begin(), text.end());
    return *this;
}

DatWriter& DatWriter::raw(const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    m_body.insert(m_body.end(), p, p + size);
    return *this;
}

DatWriter& DatWriter::ints(std::initializer_list<int32_t> values) {
    for (int32_t v : values) i32(v);
    return *this;
}

DatWriter& DatWriter::repeatI32(int32_t value, int count) {
    for (int i = 0; i < count; ++i) i32(value);
    return *this;
}

DatWriter& DatWriter::repeatF32(float value, int count) {
    for (int i = 0; i < count; ++i) f32(value);
    return *this;
}

DatWriter& DatWriter::endRow() {
    ++m_rows;
    return *this;
}

DatWriter& DatWriter::overrideRowCount(int32_t rows) {
    m_rowOverride = true;
    m_rowCountOverride = rows;
    return *this;
}

DatWriter& DatWriter::overrideColumnCount(int32_t columns) {
    m_columnOverride = true;
    m_columnCountOverride = columns;
    return *this;
}

// A second writer encodes the header with the same byte order. Three columns and one row of int,
// "Mira" and float give 12 + 12 + 16 = 40 bytes.
std::vector<uint8_t> DatWriter::bytes() const {
    DatWriter head;
    head.i32(m_header);
    head.i32(m_rowOverride ? m_rowCountOverride : m_rows);
    head.i32(m_columnOverride ? m_columnCountOverride : static_cast<int32_t>(m_columnWords.size()));
    for (int32_t w : m_columnWords) head.i32(w);
    std::vector<uint8_t> out = std::move(head.m_body);
    out.insert(out.end(), m_body.begin(), m_body.end());
    return out;
}

bool DatWriter::writeFile(const std::string& path) const {
    const std::vector<uint8_t> data = bytes();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose comes first so the file is closed even after a short write; its result counts because
    // buffered data may only reach the disk then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace tablec
