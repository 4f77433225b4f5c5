/*
 * Strict wrappers around the C number parsers: the whole text must be used up, and `out` is
 * written only on success.
 */
#include "text_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace battlerun {

bool parseInteger(const std::string& text, int64_t lo, int64_t hi, int64_t* out) {
    if (text.empty() || text[0] == ' ' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // errno catches values too big for 64 bits, which strtoll clamps; the end test refuses "12x".
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parseUnsigned64(const std::string& text, uint64_t* out) {
    // strtoull would accept "-1" and wrap it to a huge number, so a digit must come first.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *out = v;
    return true;
}

bool parseNumber(const std::string& text, double lo, double hi, double* out) {
    if (text.empty() || text[0] == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also reads "nan", which passes both range comparisons, hence the isfinite test.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    *out = v;
    return true;
}

}  // namespace battlerun
