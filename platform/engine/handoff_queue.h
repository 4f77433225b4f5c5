#pragma once
// Work handed to the main thread by other threads (Java-side entry points, channel notifiers,
// loaders). post() may be called from any thread; the director drains the queue on the main
// thread at the start of each main-loop pass, before the scheduler step and the frame hook.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace eng {

class HandoffQueue {
public:
    static HandoffQueue& instance();

    void post(std::function<void()> work);
    // Runs the work queued before the call, in posting order; work posted while draining waits for
    // the next drain. A throwing work item is logged and does not stop the rest. Returns the
    // number of items run.
    size_t drain();
    size_t pending() const;
    void clear();

    HandoffQueue() = default;
    HandoffQueue(const HandoffQueue&) = delete;
    HandoffQueue& operator=(const HandoffQueue&) = delete;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> work_;
};

}  // namespace eng
