#pragma once
// The host script's `dump player`: the player model as console lines, one per record, in
// "key value" words that keep their order, so end-to-end tests can read what the screens did.
// The format is documented in docs/engine.md.
#include <string>
#include <vector>

namespace Dunmarrow {
namespace Engine {

// The lines of one dump, from "player dump begin" to "player dump end".
std::vector<std::string> DescribePlayer();
// Registers "dump player" on the application's command channel.
void InstallPlayerDump();

}  // namespace Engine
}  // namespace Dunmarrow
