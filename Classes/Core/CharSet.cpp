#include "Core/CharSet.h"

#include <cstring>

namespace Dunmarrow {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Sequence length announced by a lead byte, 0 when the byte cannot lead.
int32_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xFE) == 0xFC) return 6;
    if ((lead & 0xFC) == 0xF8) return 5;
    if ((lead & 0xF8) == 0xF0) return 4;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xE0) == 0xC0) return 2;
    return 0;
}

}  // namespace

bool IsLegalUtf8Word(const char* text, int32_t length, int32_t start, int32_t size) {
    if (!text || start < 0 || size <= 0) return false;
    if (static_cast<int64_t>(start) + size > length) return false;
    for (int32_t i = 1; i < size; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[start + i]))) return false;
    }
    return true;
}

bool IsLegalUtf8String(const char* text, int32_t& length, int32_t& position, size_t capacity) {
    length = 0;
    position = 0;
    if (!text) return false;
    const size_t n = strnlen(text, capacity);
    // Texts of the game are far below 2 GiB; a longer one is not a text we accept.
    if (n == 0 || n > static_cast<size_t>(INT32_MAX)) return false;
    length = static_cast<int32_t>(n);
    int32_t i = 0;
    while (i < length) {
        const int32_t size = sequenceLength(static_cast<unsigned char>(text[i]));
        if (size == 0 || !IsLegalUtf8Word(text, length, i, size)) {
            position = i;
            return false;
        }
        i += size;
    }
    return true;
}

size_t Utf8CutLength(const char* text, size_t length, size_t room) {
    if (length <= room) return length;
    // Step back from the first byte that does not fit while it continues a character. The
    // longest form has five continuation bytes; a longer run is not UTF-8, so cut it anywhere.
    size_t cut = room;
    for (; cut > 0 && room - cut <= 5; --cut) {
        if (!isContinuation(static_cast<unsigned char>(text[cut]))) return cut;
    }
    return (cut == 0 && !isContinuation(static_cast<unsigned char>(text[0]))) ? 0 : room;
}

}  // namespace Dunmarrow
