/*
 * Steps one 48-bit linear congruential state shared by all callers, so a replay needs the same
 * seed and the same order of draws.
 */
#include "Core/Random.h"

#include <ctime>

namespace Dunmarrow {
namespace Random {
namespace {

constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;

uint64_t g_state = 0x1234ABCD330EULL;  // srand48(0x1234ABCD)'s state, libc's start value
bool g_hasOverride = false;
long g_override = 0;

}  // namespace

void Seed(long seed) {
    // Only the low 32 bits of the seed count: Seed(1) gives state 0x1330E.
    g_state = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

long Next() {
    // The product may wrap at 2^64 without harm: 2^48 divides 2^64, so the masked bits stay exact.
    g_state = (kMultiplier * g_state + kIncrement) & kMask;
    return static_cast<long>(g_state >> 17);
}

void SetStartupSeedOverride(long seed) {
    g_hasOverride = true;
    g_override = seed;
}

void ClearStartupSeedOverride() { g_hasOverride = false; }

long SeedAtStartup() {
    const long seed = g_hasOverride ? g_override : static_cast<long>(std::time(nullptr));
    Seed(seed);
    return seed;
}

}  // namespace Random
}  // namespace Dunmarrow
