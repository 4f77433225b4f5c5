// The hand-off queue between foreign threads and the main thread.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/handoff_queue.h"

using namespace eng;

namespace {

TEST(HandoffQueueThreads, WorkFromTwoThreadsRunsOnTheMainThreadInPostingOrder) {
    Director::getInstance()->reset();
    HandoffQueue& q = HandoffQueue::instance();
    constexpr int kPerThread = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> seen[2];  // written on the main thread only
    std::atomic<int> offMain{0};
    std::atomic<int> posted{0};

    auto producer = [&](int which) {
        for (int i = 0; i < kPerThread; ++i) {
            q.post([&, which, i] {
                if (std::this_thread::get_id() != mainThread) ++offMain;
                seen[which].push_back(i);
            });
            ++posted;
        }
    };
    std::thread a(producer, 0), b(producer, 1);
    // The main loop keeps running while the others post, as it does in the game.
    size_t ran = 0;
    while (posted.load() < 2 * kPerThread) ran += q.drain();
    a.join();
    b.join();
    ran += q.drain();

    EXPECT_EQ(ran, size_t(2 * kPerThread));
    EXPECT_EQ(offMain.load(), 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kPerThread));
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(s[i], i);
    }
}

TEST(HandoffQueueThreads, DirectorDrainsBeforeTheFrameHook) {
    Director* d = Director::getInstance();
    d->reset();
    std::atomic<bool> ran{false};
    bool seenByHook = false;
    d->setFrameHook([&](float) { seenByHook = ran.load(); });
    std::thread t([&] { HandoffQueue::instance().post([&] { ran = true; }); });
    t.join();
    d->mainLoop(1.0f / 60);
    EXPECT_TRUE(seenByHook);
    d->reset();
}

TEST(HandoffQueue, AThrowingItemIsLoggedAndTheRestStillRun) {
    HandoffQueue& q = HandoffQueue::instance();
    q.clear();
    int after = 0;
    q.post([] { throw std::runtime_error("boom"); });
    q.post([&] { ++after; });
    EXPECT_EQ(q.drain(), 2u);
    EXPECT_EQ(after, 1);
}

}  // namespace
