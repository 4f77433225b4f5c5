#pragma once
// The fixed table from server error code to its key name in the error-text file.
namespace Dunmarrow {
namespace Game {

constexpr unsigned kErrorCodeCount = 137;  // codes 0..136
extern const char* const g_ErrorNames[kErrorCodeCount];

}  // namespace Game
}  // namespace Dunmarrow
