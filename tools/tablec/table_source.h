#pragma once
// The readable table source (see docs/tables.md): parsing it into a .dat and dumping a .dat
// back to source text given the source's columns.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dat_writer.h"

namespace tablec {

struct Column {
    std::string name;  // as written in the header, "skill*4" included
    ColumnType type = ColumnType::Int;
    int repeat = 1;
};

struct TableSource {
    int32_t headerWord = 0;
    std::vector<Column> columns;           // as written in the header
    std::vector<ColumnType> fieldTypes;    // one per file column, repeats expanded
    std::vector<std::vector<std::string>> rows;  // cells as written (unescaped later)
};

struct SourceError {
    int line = 0;  // 1-based; 0 when not tied to a line
    std::string message;
};

// Parses source text; false with the first error.
bool parseSource(std::string_view text, TableSource& out, SourceError& error);
// Encodes a parsed source; false with the first cell that is not a valid value.
bool compileSource(const TableSource& source, std::vector<uint8_t>& out, SourceError& error);
// Both steps.
bool compileText(std::string_view text, std::vector<uint8_t>& out, SourceError& error);

// Source text of a .dat laid out by `columns` (the header of its source). False, with a message,
// when the file is shorter than its header or rows say, or a string length is negative.
bool dumpDat(const std::vector<uint8_t>& dat, const std::vector<Column>& columns, std::string& text,
             std::string& error);

}  // namespace tablec
