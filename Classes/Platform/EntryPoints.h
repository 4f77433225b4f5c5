#pragma once
// The game's side of the native entry points that the Java side calls. Each one that
// touches screens, the network front or game state only hands its work to the main thread;
// the three that just log do so on the calling thread.
#include <string>

namespace Dunmarrow {
namespace Platform {

// Installs the handlers of every entry point (start-up, before the Java side may call).
void registerEntryPoints();

// The first quoted value of the publisher bridge's info text (only the log uses it).
std::string firstQuotedValue(const std::string& info);

}  // namespace Platform
}  // namespace Dunmarrow
