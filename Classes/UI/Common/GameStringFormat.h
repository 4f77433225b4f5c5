#pragma once
// Game strings used as printf formats come from a file: a string is formatted only when its
// conversions are exactly the ones the call site passes (same number, same kind, in order);
// any other string is shown as it stands, with one log line, so a string table can never make
// the formatter read an argument it was not given.
#include <initializer_list>
#include <string>

namespace Dunmarrow {
namespace Game {

// One argument of a checked format. Integers take "%d", "%i", "%u" with flags and width;
// floats "%f", "%e", "%g" (either case) with flags, width and precision; texts a plain "%s".
struct FormatArg {
    enum Kind { kInt, kFloat, kText };
    FormatArg(int v) : kind(kInt), i(v) {}
    FormatArg(unsigned v) : kind(kInt), i(v) {}
    FormatArg(long v) : kind(kInt), i(v) {}
    FormatArg(long long v) : kind(kInt), i(v) {}
    FormatArg(unsigned long v) : kind(kInt), i(static_cast<long long>(v)) {}
    FormatArg(unsigned long long v) : kind(kInt), i(static_cast<long long>(v)) {}
    FormatArg(float v) : kind(kFloat), f(v) {}
    FormatArg(double v) : kind(kFloat), f(v) {}
    FormatArg(const char* v) : kind(kText), s(v ? v : "") {}
    FormatArg(std::string v) : kind(kText), s(std::move(v)) {}

    Kind kind;
    long long i = 0;
    double f = 0;
    std::string s;
};

// The text with its conversions filled from `args`; "%%" becomes "%". A text whose
// conversions do not match the arguments in number and kind is returned unchanged (one log
// line). A null text gives an empty text.
std::string FormatChecked(const char* text, std::initializer_list<FormatArg> args);
// FormatChecked of game string `id`.
std::string FormatGameString(unsigned id, std::initializer_list<FormatArg> args);

// The text with its one integer conversion filled.
std::string FormatIntString(const char* text, long long value);
// FormatIntString of game string `id`.
std::string FormatGameStringInt(unsigned id, long long value);
// The text with its one plain text conversion ("%s") filled; any other text as it stands.
std::string FormatTextString(const char* text, const std::string& value);

}  // namespace Game
}  // namespace Dunmarrow
