/*
 * Reads the system time unless a replacement function is set, which then answers each call until
 * an empty one is stored.
 */
#include "Engine/ShellClock.h"

#include <sys/time.h>

namespace Dunmarrow {
namespace Engine {

namespace {
// Built on first use, whatever the static initialisation order.
std::function<double()>& clock() {
    static std::function<double()> c;
    return c;
}
}  // namespace

double wallClockSeconds() {
    if (clock()) return clock()();
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + now.tv_usec / 1e6;
}

void setWallClock(std::function<double()> c) { clock() = std::move(c); }

}  // namespace Engine
}  // namespace Dunmarrow
