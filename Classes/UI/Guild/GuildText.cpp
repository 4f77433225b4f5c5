#include "UI/Guild/GuildText.h"

#include <cstdint>
#include <cstring>

#include "Core/CharSet.h"

namespace Dunmarrow {

std::string ShownFieldText(const char* field, size_t size) {
    if (!field || size == 0) return {};
    const size_t n = strnlen(field, size);
    int32_t length = 0;
    int32_t bad = 0;
    if (n == 0) return {};
    if (IsLegalUtf8String(field, length, bad, n)) return std::string(field, n);
    return std::string(field, static_cast<size_t>(bad));
}

}  // namespace Dunmarrow
