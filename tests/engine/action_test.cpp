// Actions stepped by the frame's delta: exact ends whatever the deltas, carried-over time,
// calls, tags, and a game-derived interval action.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

// Steps actions on nodes of a running scene by chosen frame deltas and compares what is left on
// the node with numbers worked out by hand. The fixture starts the scene before each test,
// freshNode supplies a node at (10, 20) inside it, and the director's passes move the action on.
// The table test puts the same action through an even and an uneven clock by way of run, which
// gathers the end state in a Snapshot. The other tests drive the loop themselves and look at the
// node between frames.
struct Snapshot {
    Vec2 position;
    float scaleX, scaleY, rotation;
    int opacity;
    bool visible;
    int calls;
};

// Rounds to whole frames, so 2.0 s gives 120 steps; cutting the fraction off instead could lose a
// frame to float error.
std::vector<float> evenSteps(float total) {
    return std::vector<float>(static_cast<size_t>(std::lround(total * 60)), 1.0f / 60);
}

// A jittery clock that adds up to the same total: short and long frames, one stall.
std::vector<float> unevenSteps(float total) {
    const float pattern[] = {0.004f, 0.031f, 0.017f, 0.25f, 0.009f, 0.05f};
    std::vector<float> out;
    float sum = 0;
    for (size_t i = 0; sum < total - 1e-6f; ++i) {
        // The last step is cut to what is left: for 1.0 s, fifteen steps reach 0.774, so the next
        // 0.25 becomes 0.226. The tolerance in the loop condition keeps rounding dust from adding
        // one more step.
        const float dt = std::fmin(pattern[i % 6], total - sum);
        out.push_back(dt);
        sum += dt;
    }
    return out;
}

class ActionTest : public enginetest::EngineTest {
protected:
    // The base goes first: it resets the director and then counts live objects, so the scene made
    // after it has to be gone again by TearDown.
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
    }
    Node* freshNode() {
        Node* n = Node::create();
        n->setPosition(10, 20);
        scene_->addChild(n);
        return n;
    }
    // The action reports its calls through a pointer to a local, so the deltas must be long enough
    // for it to end before this returns. The state is copied before the node leaves the scene,
    // which is what keeps it alive.
    Snapshot run(const std::function<Action*(int* calls)>& make, const std::vector<float>& deltas) {
        Node* n = freshNode();
        int calls = 0;
        n->runAction(make(&calls));
        director()->runFrames(deltas);
        Snapshot s{n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(),
                   n->isVisible(), calls};
        n->removeFromParent();
        return s;
    }
    Scene* scene_ = nullptr;
};

TEST_F(ActionTest, SameActionsEndInTheSameStateWithEvenAndUnevenDeltas) {
    struct Case {
        const char* name;
        float seconds;  // long enough for the action to end
        std::function<Action*(int*)> make;
        Snapshot expected;
    } cases[] = {
        {"sequence of moves, jump and call", 2.0f,
         [](int* c) {
             // From (10, 20) to (100, 100), by (-30, 5) to (70, 105), then three hops that land
             // level and 10 further right at (80, 105). That takes 1.25 of the 2 seconds.
             return Sequence::create(MoveTo::create(0.3f, Vec2(100, 100)), MoveBy::create(0.45f, Vec2(-30, 5)),
                                     JumpBy::create(0.5f, Vec2(10, 0), 40, 3), CallFunc::create([c] { ++*c; }),
                                     nullptr);
         },
         {Vec2(80, 105), 1, 1, 0, 255, true, 1}},
        {"spawn of scale, rotation and fade", 1.5f,
         [](int*) {
             // The parts start together, so the spawn lasts as long as its longest one, 1.1 s, and
             // the shorter ones must hold their end values until then.
             return Spawn::create(ScaleTo::create(0.7f, 2.0f, 0.5f), RotateBy::create(1.1f, 270),
                                  FadeTo::create(0.2f, 100));
         },
         {Vec2(10, 20), 2.0f, 0.5f, 270, 100, true, 0}},
        {"delay, hide, fade out, place", 1.0f,
         [](int*) {
             return Sequence::create({DelayTime::create(0.4f), Hide::create(), FadeOut::create(0.33f),
                                      Place::create(Vec2(-5, -6))});
         },
         {Vec2(-5, -6), 1, 1, 0, 0, false, 0}},
        {"repeat of a nested sequence", 2.0f,
         [](int* c) {
             // Four rounds of 0.25 s take x from 10 to 14. In the uneven clock the stall runs from
             // 0.052 to 0.302 s, across the end of the first round, and must neither lose nor
             // double a call.
             return Repeat::create(Sequence::create(MoveBy::create(0.25f, Vec2(1, 0)), CallFunc::create([c] { ++*c; })),
                                   4);
         },
         {Vec2(14, 20), 1, 1, 0, 255, true, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& deltas : {evenSteps(c.seconds), unevenSteps(c.seconds)}) {
            const Snapshot s = run(c.make, deltas);
            EXPECT_TRUE(s.position.nearlyEquals(c.expected.position)) << s.position.x << "," << s.position.y;
            EXPECT_FLOAT_EQ(s.scaleX, c.expected.scaleX);
            EXPECT_FLOAT_EQ(s.scaleY, c.expected.scaleY);
            EXPECT_FLOAT_EQ(s.rotation, c.expected.rotation);
            EXPECT_EQ(s.opacity, c.expected.opacity);
            EXPECT_EQ(s.visible, c.expected.visible);
            EXPECT_EQ(s.calls, c.expected.calls);
        }
    }
}

TEST_F(ActionTest, ProgressFollowsElapsedTimeFromTheFirstFrame) {
    Node* n = freshNode();
    n->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    director()->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 35.0f);  // the first frame's time counts
    director()->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 85.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    director()->mainLoop(0.25f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 110.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);  // done on the frame that reaches the end
}

TEST_F(ActionTest, FadeInGoesFromTheCurrentOpacityToFull) {
    Node* n = freshNode();
    n->setOpacity(55);
    FadeIn* fade = FadeIn::create(1.0f);
    // Copied before the original runs, and held by a handle because the passes below empty the
    // autorelease pool.
    RefPtr<FadeIn> copy(fade->clone());
    n->runAction(fade);
    director()->mainLoop(0.5f);
    EXPECT_EQ(n->getOpacity(), 155);
    director()->mainLoop(0.5f);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->setOpacity(0);
    n->runAction(copy.get());  // the copy has the same duration and end
    director()->mainLoop(0.25f);
    // A quarter of the way from 0 to 255 is 63.75, which rounds to 64; a start kept from the
    // original's 55 would give 105.
    EXPECT_EQ(n->getOpacity(), 64);
}

TEST_F(ActionTest, RepeatForeverCarriesTimeIntoTheNextRound) {
    Node* n = freshNode();
    n->runAction(RepeatForever::create(Sequence::create(RotateBy::create(1.0f, 90), RotateBy::create(0.0f, 0))));
    director()->runFrames({0.7f, 0.7f, 0.7f});  // 2.1 s: two rounds and a tenth
    // Dropping the 0.4 s left over when the first round ends in the second frame would give 90 +
    // 63 = 153 degrees.
    EXPECT_NEAR(n->getRotation(), 189.0f, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallsReceiveTheirNodeAndDataOnce) {
    Node* n = freshNode();
    int data = 7;
    std::vector<std::pair<Node*, void*>> seen;
    n->runAction(Sequence::create(
        CallFuncN::create([&](Node* who) { seen.emplace_back(who, nullptr); }),
        CallFuncND::create([&](Node* who, void* d) { seen.emplace_back(who, d); }, &data), nullptr));
    // The extra frames give a repeated call the chance to show up as a third entry.
    director()->runFrames(3, 1.0f / 60);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, n);
    EXPECT_EQ(seen[1].first, n);
    EXPECT_EQ(seen[1].second, &data);
}

TEST_F(ActionTest, StopByTagAndStopAll) {
    Node* n = freshNode();
    Action* blink = n->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.75f, 10), FadeTo::create(0.75f, 255))));
    blink->setTag(2502);
    n->runAction(MoveBy::create(5.0f, Vec2(50, 0)));
    EXPECT_EQ(n->getActionByTag(2502), blink);
    director()->mainLoop(0.1f);
    n->stopActionByTag(2502);
    EXPECT_EQ(n->getActionByTag(2502), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    const uint8_t opacity = n->getOpacity();
    director()->mainLoop(0.1f);
    // A fade still running would have dropped by about 33 more in this frame.
    EXPECT_EQ(n->getOpacity(), opacity);
    n->stopAllActions();
    const Vec2 at = n->getPosition();
    director()->mainLoop(0.1f);
    EXPECT_EQ(n->getPosition(), at);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    // With no parent to own it, the node needs this handle to outlive the pass.
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    director()->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.0f);
    scene_->addChild(n.get());
    director()->mainLoop(0.5f);
    // Only the half second spent in the scene counts; with the earlier one included x would be 10.
    EXPECT_FLOAT_EQ(n->getPositionX(), 5.0f);
}

// A game-side action: gets t clamped to 0..1 and can be copied.
class RecordT : public ActionInterval {
public:
    static RecordT* create(float d, std::vector<float>* out) {
        auto* a = new RecordT();
        a->initWithDuration(d);
        a->out_ = out;
        a->autorelease();
        return a;
    }
    void update(float t) override { out_->push_back(t); }
    // The copy shares the vector, so its progress lands in the same list; the vector must outlive
    // both actions.
    RecordT* clone() const override { return create(duration_, out_); }

private:
    std::vector<float>* out_ = nullptr;
};

TEST_F(ActionTest, DerivedIntervalActionGetsClampedProgressAndCopies) {
    Node* n = freshNode();
    std::vector<float> ts;
    RefPtr<RecordT> original(RecordT::create(0.5f, &ts));
    n->runAction(original.get());
    director()->runFrames({0.125f, 0.125f, 1.0f, 1.0f});
    // The third frame brings the time to 1.25 s of 0.5, clamped to 1, and ends the action, so the
    // fourth adds nothing.
    EXPECT_EQ(ts, (std::vector<float>{0.25f, 0.5f, 1.0f}));

    ts.clear();
    Action* copy = original->clone();
    EXPECT_NE(copy, original.get());
    n->runAction(copy);
    director()->mainLoop(0.25f);
    EXPECT_EQ(ts, (std::vector<float>{0.5f}));
}

}  // namespace
