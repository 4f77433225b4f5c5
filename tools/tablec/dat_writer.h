#pragma once
// Writes table files (.dat) byte for byte: header word, row count, column count, one word per
// column, then the rows. Used by the table compiler and by tests that make tiny tables in code.
//
//   tablec::DatWriter w(3);              // three columns
//   w.i32(20001).str("Mira").f32(1.5f).endRow();
//   std::vector<uint8_t> bytes = w.bytes();
//
// The writer does not check fields against the columns: tests use that to build broken files
// (override the counts, cut the bytes, write a negative string length with i32()).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tablec {

// The column word the compiler writes for each column (the reader skips these words).
enum class ColumnType : int32_t { Int = 1, Uint = 2, Float = 3, String = 4 };

class DatWriter {
public:
    // `columns` column words of 0; setColumnTypes() writes the compiler's words instead.
    explicit DatWriter(int columns = 0, int32_t headerWord = 0);

    DatWriter& setColumnTypes(const std::vector<ColumnType>& types);
    DatWriter& setHeaderWord(int32_t word);

    DatWriter& i32(int32_t value);
    DatWriter& u32(uint32_t value);
    DatWriter& f32(float value);
    // Length and bytes; an empty text is written as length 0 (no string).
    DatWriter& str(std::string_view text);
    // Any bytes, unframed (broken files in tests).
    DatWriter& raw(const void* data, size_t size);
    // Several ints at once (long runs of integer fields).
    DatWriter& ints(std::initializer_list<int32_t> values);
    DatWriter& repeatI32(int32_t value, int count);
    DatWriter& repeatF32(float value, int count);

    // Ends a row: the row count written is the number of endRow() calls unless overridden.
    DatWriter& endRow();

    // Counts that differ from what was written (broken files in tests).
    DatWriter& overrideRowCount(int32_t rows);
    DatWriter& overrideColumnCount(int32_t columns);

    int rowCount() const { return m_rows; }
    std::vector<uint8_t> bytes() const;
    // Writes bytes() to a file; false with errno intact when it cannot.
    bool writeFile(const std::string& path) const;

private:
    void put32(uint32_t v);

    int32_t m_header;
    std::vector<int32_t> m_columnWords;
    std::vector<uint8_t> m_body;
    int m_rows = 0;
    bool m_rowOverride = false;
    int32_t m_rowCountOverride = 0;
    bool m_columnOverride = false;
    int32_t m_columnCountOverride = 0;
};

}  // namespace tablec
