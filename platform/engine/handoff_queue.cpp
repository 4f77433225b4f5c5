#include "handoff_queue.h"

#include <exception>

#include "console.h"

namespace eng {

HandoffQueue& HandoffQueue::instance() {
    static HandoffQueue queue;
    return queue;
}

void HandoffQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    work_.push_back(std::move(work));
}

namespace {

void runAll(std::vector<std::function<void()>>& batch) {
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Console::writef("HandoffQueue: work failed: %s", e.what());
        } catch (...) {
            Console::write("HandoffQueue: work failed with an unknown exception");
        }
    }
}

}  // namespace

size_t HandoffQueue::drain() {
    std::vector<std::function<void()>> nested;
    std::vector<std::function<void()>>& batch = draining_ ? nested : batch_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (work_.empty()) return 0;
        batch.swap(work_);  // work_ takes the empty batch's capacity
    }
    // Run outside the lock: work may post more (it waits for the next drain).
    const bool outer = !draining_;
    draining_ = true;
    runAll(batch);
    if (outer) draining_ = false;
    const size_t ran = batch.size();
    batch.clear();  // keeps the capacity for the next swap
    return ran;
}

size_t HandoffQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return work_.size();
}

void HandoffQueue::clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(work_);
    }
}

}  // namespace eng
