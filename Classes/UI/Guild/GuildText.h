#pragma once
// A name field of a server record as a label shows it: up to its terminator or the field's end,
// and only its valid UTF-8 start (a bad byte ends the shown text).
#include <cstddef>
#include <string>

namespace Dunmarrow {

std::string ShownFieldText(const char* field, size_t size);

}  // namespace Dunmarrow
