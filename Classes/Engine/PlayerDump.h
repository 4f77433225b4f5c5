#pragma once
// The host script's `dump player`: the player model as console lines, one per record, in
// "key value" words that keep their order, so end-to-end tests can read what the screens did.
// The format is documented in docs/engine.md.
#include <functional>
#include <string>
#include <vector>

namespace Dunmarrow {
namespace Engine {

// The lines of one dump, from "player dump begin" to "player dump end".
std::vector<std::string> DescribePlayer();
// Registers "dump player" on the application's command channel.
void InstallPlayerDump();
// A section that a library above the shell adds, printed after the role's own lines; sections print
// in the order first set, and setting a name again replaces its section (an empty one drops it).
using PlayerDumpSection = std::function<void(std::vector<std::string>& out)>;
void SetPlayerDumpSection(const std::string& name, PlayerDumpSection section);

}  // namespace Engine
}  // namespace Dunmarrow
