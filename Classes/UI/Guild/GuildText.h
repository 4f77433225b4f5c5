#pragma once
// A name field of a server record as a label shows it: up to its terminator or the field's end,
// and only its valid UTF-8 start (a bad byte ends the shown text).
#include <cstddef>
#include <string>

namespace Dunmarrow {

std::string ShownFieldText(const char* field, size_t size);

// The whole text is valid UTF-8 (an empty text is).
bool IsWholeUtf8(const std::string& text);

}  // namespace Dunmarrow
