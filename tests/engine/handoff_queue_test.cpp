// The hand-off queue between foreign threads and the main thread.
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/handoff_queue.h"
#include "engine/node.h"

using namespace eng;

// Every allocation of this executable goes through here; a test arms the counter for the
// calling thread only, around the code it measures. The whole plain family is replaced, so
// that no allocation is freed by another family's delete (the sanitizers bring their own), and
// kept out of line so the compiler does not match a free() against a new at a call site.
namespace {
thread_local bool t_countAllocations = false;
thread_local size_t t_allocations = 0;

__attribute__((noinline)) void* countedAlloc(std::size_t size) noexcept {
    if (t_countAllocations) ++t_allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
__attribute__((noinline)) void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAlloc(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

template <typename F>
size_t allocationsIn(F&& f) {
    t_allocations = 0;
    t_countAllocations = true;
    f();
    t_countAllocations = false;
    return t_allocations;
}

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

// The queue is drained every frame: with nothing posted, neither the drain nor a whole
// main-loop pass over a still scene may allocate (the counter would see the batch it built).
TEST(HandoffQueue, AFrameWithNothingToDoAllocatesNothing) {
    Director* d = Director::getInstance();
    d->reset();
    Scene* scene = Scene::create();
    for (int i = 0; i < 20; ++i) scene->addChild(Node::create(), i);
    d->runWithScene(scene);
    HandoffQueue& q = HandoffQueue::instance();
    // Work has come and gone before: the kept buffers have their capacity.
    int ran = 0;
    for (int i = 0; i < 3; ++i) q.post([&] { ++ran; });
    d->runFrames(3, 1.0f / 60);
    ASSERT_EQ(ran, 3);

    EXPECT_EQ(allocationsIn([&] { EXPECT_EQ(q.drain(), 0u); }), 0u);
    EXPECT_EQ(allocationsIn([&] { d->runFrames(10, 1.0f / 60); }), 0u);
    // Work posted after a quiet spell still runs, and the queue is quiet again afterwards.
    q.post([&] { ++ran; });
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(allocationsIn([&] { d->runFrames(2, 1.0f / 60); }), 0u);
    d->reset();
}

// Work that drains the queue itself (a nested pass) runs what was posted meanwhile.
TEST(HandoffQueue, ADrainInsideWorkRunsTheLaterItems) {
    HandoffQueue& q = HandoffQueue::instance();
    q.clear();
    std::vector<int> order;
    q.post([&] {
        order.push_back(1);
        q.post([&] { order.push_back(3); });
        EXPECT_EQ(q.drain(), 1u);
        order.push_back(2);
    });
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(q.pending(), 0u);
}

}  // namespace
