#include "engine/armature/armature_animation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::shared_ptr<const eng::ArmatureData> hit01() {
    std::ifstream in(std::string(DM_SOURCE) + "/tests/engine_ui/data/json/texture/fx/hit01.ExportJson");
    std::stringstream ss;
    ss << in.rdbuf();
    auto r = eng::parseArmatureFile(ss.str());
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok ? r.file.armatures[0] : std::make_shared<eng::ArmatureData>();
}

const char* typeName(eng::MovementEventType t) {
    switch (t) {
        case eng::MovementEventType::Start: return "start";
        case eng::MovementEventType::Complete: return "complete";
        case eng::MovementEventType::LoopComplete: return "loop";
    }
    return "?";
}

// Plays a movement, steps it frame by frame at 1/60 s and writes "step:event" for every event.
struct Recorder {
    eng::ArmatureAnimation anim{hit01()};
    std::vector<std::string> log;
    int step = 0;

    Recorder() {
        anim.setMovementEventCallFunc([this](eng::MovementEventType t, const std::string& m) {
            log.push_back(std::to_string(step) + ":" + typeName(t) + " " + m);
        });
        anim.setFrameEventCallFunc(
            [this](const std::string& e, int) { log.push_back(std::to_string(step) + ":" + e); });
    }
    void run(int steps, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < steps; ++i) {
            ++step;
            anim.update(dt);
        }
    }
};

TEST(ArmatureAnimation, StepsFrameByFrameWithEventOrder) {
    struct Case {
        const char* movement;
        int loop;
        float speed;
        int steps;
        std::vector<std::string> expected;
    } cases[] = {
        {"play", 0, 1, 8, {"1:start play", "2:shake", "4:hurt", "6:complete play"}},
        {"play", 1, 1, 12, {"1:start play", "2:shake", "4:hurt", "6:loop play", "8:shake", "10:hurt", "12:loop play"}},
        // The movement's own setting (-1): "play" runs once, "idle" (speed 0.5, 4 frames) loops every 8 steps.
        {"play", -1, 1, 7, {"1:start play", "2:shake", "4:hurt", "6:complete play"}},
        {"idle", -1, 1, 16, {"1:start idle", "8:loop idle", "16:loop idle"}},
        // Double speed halves the times.
        {"play", 0, 2, 4, {"1:start play", "1:shake", "2:hurt", "3:complete play"}},
    };
    for (const auto& c : cases) {
        Recorder r;
        r.anim.setSpeedScale(c.speed);
        ASSERT_TRUE(r.anim.play(c.movement, c.loop));
        r.run(c.steps);
        EXPECT_EQ(r.log, c.expected) << c.movement << " loop " << c.loop << " speed " << c.speed;
    }
}

TEST(ArmatureAnimation, FinishedMovementRestsOnItsLastFrame) {
    Recorder r;
    r.anim.playWithIndex(0, 0);
    EXPECT_FLOAT_EQ(r.anim.getMovementDuration("play"), 6.0f / 60.0f);
    r.run(10);
    EXPECT_TRUE(r.anim.isComplete());
    EXPECT_FALSE(r.anim.isPlaying());
    EXPECT_EQ(r.anim.getCurrentFrame(), 5);
}

TEST(ArmatureAnimation, UnknownMovementChangesNothing) {
    Recorder r;
    ASSERT_TRUE(r.anim.play("idle"));
    EXPECT_FALSE(r.anim.play("nope"));
    EXPECT_FALSE(r.anim.playWithIndex(2));
    EXPECT_FALSE(r.anim.playWithIndex(-1));
    EXPECT_EQ(r.anim.getCurrentMovementID(), "idle");
    EXPECT_FLOAT_EQ(r.anim.getMovementDuration("nope"), 0.0f);
}

TEST(ArmatureAnimation, CallbackMayStartAnotherMovementOrStop) {
    // Complete starts "idle" at once (the fighter's return to its idle pose); the old movement
    // sends nothing more and the new one starts on the next step.
    Recorder r;
    r.anim.setMovementEventCallFunc([&r](eng::MovementEventType t, const std::string& m) {
        r.log.push_back(std::to_string(r.step) + ":" + typeName(t) + " " + m);
        if (t == eng::MovementEventType::Complete) r.anim.play("idle");
    });
    r.anim.play("play", 0);
    r.run(8);
    EXPECT_EQ(r.log, (std::vector<std::string>{"1:start play", "2:shake", "4:hurt", "6:complete play", "7:start idle"}));

    // A frame event that stops the movement cuts the rest of that step's events.
    Recorder s;
    s.anim.setFrameEventCallFunc([&s](const std::string& e, int) {
        s.log.push_back(e);
        s.anim.stop();
    });
    s.anim.play("play", 1);
    s.anim.update(1.0f);  // one step across every frame and the lap end
    EXPECT_EQ(s.log, (std::vector<std::string>{"0:start play", "shake"}));
    EXPECT_FALSE(s.anim.isPlaying());
}

}  // namespace
