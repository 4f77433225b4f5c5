#pragma once
// Whole-number parsing shared by the runner's option, lineup and script readers: the whole text
// must be a decimal integer inside [lo, hi].
#include <cstdint>
#include <string>

namespace battlerun {

bool parseInteger(const std::string& text, int64_t lo, int64_t hi, int64_t* out);
bool parseUnsigned64(const std::string& text, uint64_t* out);
// A finite decimal number inside [lo, hi].
bool parseNumber(const std::string& text, double lo, double hi, double* out);

}  // namespace battlerun
