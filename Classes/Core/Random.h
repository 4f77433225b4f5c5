#pragma once
// The game's one random source: the 48-bit generator of srand48/lrand48 in a state of its own,
// so that no libc call (and no library that reseeds libc) can move it. A battle replays bit for
// bit from its seed; every draw of the game goes through here.
#include <cstdint>

namespace Dunmarrow {
namespace Random {

// x = (seed mod 2^32) x 2^16 + 0x330E, as srand48 does.
void Seed(long seed);
// The next draw, 0 to 2^31 - 1: bits 47 to 17 of x' = (0x5DEECE66D x + 0xB) mod 2^48.
long Next();

// Start-up seeding: the clock, unless an override was given first (the host's --seed).
void SetStartupSeedOverride(long seed);
void ClearStartupSeedOverride();
// Seeds from the override or the current time; answers the seed used.
long SeedAtStartup();

}  // namespace Random
}  // namespace Dunmarrow
