#pragma once
// The scheduler: per-target update callbacks (every frame, ordered by priority) and keyed timers
// (at an interval, a number of repeats, after a delay). Targets are plain addresses so any
// object can schedule; a target that is a Ref is retained while its callback runs, so a callback
// may release or remove its own object. Unscheduling (also from inside the running callback)
// takes effect at once; callbacks scheduled during a step first run in the next step.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned int kRepeatForever = UINT_MAX - 1;
    // Priority of the engine's own per-frame work (the action manager), before every node.
    static constexpr int kSystemPriority = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update per target; lower priority runs first, equal priorities in scheduling order.
    // `keepAlive` (may be null) is retained while the callback runs.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback,
                        Ref* keepAlive = nullptr);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // A keyed timer. interval 0 means every frame. The first call comes once `delay` has passed
    // when delay > 0, else once `interval` has passed; then one call per interval, each due
    // time counted from the previous due time (at most one call per frame). It runs
    // 1 + repeat times (kRepeatForever: until unscheduled). The callback gets the time since its
    // previous call (or since scheduling). Scheduling an existing key again changes its interval,
    // repeat and delay and restarts its clock.
    void schedule(const std::string& key, const void* target, Callback callback, float interval,
                  unsigned int repeat, float delay, bool paused, Ref* keepAlive = nullptr);
    void schedule(const std::string& key, const void* target, Callback callback, float interval,
                  bool paused, Ref* keepAlive = nullptr) {
        schedule(key, target, std::move(callback), interval, kRepeatForever, 0.0f, paused, keepAlive);
    }
    // One call after `delay`.
    void scheduleOnce(const std::string& key, const void* target, Callback callback, float delay,
                      bool paused = false, Ref* keepAlive = nullptr) {
        schedule(key, target, std::move(callback), 0.0f, 0, delay, paused, keepAlive);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void unscheduleAllForTarget(const void* target);  // timers and update
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // dt is multiplied by this before it reaches callbacks (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One step: updates in priority order, then timers in scheduling order.
    void update(float dt);

    size_t updateCount() const;
    size_t timerCount() const;

private:
    struct Entry;
    void compact();
    void insertUpdate(std::unique_ptr<Entry> entry);
    Entry* findTimer(const std::string& key, const void* target) const;
    Entry* findUpdate(const void* target) const;

    std::vector<std::unique_ptr<Entry>> updates_;  // sorted by priority, then sequence
    std::vector<std::unique_ptr<Entry>> timers_;
    std::vector<std::unique_ptr<Entry>> pending_;  // added during a step
    std::unordered_map<const void*, bool> paused_;
    float timeScale_ = 1.0f;
    bool stepping_ = false;
    bool dirty_ = false;
    uint64_t sequence_ = 0;
};

// A stable key for a member-function selector, so `schedule(&Screen::tick, ...)` can be
// unscheduled by the same pointer.
template <class M>
std::string selectorKey(M member) {
    static_assert(sizeof(M) <= 32, "unexpected member pointer size");
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&member);
    static const char* hex = "0123456789abcdef";
    std::string key = "sel:";
    for (size_t i = 0; i < sizeof(M); ++i) {
        key += hex[bytes[i] >> 4];
        key += hex[bytes[i] & 15];
    }
    return key;
}

}  // namespace eng
