#pragma once
// Game strings used as printf formats come from a file: only a string holding exactly one
// integer conversion (or, for texts, one "%s") is formatted; any other is shown as it stands (with a log line), so a
// string table can never make the formatter read an argument it was not given.
#include <string>

namespace Dunmarrow {
namespace Game {

// The text with its one integer conversion ("%d", "%i", "%u" with flags and width) filled.
std::string FormatIntString(const char* text, long long value);
// FormatIntString of game string `id`.
std::string FormatGameStringInt(unsigned id, long long value);
// The text with its one plain text conversion ("%s") filled; any other text as it stands.
std::string FormatTextString(const char* text, const std::string& value);

}  // namespace Game
}  // namespace Dunmarrow
