/*
 * Runs callbacks once per step from two lists, updates sorted by priority and timers in the order
 * they were added. While a step runs, neither list is resized: new entries wait in pending_, and
 * removed ones are only marked dead. The end of the step merges the pending entries and erases the
 * dead ones. Outside a step the same calls change the lists directly. Pausing is kept per target,
 * apart from the entries, so one flag covers a target's update and all its timers.
 */
#include "scheduler.h"

#include <algorithm>
#include <cmath>

#include "ref.h"

namespace eng {

// One record serves both kinds: priority matters only to updates; key, interval, delay, repeat and
// the clock fields only to timers. target is compared but never dereferenced. keepAlive is not
// owned between calls, so an object must be unscheduled before it is destroyed.
struct Scheduler::Entry {
    const void* target = nullptr;
    std::string key;  // empty for an update entry
    Callback callback;
    Ref* keepAlive = nullptr;
    bool isUpdate = false;
    int priority = 0;
    uint64_t sequence = 0;
    float interval = 0.0f;
    float delay = 0.0f;
    unsigned int repeat = kRepeatForever;
    unsigned int fired = 0;
    double elapsed = 0.0;  // since the previous call
    double carry = 0.0;    // how far the previous call came after its due time
    bool alive = true;
};

namespace {
// Float sums of even frame steps fall a hair short of the interval (60 x 1/60 < 1); a timer
// that is due within this margin fires now rather than one frame late.
constexpr double kDueMargin = 1e-5;
}  // namespace

Scheduler::Scheduler() = default;
// Defaulted here rather than in the header because destroying the unique_ptr lists needs the
// complete Entry type.
Scheduler::~Scheduler() = default;

// Finds the first entry that sorts after the new one. With priorities 0, 0, 5 in the list, a new 0
// has the highest sequence among the zeros and lands just before the 5.
void Scheduler::insertUpdate(std::unique_ptr<Entry> entry) {
    auto at = std::upper_bound(updates_.begin(), updates_.end(), entry,
                               [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                                   if (a->priority != b->priority) return a->priority < b->priority;
                                   return a->sequence < b->sequence;
                               });
    updates_.insert(at, std::move(entry));
}

// Searches pending_ too, so an update added earlier in the same step is found and changed instead
// of being added twice. Dead entries are skipped, since they may stay listed until the step ends.
Scheduler::Entry* Scheduler::findUpdate(const void* target) const {
    for (const auto* list : {&updates_, &pending_}) {
        for (const auto& e : *list) {
            if (e->alive && e->isUpdate && e->target == target) return e.get();
        }
    }
    return nullptr;
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto* list : {&timers_, &pending_}) {
        for (const auto& e : *list) {
            if (e->alive && !e->isUpdate && e->target == target && e->key == key) return e.get();
        }
    }
    return nullptr;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback,
                               Ref* keepAlive) {
    if (!callback) return;
    // The flag belongs to the target, so this also pauses or resumes the timers it already has.
    paused_[target] = paused;
    if (Entry* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            existing->callback = std::move(callback);
            existing->keepAlive = keepAlive;
            return;
        }
        existing->alive = false;  // a new priority: re-insert at its place
        dirty_ = true;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->callback = std::move(callback);
    e->keepAlive = keepAlive;
    e->isUpdate = true;
    e->priority = priority;
    e->sequence = ++sequence_;
    // Inserting into updates_ during a step would shift the entries under the index loop in
    // update(), and one could run twice.
    if (stepping_) {
        pending_.push_back(std::move(e));
    } else {
        insertUpdate(std::move(e));
        if (dirty_) compact();
    }
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Entry* e = findUpdate(target)) {
        e->alive = false;
        dirty_ = true;
        if (!stepping_) compact();
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(const std::string& key, const void* target, Callback callback, float interval,
                         unsigned int repeat, float delay, bool paused, Ref* keepAlive) {
    if (!callback) return;
    paused_[target] = paused;
    // A key that is already scheduled keeps its place in the list; only its settings and clock are
    // replaced.
    Entry* e = findTimer(key, target);
    if (!e) {
        auto made = std::make_unique<Entry>();
        made->target = target;
        made->key = key;
        made->sequence = ++sequence_;
        e = made.get();
        (stepping_ ? pending_ : timers_).push_back(std::move(made));
    }
    e->callback = std::move(callback);
    e->keepAlive = keepAlive;
    // Negative times are treated as 0.
    e->interval = std::max(0.0f, interval);
    e->delay = std::max(0.0f, delay);
    e->repeat = repeat;
    e->fired = 0;
    e->elapsed = 0.0;
    e->carry = 0.0;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* e = findTimer(key, target)) {
        e->alive = false;
        dirty_ = true;
        if (!stepping_) compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    bool any = false;
    for (auto* list : {&updates_, &timers_, &pending_}) {
        for (auto& e : *list) {
            if (e->alive && e->target == target) {
                e->alive = false;
                any = true;
            }
        }
    }
    // Forgets the pause as well, so a later object at the same address does not inherit it.
    paused_.erase(target);
    if (any) {
        dirty_ = true;
        if (!stepping_) compact();
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_, &pending_}) {
        for (auto& e : *list) e->alive = false;
    }
    paused_.clear();
    dirty_ = true;
    if (!stepping_) compact();
}

// Works for a target with nothing scheduled, but a later schedule call overwrites the flag with
// its own paused argument.
void Scheduler::pauseTarget(const void* target) { paused_[target] = true; }

void Scheduler::resumeTarget(const void* target) {
    auto it = paused_.find(target);
    if (it != paused_.end()) it->second = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

// Must not run during a step: erasing shifts the indices that update() walks and could destroy the
// callback being run.
void Scheduler::compact() {
    auto dead = [](const std::unique_ptr<Entry>& e) { return !e->alive; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), dead), pending_.end());
    dirty_ = false;
}

void Scheduler::update(float rawDt) {
    // With a time scale of 0, updates still run, with a dt of 0, and so do timers whose interval
    // and delay are 0; other timers stand still.
    const float dt = rawDt * timeScale_;
    stepping_ = true;
    // Entries are only marked dead while stepping, never erased, so indices stay valid and a
    // callback's own function object lives until it returns.
    for (size_t i = 0; i < updates_.size(); ++i) {
        Entry* e = updates_[i].get();
        // Tested at the entry's turn, so a callback can stop or pause one that comes later in the
        // same step.
        if (!e->alive || isTargetPaused(e->target)) continue;
        // Held in a local so that the release goes to the object that was retained, even if the
        // callback changes the entry's keepAlive.
        Ref* keep = e->keepAlive;
        if (keep) keep->retain();
        e->callback(dt);
        if (keep) keep->release();
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Entry* e = timers_[i].get();
        if (!e->alive || isTargetPaused(e->target)) continue;
        // Paused timers were skipped above, so time spent paused does not count towards the
        // interval.
        e->elapsed += dt;
        const float due = (e->fired == 0 && e->delay > 0.0f) ? e->delay : e->interval;
        // For an interval of 1 and steps of 0.4, the third step reaches 1.2 and is 0.2 late. That
        // 0.2 is carried, so the next call comes after two more steps, at 2.0 in total.
        const double late = e->elapsed + e->carry - due;
        if (late + kDueMargin < 0.0) continue;
        const float passed = static_cast<float>(e->elapsed);
        // The clock and the count are updated before the callback runs, so a callback that
        // schedules its own key again has its fresh values left intact.
        e->elapsed = 0.0;
        // The next due time counts from this one's, so uneven steps do not drift the timer.
        // Still at most one call per frame: whole intervals missed in a long frame are dropped
        // rather than fired in a burst (the callback's time covers them).
        e->carry = e->interval > 0.0f ? std::fmod(std::max(0.0, late), double(e->interval)) : 0.0;
        ++e->fired;
        // With repeat 2, fired reaches 1, 2 and then 3, and only 3 exceeds it: three calls in all.
        if (e->repeat != kRepeatForever && e->fired > e->repeat) {
            e->alive = false;  // the last call; it may schedule the same key afresh
            dirty_ = true;
        }
        Ref* keep = e->keepAlive;
        if (keep) keep->retain();
        e->callback(passed);
        if (keep) keep->release();
    }
    // Cleared before the merge; from here on the lists may be changed directly.
    stepping_ = false;
    if (!pending_.empty()) {
        std::vector<std::unique_ptr<Entry>> added;
        added.swap(pending_);
        for (auto& e : added) {
            // Added and unscheduled within the same step, so it never runs.
            if (!e->alive) continue;
            if (e->isUpdate) {
                insertUpdate(std::move(e));
            } else {
                timers_.push_back(std::move(e));
            }
        }
    }
    if (dirty_) compact();
}

// Includes updates still waiting in pending_ and leaves out dead ones not yet erased.
size_t Scheduler::updateCount() const {
    size_t n = 0;
    for (const auto* list : {&updates_, &pending_})
        for (const auto& e : *list) n += (e->alive && e->isUpdate) ? 1 : 0;
    return n;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto* list : {&timers_, &pending_})
        for (const auto& e : *list) n += (e->alive && !e->isUpdate) ? 1 : 0;
    return n;
}

}  // namespace eng
