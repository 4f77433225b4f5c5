// The spiral action: its first step counts as time 0, so its length in steps is the phone's
// (the sum of the progress values reaches the duration), and it ends once, at the centre.
#include <gtest/gtest.h>

#include <cmath>

#include "UI/HeroTrain/Evolution/HelicalMove.h"
#include "evolve_fixture.h"

namespace trainevolvetest {
namespace {

constexpr float kPi = 3.14159265f;
const eng::Vec2 kCentre(384, 623);

class SpiralTest : public EvolveTest {
protected:
    // Runs a spiral of duration 8 on a new node at `rate` frames a second; answers the frame
    // after the first on which its end callback ran (-1: not within `limit` frames).
    int stepsToEnd(float rate, float duration = 8.0f, int limit = 400) {
        target_ = eng::Node::create();
        scene_->addChild(target_);
        CHelicalMove* spiral = CHelicalMove::create(duration, kPi, 5 * kPi, 350, kCentre);
        EXPECT_NE(spiral, nullptr);
        if (!spiral) return -1;
        int ended = 0;
        int frameNo = -1;
        int endedOn = -1;
        spiral->setEndCallback(eng::CallFuncN::create([&](eng::Node* n) {
            ++ended;
            endedOn = frameNo;
            EXPECT_EQ(n, target_);
        }));
        target_->runAction(spiral);
        for (frameNo = 0; frameNo <= limit && endedOn < 0; ++frameNo) frame(1.0f / rate);
        frame(1.0f / rate);
        EXPECT_EQ(ended, endedOn < 0 ? 0 : 1) << "the callback runs once";
        return endedOn;
    }
    eng::Node* target_ = nullptr;
};

TEST_F(SpiralTest, EndsOnTheStepWhereTheSumOfProgressReachesTheDuration) {
    const struct {
        float rate;
        int steps;
    } cases[] = {{60, 88}, {30, 62}};
    for (const auto& c : cases) {
        EXPECT_EQ(stepsToEnd(c.rate), c.steps) << c.rate << " steps a second";
        EXPECT_FALSE(target_->isVisible()) << "hidden at the end";
        EXPECT_FLOAT_EQ(target_->getPositionX(), kCentre.x);
        EXPECT_FLOAT_EQ(target_->getPositionY(), kCentre.y);
        EXPECT_EQ(target_->getNumberOfRunningActions(), 0u) << "the spiral stopped itself";
        target_->removeFromParentAndCleanup(true);
    }
}

TEST_F(SpiralTest, ADurationOfZeroEndsAtTheFirstStep) {
    EXPECT_EQ(stepsToEnd(60, 0.0f), 0);
}

TEST_F(SpiralTest, PositionsFollowTheShrinkingRadiusAndTheTurnAndACopyKeepsThem) {
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    scene_->addChild(a);
    scene_->addChild(b);
    CHelicalMove* spiral = CHelicalMove::create(8, kPi / 2, 5 * kPi, 350, kCentre);
    ASSERT_NE(spiral, nullptr);
    int calls = 0;
    spiral->setEndCallback(eng::CallFuncN::create([&](eng::Node*) { ++calls; }));
    a->runAction(spiral);
    b->runAction(spiral->clone());
    frame(1.0f / 60);  // the first step: time 0, the start of the spiral
    EXPECT_NEAR(a->getPositionX(), kCentre.x + 350, 1e-3);
    EXPECT_NEAR(a->getPositionY(), kCentre.y, 1e-3);
    for (int k = 1; k <= 40; ++k) frame(1.0f / 60);
    const float sum = 40.0f * 41.0f / 2.0f / 480.0f;
    const float r = 350 - sum * 350 / 8;
    const float angle = sum * 5 * kPi / 8 + kPi / 2;
    EXPECT_NEAR(a->getPositionX(), kCentre.x + r * std::sin(angle), 0.05);
    EXPECT_NEAR(a->getPositionY(), kCentre.y + r * std::cos(angle), 0.05);
    EXPECT_NEAR(b->getPositionX(), a->getPositionX(), 1e-3) << "the copy has the same spiral";
    EXPECT_NEAR(b->getPositionY(), a->getPositionY(), 1e-3);
    for (int k = 0; k < 60; ++k) frame(1.0f / 60);
    EXPECT_EQ(calls, 1) << "the copy carries no callback";
    EXPECT_FALSE(b->isVisible());
}

}  // namespace
}  // namespace trainevolvetest
