/*
 * Keeps the reference counts, a count of live objects, and the pool whose drain carries out the
 * releases that autorelease postponed. Whoever wants an autoreleased object to outlast the next
 * drain must retain it first.
 */
#include "ref.h"

#include <algorithm>
#include <atomic>

#include "console.h"

namespace eng {

namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

long Ref::liveObjects() { return g_live.load(); }

void Ref::retain() { ++refs_; }

void Ref::release() {
    if (refs_ == 0) {
        // A double release would otherwise delete twice; report it and leave the object alone.
        Console::write("Ref::release: released an object with no reference left");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

// Adding an object twice queues two releases, and each needs its own reference.
void AutoreleasePool::addObject(Ref* object) {
    if (object) objects_.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

size_t AutoreleasePool::drain() {
    // Swapping the list out first keeps this loop's iterators valid when a release runs a
    // destructor that autoreleases more objects.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
    return batch.size();
}

}  // namespace eng
