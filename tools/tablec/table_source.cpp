/*
 * Converts between readable table text and the binary .dat form, in both directions. parseSource
 * joins and splits the lines into a TableSource whose cells are still text, and tries each row
 * through compileSource so that an error can name its line. compileSource turns cells into bytes
 * through DatWriter. dumpDat walks the bytes with a column list and writes text that follows the
 * same cell rules. The cell helpers come in pairs, such as escape and unescape, and a change to
 * one side needs the same change to the other.
 */
#include "table_source.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tablec {
namespace {

// Returns a view into the caller's text, so that text must outlive the result.
std::string_view trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Splits on '|' that are not escaped; cells keep their escapes.
std::vector<std::string> splitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 0; i < line.size(); ++i) {
        // Takes the backslash and the next character as a pair, so an escaped bar does not split:
        // a \| b | c gives two cells. In \\| the pair is the two backslashes, and the bar after
        // them does split.
        if (line[i] == '\\' && i + 1 < line.size()) {
            cell += line[i];
            cell += line[++i];
        } else if (line[i] == '|') {
            cells.emplace_back(trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    // The last cell has no bar after it, so a line that ends in a bar gets an empty final cell.
    cells.emplace_back(trim(cell));
    return cells;
}

bool parseType(std::string_view t, ColumnType& out) {
    if (t == "int") out = ColumnType::Int;
    else if (t == "uint") out = ColumnType::Uint;
    else if (t == "float") out = ColumnType::Float;
    else if (t == "str") out = ColumnType::String;
    else return false;
    return true;
}

const char* typeName(ColumnType t) {
    switch (t) {
        case ColumnType::Int: return "int";
        case ColumnType::Uint: return "uint";
        case ColumnType::Float: return "float";
        case ColumnType::String: return "str";
    }
    return "?";
}

bool parseColumn(const std::string& cell, Column& out, std::string& error) {
    const size_t colon = cell.rfind(':');
    if (colon == std::string::npos) {
        error = "column \"" + cell + "\" has no type (name:type)";
        return false;
    }
    out.name = std::string(trim(std::string_view(cell).substr(0, colon)));
    if (!parseType(trim(std::string_view(cell).substr(colon + 1)), out.type)) {
        error = "column \"" + cell + "\": unknown type (int, uint, float, str)";
        return false;
    }
    out.repeat = 1;
    const size_t star = out.name.find('*');
    if (star != std::string::npos) {
        const std::string count = out.name.substr(star + 1);
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(count.c_str(), &end, 10);
        // An empty count, trailing characters, overflow and values outside 1 to 100000 are all
        // refused; the repeat decides how many field types parseSource adds.
        if (count.empty() || *end || errno || n < 1 || n > 100000) {
            error = "column \"" + cell + "\": bad repeat count";
            return false;
        }
        out.repeat = static_cast<int>(n);
    }
    if (out.name.empty()) {
        error = "column without a name";
        return false;
    }
    // Names are plain words, so a dump writes back exactly the header it read.
    const std::string base = out.name.substr(0, star);
    // Without a star, `star` is npos and `base` is the whole name. The cast matters because
    // isalnum is undefined for negative char values.
    for (const char c : base) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            error = "column \"" + cell + "\": a name is letters, digits and _";
            return false;
        }
    }
    // Catches a header such as *3:int, where out.name is "*3" and so passed the earlier empty
    // test.
    if (base.empty()) {
        error = "column without a name";
        return false;
    }
    return true;
}

// Returns the 32 bits to store, for signed and unsigned columns alike: "-5" in an int column gives
// 0xFFFFFFFB. Without a 0x prefix the base is 10, so "010" is ten.
bool parseInteger(const std::string& cell, bool isUnsigned, uint32_t& out) {
    if (cell.empty()) return false;
    const char* s = cell.c_str();
    bool negative = false;
    // The sign is taken off by hand because strtoull accepts a minus and wraps the value instead
    // of failing.
    if (*s == '-' || *s == '+') negative = (*s++ == '-');
    int base = 10;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s += 2;
    }
    // After the sign and prefix a digit is due; this refuses "--5", "0x" and "- 5", some of which
    // strtoull would take.
    if (!*s || *s == '-' || *s == '+' || *s == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(s, &end, base);
    if (*end || errno) return false;
    if (isUnsigned) {
        // Any minus sign is refused in a uint column, even "-0".
        if (negative || v > std::numeric_limits<uint32_t>::max()) return false;
        out = static_cast<uint32_t>(v);
        return true;
    }
    // The negative side reaches one further: "-2147483648" passes and "2147483648" does not. The
    // negation below is done in 64 bits, where that value fits.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    if (v > static_cast<unsigned long long>(limit)) return false;
    const long long signedValue = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    const int32_t i = static_cast<int32_t>(signedValue);
    std::memcpy(&out, &i, 4);
    return true;
}

bool parseFloat(const std::string& cell, float& out) {
    if (cell.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(cell.c_str(), &end);
    // The whole cell must be used, and a value out of range fails: "1e50" is too large for a
    // float.
    if (*end || errno == ERANGE) return false;
    out = v;
    return true;
}

bool unescape(const std::string& cell, std::string& out, std::string& error) {
    std::string_view s(cell);
    // Outer quotes go only when both are there. They protect blanks at the ends from trim, and ""
    // stands for an empty string.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // Happens, for example, when a cell is "abc\" with its quotes: stripping them leaves a
        // backslash with nothing after it.
        if (++i == s.size()) {
            error = "string ends in a lone backslash";
            return false;
        }
        switch (s[i]) {
            case '|': out += '|'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            default:
                error = std::string("unknown escape \\") + s[i];
                return false;
        }
    }
    return true;
}

// Writes text so that splitCells and unescape give it back. Quotes are added where a bare cell
// would change meaning: blanks at the ends would be trimmed, a first quote could be taken for a
// wrapper, and a first # or @ could turn the row into a comment or a directive.
std::string escape(std::string_view text) {
    std::string out;
    const bool quote = !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                                         text.back() == '\t' || text.front() == '"' || text.front() == '#' ||
                                         text.front() == '@');
    if (quote) out += '"';
    for (char c : text) {
        switch (c) {
            case '|': out += "\\|"; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            // A quote needs its backslash only inside a quoted cell, so a"b is written as it is.
            case '"': out += quote ? "\\\"" : "\""; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    if (quote) out += '"';
    return out;
}

// Offset of the first byte that breaks UTF-8 (overlongs, surrogates and values past U+10FFFF
// included), or npos when the text is valid.
size_t firstBadUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong forms.
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            // `lo` and `hi` narrow only the first byte after the lead. E0 80 80 fails because 0x80
            // is below 0xA0, and ED A0 80, a surrogate, fails because 0xA0 is above 0x9F.
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return i;
        }
        // Checked before the loop reads ahead. The offset returned is that of the lead byte, also
        // when a later byte is the bad one.
        if (s.size() - i < len) return i;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return i;
        }
        i += len;
    }
    return std::string_view::npos;
}

}  // namespace

// Clears `out` first, but a failure later on can leave it partly filled, so its content counts
// only when this returns true.
bool parseSource(std::string_view text, TableSource& out, SourceError& error) {
    out = TableSource{};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        error = {1, "file starts with a byte-order mark (save as UTF-8 without one)"};
        return false;
    }
    if (const size_t bad = firstBadUtf8(text); bad != std::string_view::npos) {
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + bad, '\n'));
        error = {line, "text is not valid UTF-8"};
        return false;
    }
    std::vector<int> rowLines;
    bool haveHeader = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // One logical line: physical lines joined while they end in a backslash.
        std::string logical;
        // Errors in a joined row name its first physical line.
        const int firstLine = lineNo + 1;
        bool more = true;
        while (more && pos <= text.size()) {
            size_t nl = text.find('\n', pos);
            if (nl == std::string_view::npos) nl = text.size();
            std::string_view physical = text.substr(pos, nl - pos);
            pos = nl + 1;
            ++lineNo;
            if (!physical.empty() && physical.back() == '\r') physical.remove_suffix(1);
            // A trailing backslash continues the row, unless it is itself escaped.
            size_t slashes = 0;
            while (slashes < physical.size() && physical[physical.size() - 1 - slashes] == '\\') ++slashes;
            // An odd number of backslashes continues the line and an even number is made of
            // escaped pairs. On the last line there is nothing to join, so the backslash stays in
            // the text.
            more = (slashes % 2) == 1 && pos < text.size();
            if (more) physical.remove_suffix(1);
            logical.append(physical);
        }
        const std::string_view line = trim(logical);
        // The test comes after joining, so a comment that ends in a backslash takes the next line
        // with it.
        if (line.empty() || line.front() == '#') continue;
        if (line.substr(0, 7) == "@header") {
            uint32_t word = 0;
            // Parsed as a signed integer, whose bits are copied back into headerWord below.
            if (haveHeader || !parseInteger(std::string(trim(line.substr(7))), false, word)) {
                error = {firstLine, "@header takes one integer and comes before the column header"};
                return false;
            }
            std::memcpy(&out.headerWord, &word, 4);
            continue;
        }
        std::vector<std::string> cells = splitCells(line);
        if (!haveHeader) {
            for (const std::string& cell : cells) {
                Column column;
                std::string message;
                if (!parseColumn(cell, column, message)) {
                    error = {firstLine, message};
                    return false;
                }
                // `columns` keeps one entry per header cell, `fieldTypes` one per value: id:int |
                // hp*3:int gives 2 columns and 4 field types, so each row needs 4 cells.
                for (int i = 0; i < column.repeat; ++i) out.fieldTypes.push_back(column.type);
                out.columns.push_back(column);
            }
            haveHeader = true;
            continue;
        }
        if (cells.size() != out.fieldTypes.size()) {
            error = {firstLine, "row has " + std::to_string(cells.size()) + " cells, the header " +
                                    std::to_string(out.fieldTypes.size()) + " columns"};
            return false;
        }
        out.rows.push_back(std::move(cells));
        rowLines.push_back(firstLine);
    }
    if (!haveHeader) {
        // No single line is at fault, so the line is 0.
        error = {0, "no column header"};
        return false;
    }
    // Check every cell now so a source error names its line.
    std::vector<uint8_t> scratch;
    TableSource copy;
    for (size_t r = 0; r < out.rows.size(); ++r) {
        copy.fieldTypes = out.fieldTypes;
        copy.rows.assign(1, out.rows[r]);
        if (!compileSource(copy, scratch, error)) {
            error.line = rowLines[r];
            return false;
        }
    }
    return true;
}

// Checks row widths itself, so it also works on a TableSource that did not come from parseSource.
// `out` is set only when every row compiled.
bool compileSource(const TableSource& source, std::vector<uint8_t>& out, SourceError& error) {
    DatWriter writer;
    writer.setColumnTypes(source.fieldTypes).setHeaderWord(source.headerWord);
    std::string text;
    for (size_t r = 0; r < source.rows.size(); ++r) {
        const std::vector<std::string>& row = source.rows[r];
        if (row.size() != source.fieldTypes.size()) {
            error = {0, "row " + std::to_string(r + 1) + " has the wrong number of cells"};
            return false;
        }
        for (size_t c = 0; c < row.size(); ++c) {
            const ColumnType type = source.fieldTypes[c];
            const std::string& cell = row[c];
            bool ok = true;
            std::string message;
            if (type == ColumnType::Int || type == ColumnType::Uint) {
                uint32_t v = 0;
                ok = parseInteger(cell, type == ColumnType::Uint, v);
                // parseInteger already gives the stored bits, so u32 serves both integer types.
                if (ok) writer.u32(v);
            } else if (type == ColumnType::Float) {
                float v = 0;
                ok = parseFloat(cell, v);
                if (ok) writer.f32(v);
            } else {
                ok = unescape(cell, text, message);
                // The length is stored as a signed 32-bit word, so a longer text cannot be
                // described.
                if (ok && text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) ok = false;
                if (ok) writer.str(text);
            }
            if (!ok) {
                error = {0, "column " + std::to_string(c + 1) + ": \"" + cell + "\" is not a valid " +
                                typeName(type) + (message.empty() ? "" : " (" + message + ")")};
                return false;
            }
        }
        writer.endRow();
    }
    out = writer.bytes();
    return true;
}

bool compileText(std::string_view text, std::vector<uint8_t>& out, SourceError& error) {
    TableSource source;
    // The second step runs only on a source that parsed, so `error` belongs to the step that
    // failed.
    return parseSource(text, source, error) && compileSource(source, out, error);
}

// Needs columns that match the file, since field types are taken from them and not from the file's
// own column words. Every read is checked against the bytes left.
bool dumpDat(const std::vector<uint8_t>& dat, const std::vector<Column>& columns, std::string& text,
             std::string& error) {
    size_t pos = 0;
    auto word = [&](uint32_t& v) {
        // `pos` never passes dat.size(), because each advance is checked first; that keeps this
        // unsigned subtraction from wrapping.
        if (dat.size() - pos < 4) return false;
        v = static_cast<uint32_t>(dat[pos]) | static_cast<uint32_t>(dat[pos + 1]) << 8 |
            static_cast<uint32_t>(dat[pos + 2]) << 16 | static_cast<uint32_t>(dat[pos + 3]) << 24;
        pos += 4;
        return true;
    };
    auto asInt = [](uint32_t v) {
        int32_t i;
        std::memcpy(&i, &v, 4);
        return i;
    };
    // Expands repeats as parseSource does, so hp*3:int counts as three fields against the file's
    // column count.
    std::vector<ColumnType> types;
    for (const Column& c : columns)
        for (int i = 0; i < c.repeat; ++i) types.push_back(c.type);

    uint32_t header = 0, rows = 0, cols = 0;
    if (!word(header) || !word(rows) || !word(cols)) {
        error = "file shorter than its 12-byte header";
        return false;
    }
    if (asInt(rows) < 0 || asInt(cols) < 0) {
        error = "negative row or column count";
        return false;
    }
    if (cols != types.size()) {
        error = "file has " + std::to_string(cols) + " columns, the source " + std::to_string(types.size());
        return false;
    }
    // Dividing the bytes left avoids a product that could overflow for a large count.
    if ((dat.size() - pos) / 4 < cols) {
        error = "column words run past the end of the file";
        return false;
    }
    pos += static_cast<size_t>(cols) * 4;

    text.clear();
    // Goes first because parseSource refuses @header after the column header.
    if (asInt(header) != 0) text += "@header " + std::to_string(asInt(header)) + "\n";
    for (size_t c = 0; c < columns.size(); ++c) {
        // Written per column, not per field: the name still carries its repeat, such as hp*3.
        text += (c ? " | " : "") + columns[c].name + ":" + typeName(columns[c].type);
    }
    text += "\n";
    char number[64];
    for (uint32_t r = 0; r < rows; ++r) {
        const size_t rowStart = text.size();
        for (size_t c = 0; c < types.size(); ++c) {
            uint32_t v = 0;
            // Each field starts with one 32-bit word, which is the value itself or, for a string,
            // its length in bytes.
            if (!word(v)) {
                error = "row " + std::to_string(r + 1) + " ends early";
                return false;
            }
            if (c) text += " | ";
            switch (types[c]) {
                case ColumnType::Int: text += std::to_string(asInt(v)); break;
                case ColumnType::Uint: text += std::to_string(v); break;
                case ColumnType::Float: {
                    float f;
                    std::memcpy(&f, &v, 4);
                    // Nine significant digits are enough for a finite float to read back as the
                    // same value: 0.1f is written as 0.100000001.
                    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(f));
                    text += number;
                    break;
                }
                case ColumnType::String: {
                    const int32_t n = asInt(v);
                    // The sign is tested before the cast, which would turn a negative length into
                    // a huge one.
                    if (n < 0 || static_cast<size_t>(n) > dat.size() - pos) {
                        error = "row " + std::to_string(r + 1) + ": bad string length";
                        return false;
                    }
                    text += escape(std::string_view(reinterpret_cast<const char*>(dat.data() + pos), n));
                    pos += static_cast<size_t>(n);
                    break;
                }
            }
        }
        // A lone empty string cell would leave a blank line, which the parser skips: a row is
        // never blank, so the cell is written quoted.
        if (!types.empty() && text.size() == rowStart) text += "\"\"";
        text += "\n";
    }
    // Bytes left over mean the counts and the content disagree, so the dump fails although `text`
    // is already filled.
    if (pos != dat.size()) {
        error = std::to_string(dat.size() - pos) + " bytes after the last row";
        return false;
    }
    return true;
}

}  // namespace tablec
