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

size_t HandoffQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(work_);
    }
    // Run outside the lock: work may post more (it waits for the next drain).
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Console::writef("HandoffQueue: work failed: %s", e.what());
        } catch (...) {
            Console::write("HandoffQueue: work failed with an unknown exception");
        }
    }
    return batch.size();
}

size_t HandoffQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return work_.size();
}

void HandoffQueue::clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(work_);
    }
}

}  // namespace eng
