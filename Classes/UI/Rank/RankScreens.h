#pragma once
// Registers the rank list screen (interface 37) and makes the world-boss data the receiver of
// the world-boss records, whose damage the rank list shows as the player's own value.
namespace Dunmarrow {

void RegisterRankScreens();

}  // namespace Dunmarrow
