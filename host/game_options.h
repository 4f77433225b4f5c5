#pragma once
// The options the host hands to the game itself: the random source's seed, the battle
// trace and the start of the wall clock. Applied after the options are read and before the
// game launches.
#include <string>

#include "options.h"

namespace host {

// False with a message when an option cannot be honoured (the trace file cannot be written).
bool applyGameOptions(const Options& options, std::string* error);
// Closes what applyGameOptions opened; after the run.
void finishGameOptions();

}  // namespace host
