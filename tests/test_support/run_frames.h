#pragma once
// Runs main-loop passes of 1/60 s until a condition holds, bounded by wall time: for work that
// another thread finishes and the main loop then delivers.
#include <chrono>
#include <thread>

#include "engine/director.h"

namespace dmtest {

template <class F>
bool runFramesUntil(F done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        eng::Director::getInstance()->runFrames(1, 1.0f / 60.0f);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace dmtest
