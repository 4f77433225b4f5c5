#pragma once
// The wall clock that the shell's throttles read (the disconnect box's 2 s rule, the back key's
// one-per-second rule, timed log lines). Frame time comes from the director, never from here.
#include <functional>

namespace Dunmarrow {
namespace Engine {

// Seconds since the epoch, with microseconds.
double wallClockSeconds();
// Replaces the clock (tests); an empty function restores the system clock.
void setWallClock(std::function<double()> clock);

}  // namespace Engine
}  // namespace Dunmarrow
