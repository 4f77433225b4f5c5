#pragma once
// Work handed to the main thread by other threads (Java-side entry points, channel notifiers,
// loaders). post() may be called from any thread; the director drains the queue on the main
// thread at the start of each main-loop pass, before the scheduler step and the frame hook.
//
// drain() runs every frame, so it must cost nothing when there is nothing to do: the queue and
// the batch being run are two vectors that swap and keep their capacity, and an empty queue
// returns before touching either.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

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
    std::vector<std::function<void()>> work_;
    std::vector<std::function<void()>> batch_;  // the main thread's, between drains always empty
    bool draining_ = false;                     // a drain from inside a work item uses its own batch
};

}  // namespace eng
