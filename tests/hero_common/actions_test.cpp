// The shared actions on the engine's clock: the blink, the rising text and the pop-and-rise.
#include <gtest/gtest.h>

#include <vector>

#include "UI/HeroCommon/HeroActions.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ui/widget.h"

namespace {

using namespace Dunmarrow;

// The director is shared by the whole program, so it is reset before and after each test. No
// scene, running action or clock time passes from one test to another.
class HeroActions : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { eng::Director::getInstance()->reset(); }
    // Steps of at most 1/20 s up to `seconds` more on the clock.
    void run(float seconds) {
        // The loop ends once half a step or less remains, so rounding left over from the
        // subtractions adds no extra tiny step. For example, 0.75 s gives fifteen steps, and 0 s
        // gives none.
        const float step = 0.05f;
        for (; seconds > step / 2; seconds -= step) eng::Director::getInstance()->mainLoop(step < seconds ? step : seconds);
    }
    eng::Scene* scene = nullptr;
};

// A ref-counted target that records the callbacks it gets.
struct Target : eng::Ref {
    void done(eng::Node* node, void* data) { calls.push_back({node, data}); }
    // This callback gets no data, so null is recorded in its place.
    void popped(eng::Node* node) { calls.push_back({node, nullptr}); }
    struct Call {
        eng::Node* node;
        void* data;
    };
    std::vector<Call> calls;
};

TEST_F(HeroActions, FlickerFadesDownAndUpForeverUnderOneTag) {
    eng::RefPtr<eng::ui::Widget> widget(eng::ui::Widget::create());
    scene->addChild(widget.get());
    // A low opacity is set first, so the 255 found after the call can only come from the action's
    // start.
    widget->setOpacity(40);
    FlickerAtion(widget.get());
    EXPECT_EQ(widget->getOpacity(), 255) << "starts from full opacity";
    // Each half of the blink takes 0.75 s, so the three runs end at the low, the full and again
    // the low opacity.
    run(0.75f);
    EXPECT_NEAR(widget->getOpacity(), kFlickerLowOpacity, 1);
    run(0.75f);
    EXPECT_NEAR(widget->getOpacity(), 255, 1);
    run(0.75f);
    EXPECT_NEAR(widget->getOpacity(), kFlickerLowOpacity, 1) << "and again";

    // A second call restarts the blink instead of running two.
    FlickerAtion(widget.get());
    EXPECT_EQ(widget->getOpacity(), 255);
    // A count of one shows that the earlier blink was stopped, since two at once would both write
    // the opacity.
    EXPECT_EQ(widget->getNumberOfRunningActions(), 1u);
    ASSERT_NE(widget->getActionByTag(kFlickerActionTag), nullptr);
    // A null widget is accepted and ignored.
    FlickerAtion(nullptr);
}

TEST_F(HeroActions, EnhanceTextRisesFadesAndThenCallsTheTarget) {
    eng::RefPtr<Target> target(new Target());
    target->release();  // the RefPtr holds the only reference
    eng::RefPtr<eng::Node> text(eng::Node::create());
    scene->addChild(text.get());
    text->setPosition(384, 690);
    int data = 0;
    CreateEhanceAction(text.get(), 260, target.get(), &Target::done, &data, 1.5f);
    EXPECT_GT(target->getReferenceCount(), 1u) << "kept while the text rises";
    // At 1.45 s of 1.5 s the callback must still be waiting. The next 0.1 s carries the clock past
    // the end.
    run(1.45f);
    EXPECT_TRUE(target->calls.empty());
    run(0.1f);
    ASSERT_EQ(target->calls.size(), 1u);
    EXPECT_EQ(target->calls[0].node, text.get());
    EXPECT_EQ(target->calls[0].data, &data);
    // The second argument is a distance, not a height: 690 + 260 = 950.
    EXPECT_FLOAT_EQ(text->getPosition().y, 950.0f);
    EXPECT_EQ(text->getOpacity(), 0);
    // One more stretch of time lets the finished action be dropped, and its hold on the target
    // with it.
    run(0.1f);
    EXPECT_EQ(target->getReferenceCount(), 1u) << "let go once the action is done";

    // Without a target the text only rises.
    eng::RefPtr<eng::Node> plain(eng::Node::create());
    scene->addChild(plain.get());
    // The distance may be negative: from 0 the node sinks to -40.
    CreateEhanceAction(plain.get(), -40, nullptr, nullptr, nullptr, 0.5f);
    run(0.6f);
    EXPECT_FLOAT_EQ(plain->getPosition().y, -40.0f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

// After any delay the label shrinks from 1.5 to full size in 0.15 s, waits, then rises and fades.
// The checks fall at 0.15, 0.40, 1.85 and 1.95 s, the last two on either side of the callback at
// 1.9 s.
TEST_F(HeroActions, SomeActionPopsPausesAndRisesInOnePointNineSeconds) {
    struct Case {
        float delay;
    } cases[] = {{0.0f}, {0.5f}};
    for (const Case& c : cases) {
        eng::RefPtr<Target> target(new Target());
        target->release();
        eng::RefPtr<eng::Node> label(eng::Node::create());
        scene->addChild(label.get());
        // With no delay a null action is passed, which must count as nothing to wait for.
        CreateSomeAction(label.get(), 175, target.get(), &Target::popped,
                         c.delay > 0 ? eng::DelayTime::create(c.delay) : nullptr);
        EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
        run(c.delay);
        EXPECT_FLOAT_EQ(label->getScale(), 1.5f) << "the delay comes first";
        run(0.15f);
        EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(label->getPosition().y, 0.0f) << "the jump lands in place";
        run(0.25f);
        EXPECT_EQ(label->getOpacity(), 255) << "the pause";
        run(1.45f);
        EXPECT_TRUE(target->calls.empty()) << "delay " << c.delay;
        run(0.1f);
        ASSERT_EQ(target->calls.size(), 1u) << "delay " << c.delay;
        EXPECT_EQ(target->calls[0].node, label.get());
        EXPECT_FLOAT_EQ(label->getPosition().y, 175.0f);
        EXPECT_EQ(label->getOpacity(), 0);
        // The label leaves the scene before the next case adds its own.
        label->removeFromParent();
    }

    eng::RefPtr<eng::Node> untargeted(eng::Node::create());
    scene->addChild(untargeted.get());
    CreateSomeAction(untargeted.get(), 175);
    run(1.85f);
    // Without a target there is no callback to watch, so the count of running actions shows the
    // end: one at 1.85 s, none at 1.95 s.
    EXPECT_EQ(untargeted->getNumberOfRunningActions(), 1u);
    run(0.1f);
    EXPECT_EQ(untargeted->getNumberOfRunningActions(), 0u) << "done after 1.9 s";
}

// The mark changes between positions 10 and 11, so both sides of that step are checked, with 0 and
// 17 as the far ends.
TEST(HeroDeckFile, BenchPositionsShowTheThirdMark) {
    EXPECT_EQ(GetHeroDeckFile(0), "json/texture/pic/pic_shangzhen_001.png");
    EXPECT_EQ(GetHeroDeckFile(10), "json/texture/pic/pic_shangzhen_001.png");
    EXPECT_EQ(GetHeroDeckFile(11), "json/texture/pic/pic_shangzhen_003.png");
    EXPECT_EQ(GetHeroDeckFile(17), "json/texture/pic/pic_shangzhen_003.png");
}

}  // namespace
