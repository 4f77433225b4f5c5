/*
 * Checks text as UTF-8 for showing and for input, relying on IsLegalUtf8String for the decoding.
 */
#include "UI/Guild/GuildText.h"

#include <cstdint>
#include <cstring>

#include "Core/CharSet.h"

namespace Dunmarrow {

std::string ShownFieldText(const char* field, size_t size) {
    if (!field || size == 0) return {};
    // The search is bounded because a field filled to its last byte has no terminator.
    const size_t n = strnlen(field, size);
    int32_t length = 0;
    int32_t bad = 0;
    if (n == 0) return {};
    if (IsLegalUtf8String(field, length, bad, n)) return std::string(field, n);
    return std::string(field, static_cast<size_t>(bad));
}

bool IsWholeUtf8(const std::string& text) {
    if (text.empty()) return true;
    int32_t length = 0;
    int32_t bad = 0;
    // The checked length must equal the text's size, so a check that ends early does not pass.
    return IsLegalUtf8String(text.c_str(), length, bad, text.size() + 1) && static_cast<size_t>(length) == text.size();
}

}  // namespace Dunmarrow
