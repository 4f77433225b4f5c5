// Timers at intervals, delays and repeats; update order; unscheduling from inside a callback.
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

class SchedulerTest : public enginetest::EngineTest {
protected:
    Scheduler scheduler_;
    std::vector<std::string> log_;
    // Only the addresses serve as keys to tell the targets apart; the values are never read.
    int a_ = 0, b_ = 0, c_ = 0;  // target addresses
};

TEST_F(SchedulerTest, TimersFireByIntervalDelayAndRepeat) {
    struct Case {
        const char* name;
        float interval;
        // Counts the calls after the first: 2 gives three calls, at 0.5, 1.0 and 1.5 s, and 0
        // gives a single one.
        unsigned int repeat;
        // The first call comes when the delay ends, not one interval later. With a delay of 2 s
        // and an interval of 1 s, 240 frames make 4 s and the calls fall at 2, 3 and 4 s. For a
        // delay of 0.5 s, 29 frames reach only about 0.483 s, so nothing has fired yet.
        float delay;
        int framesAt60;  // passes of 1/60 s
        int expectedCalls;
    } cases[] = {
        {"every frame", 0.0f, Scheduler::kRepeatForever, 0.0f, 10, 10},
        {"once a second for 3 s", 1.0f, Scheduler::kRepeatForever, 0.0f, 180, 3},
        {"twice more after the first", 0.5f, 2, 0.0f, 600, 3},
        {"after a delay, then each second", 1.0f, Scheduler::kRepeatForever, 2.0f, 240, 3},
        {"one shot after a delay", 0.0f, 0, 0.5f, 120, 1},
        {"one shot not yet due", 0.0f, 0, 0.5f, 29, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scheduler for each row, so no timer from an earlier one is still counting.
        Scheduler s;
        int calls = 0;
        s.schedule("t", &a_, [&](float) { ++calls; }, c.interval, c.repeat, c.delay, false);
        for (int i = 0; i < c.framesAt60; ++i) s.update(1.0f / 60);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsPreviousCall) {
    std::vector<float> got;
    scheduler_.schedule("t", &a_, [&](float dt) { got.push_back(dt); }, 0.5f, false);
    // The sums run 0.2, 0.4, 0.6, so the first call comes on the third step and gets 0.6, not the
    // interval of 0.5. The last step gives the second call, which also gets 0.6: the 0.1 left over
    // from the first is not counted twice.
    for (float dt : {0.2f, 0.2f, 0.2f, 0.6f}) scheduler_.update(dt);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.6f, 1e-6f);
    EXPECT_NEAR(got[1], 0.6f, 1e-6f);
}

TEST_F(SchedulerTest, UnevenStepsDoNotDriftATimer) {
    struct Case {
        const char* name;
        float interval;
        float delay;
        std::vector<float> steps;  // repeated `rounds` times
        int rounds;
        int expectedCalls;
    } cases[] = {
        {"steps around the interval", 0.5f, 0.0f, {0.3f, 0.4f}, 10, 14},    // 7 s
        {"jittery frames", 1.0f, 0.0f, {0.010f, 0.023f, 0.017f}, 200, 10},  // 10 s
        {"after a delay", 0.5f, 0.25f, {0.3f, 0.4f}, 10, 14},               // 0.25 + 13 x 0.5 < 7
        // One long frame gives one call, not a burst; the phase after it is kept.
        {"a long frame", 1.0f, 0.0f, {10.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 1, 2},
    };
    // A timer that started again from zero at each call would fire once per pair of 0.3 and 0.4,
    // 10 times in 7 s. Keeping the remainder gives 7 / 0.5 = 14. In the last row the long frame
    // ends at 10.25 s with one call, and the next falls at 11 s, on the third short step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        int calls = 0;
        s.schedule("t", &a_, [&](float) { ++calls; }, c.interval, Scheduler::kRepeatForever,
                   c.delay, false);
        for (int r = 0; r < c.rounds; ++r)
            for (float dt : c.steps) s.update(dt);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrderAndPauseWithTheirTarget) {
    scheduler_.scheduleUpdate(&a_, 5, false, [&](float) { log_.push_back("a"); });
    scheduler_.scheduleUpdate(&b_, -1, false, [&](float) { log_.push_back("b"); });
    scheduler_.scheduleUpdate(&c_, 5, false, [&](float) { log_.push_back("c"); });
    scheduler_.update(0.1f);
    // Lower numbers run first, so b at -1 leads. a and c share priority 5 and keep the order in
    // which they were scheduled.
    EXPECT_EQ(log_, (std::vector<std::string>{"b", "a", "c"}));
    log_.clear();
    scheduler_.pauseTarget(&a_);
    scheduler_.update(0.1f);
    // Resuming after the step does not make up for the missed update, so a is absent from the log.
    scheduler_.resumeTarget(&a_);
    EXPECT_EQ(log_, (std::vector<std::string>{"b", "c"}));
}

TEST_F(SchedulerTest, UnschedulingAndSchedulingFromInsideACallback) {
    scheduler_.schedule("self", &a_, [&](float) {
        log_.push_back("self");
        // The timer removes itself while its own callback is running. The timer of the other
        // target must still get its turn in the same step.
        scheduler_.unschedule("self", &a_);
        // Added during the step: first runs in the next step.
        scheduler_.scheduleUpdate(&c_, 0, false, [&](float) { log_.push_back("new"); });
    }, 0.0f, false);
    scheduler_.schedule("other", &b_, [&](float) {
        log_.push_back("other");
        scheduler_.unscheduleAllForTarget(&b_);
    }, 0.0f, false);
    scheduler_.update(0.1f);
    EXPECT_EQ(log_, (std::vector<std::string>{"self", "other"}));
    log_.clear();
    scheduler_.update(0.1f);
    EXPECT_EQ(log_, (std::vector<std::string>{"new"}));
    // Both timers are gone. The update of c_ is still scheduled, but it is not counted as a timer.
    EXPECT_EQ(scheduler_.timerCount(), 0u);
}

TEST_F(SchedulerTest, NodeSelectorsScheduleAndUnscheduleByMemberPointer) {
    struct Ticker : Node {
        int ticks = 0;
        void tick(float) {
            // Unschedules itself from inside its second call, by the same member pointer that was
            // used to schedule it.
            if (++ticks == 2) unschedule(&Ticker::tick);
        }
    };
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    auto* t = new Ticker();
    t->autorelease();
    scene->addChild(t);
    t->schedule(&Ticker::tick, 0.1f);
    EXPECT_TRUE(t->isScheduled(selectorKey(&Ticker::tick)));
    // Sixty frames of 0.1 s leave room for far more than two calls, so a count of 2 shows that the
    // unscheduling held.
    director()->runFrames(60, 0.1f);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_FALSE(t->isScheduled(selectorKey(&Ticker::tick)));
}

}  // namespace
