// Targeted touches: priority order, claiming, swallowing, changes during dispatch; the back key.
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/touch.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

// Global, so that it outlives the handlers and layers that write to it, including a layer that
// logs from its destructor.
std::vector<std::string> g_log;

// A handler whose answers and side effects a test sets per phase.
class Handler : public TouchHandler {
public:
    // claims is the answer given to every began call. A handler that answers false gets no further
    // phase of that touch.
    Handler(std::string name, bool claims) : name_(std::move(name)), claims_(claims) {}
    bool onTouchBegan(Touch* t) override {
        g_log.push_back(name_ + ".began");
        start_ = t->getStartLocation();
        // The hook may change the dispatcher's list, even take this handler off it, but must not
        // delete this handler: claims_ is still read afterwards.
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(Touch* t) override {
        g_log.push_back(name_ + ".moved");
        current_ = t->getLocation();
    }
    void onTouchEnded(Touch* t) override {
        g_log.push_back(name_ + ".ended");
        current_ = t->getLocation();
    }
    void onTouchCancelled(Touch*) override { g_log.push_back(name_ + ".cancelled"); }

    std::function<void()> onBegan;
    Vec2 start_, current_;

private:
    std::string name_;
    bool claims_;
};

class TouchTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
    }
    TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
};

TEST_F(TouchTest, LowerPriorityFirstAndSwallowingClaimStopsTheTouch) {
    // low declines and high claims in every row, so only the behaviour of mid varies. In the first
    // row mid is registered as swallowing but declines, and high is still asked: swallowing counts
    // only together with a claim.
    struct Case {
        const char* name;
        bool midClaims, midSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"declines: everyone is asked", false, true,
         {"low.began", "mid.began", "high.began", "high.ended"}},
        {"claims and swallows: nothing beneath", true, true, {"low.began", "mid.began", "mid.ended"}},
        {"claims without swallowing: both claimants get the end", true, false,
         {"low.began", "mid.began", "high.began", "mid.ended", "high.ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        Handler low("low", false), mid("mid", c.midClaims), high("high", true);
        // Registered out of order on purpose.
        touches()->addTargetedHandler(&high, 10, true);
        touches()->addTargetedHandler(&low, -200, true);
        touches()->addTargetedHandler(&mid, -100, c.midSwallows);
        // A tap is a began and an ended at the same point, with no move between them.
        touches()->tap(Vec2(5, 5));
        EXPECT_EQ(g_log, c.expected);
        // These handlers are local to the loop body, so the next row starts with an empty list and
        // its own three.
        touches()->removeAllHandlers();
    }
}

TEST_F(TouchTest, AmongEqualPrioritiesTheNewestIsAskedFirst) {
    Handler screen("screen", true), popup("popup", true);
    touches()->addTargetedHandler(&screen, -100, true);
    // Registered last at the same priority, so popup is asked first. It claims and swallows, and
    // screen never hears of the touch.
    touches()->addTargetedHandler(&popup, -100, true);
    touches()->tap(Vec2());
    EXPECT_EQ(g_log, (std::vector<std::string>{"popup.began", "popup.ended"}));
}

TEST_F(TouchTest, OnlyTheClaimantFollowsTheTouchWithStartAndCurrentLocations) {
    Handler a("a", true), b("b", false);
    // Registered without swallowing, so b is still asked after a has claimed. b declines and gets
    // neither the move nor the end.
    touches()->addTargetedHandler(&a, 0, false);
    touches()->addTargetedHandler(&b, 1, false);
    touches()->touchBegan(3, Vec2(10, 10));
    touches()->touchMoved(3, Vec2(30, 12));
    // The delta is the step from the previous location to the current one: 30 - 10 = 20.
    EXPECT_FLOAT_EQ(touches()->activeTouch(3)->getDelta().x, 20.0f);
    touches()->touchEnded(3, Vec2(40, 15));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.began", "b.began", "a.moved", "a.ended"}));
    EXPECT_EQ(a.start_, Vec2(10, 10));
    EXPECT_EQ(a.current_, Vec2(40, 15));
    // The end removes the touch, so its id no longer names anything and the late move below
    // reaches nobody.
    EXPECT_EQ(touches()->activeTouch(3), nullptr);
    touches()->touchMoved(3, Vec2(1, 1));  // a touch that already ended is ignored
    EXPECT_EQ(g_log.size(), 4u);
}

TEST_F(TouchTest, HandlersChangedDuringDispatchTakeEffectSafely) {
    // On the heap because it is deleted in the middle of a dispatch; the other three stay alive
    // until the test ends.
    auto* late = new Handler("late", true);
    Handler first("first", false), second("second", true), added("added", true);
    first.onBegan = [&] {
        // Taken off the list before it is deleted, so the running dispatch cannot reach the freed
        // object.
        touches()->removeHandler(late);  // not asked any more in this dispatch
        delete late;
        // At -1000 it would come before every other handler, yet the touch already under way must
        // not reach it.
        touches()->addTargetedHandler(&added, -1000, true);  // waits for the next touch
        touches()->removeHandler(&first);                    // removing itself
    };
    touches()->addTargetedHandler(&first, 0, true);
    // second does not swallow, so the dispatch goes on past it. Had late still been listed at
    // priority 2, it would have been asked and logged.
    touches()->addTargetedHandler(&second, 1, false);
    touches()->addTargetedHandler(late, 2, true);
    touches()->tap(Vec2());
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.began", "second.began", "second.ended"}));
    g_log.clear();
    touches()->tap(Vec2());
    // first has removed itself, and added now leads and swallows, so second is not asked this
    // time.
    EXPECT_EQ(g_log, (std::vector<std::string>{"added.began", "added.ended"}));
}

TEST_F(TouchTest, ADestroyedHandlerIsNeverCalledAgain) {
    Handler keep("keep", true);
    {
        // Destroyed at the end of the block with no call to removeHandler. At -5 and swallowing,
        // it would otherwise be asked before keep and take the touch.
        Handler gone("gone", true);
        touches()->addTargetedHandler(&gone, -5, true);
        touches()->addTargetedHandler(&keep, 0, true);
    }
    touches()->tap(Vec2());
    EXPECT_EQ(g_log, (std::vector<std::string>{"keep.began", "keep.ended"}));
}

// A layer that removes itself from the scene when touched: it is released only after its own
// callback returned, and never sees the touch again.
class ClosingLayer : public Layer {
public:
    // The caller gets no reference of its own: the pool holds the creation reference, so the layer
    // must be added to a parent or retained before the next drain.
    static ClosingLayer* create() {
        auto* l = new ClosingLayer();
        l->init();
        l->autorelease();
        return l;
    }
    ~ClosingLayer() override { g_log.push_back("destroyed"); }
    bool onTouchBegan(Touch*) override {
        // Drops the scene's reference in the middle of the callback. The lines after it still use
        // the layer, which therefore has to be kept alive until the callback returns.
        removeFromParent();
        g_log.push_back(std::string("began, running=") + (isRunning() ? "1" : "0"));
        return true;
    }
    void onTouchEnded(Touch*) override { g_log.push_back("ended"); }
    void keyBackClicked() override { g_log.push_back("back " + getName()); }
};

TEST_F(TouchTest, LayerRemovingItselfFromItsTouchCallback) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    ClosingLayer* layer = ClosingLayer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    // Without this the pool would still hold the layer after the tap, and "destroyed" would not
    // appear in the log.
    director()->mainLoop(0.0f);  // drain the creation reference
    touches()->tap(Vec2(1, 1));
    // The layer claimed the touch, but it was gone before the end was sent, so there is no
    // "ended".
    EXPECT_EQ(g_log, (std::vector<std::string>{"began, running=0", "destroyed"}));
    EXPECT_EQ(touches()->handlerCount(), 0u);
}

TEST_F(TouchTest, BackKeyReachesEveryRunningLayerThatEnabledIt) {
    Scene* scene = Scene::create();
    director()->runWithScene(scene);
    // b has not enabled the key and d is not in the scene, so two of the four are reached.
    const struct {
        const char* name;
        bool keypad;
        bool inScene;
    } layers[] = {{"a", true, true}, {"b", false, true}, {"c", true, true}, {"d", true, false}};
    // Holds the layers, above all d, which has no parent to keep it alive.
    std::vector<RefPtr<ClosingLayer>> keep;
    for (const auto& l : layers) {
        ClosingLayer* layer = ClosingLayer::create();
        layer->setName(l.name);
        layer->setKeypadEnabled(l.keypad);
        if (l.inScene) scene->addChild(layer);
        keep.emplace_back(layer);
    }
    EXPECT_EQ(director()->getKeypadDispatcher()->dispatchBack(), 2u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"back a", "back c"}));
    keep.clear();
    g_log.clear();
    // Leaving the scene is enough to stop the back key, though no layer has switched its keypad
    // off.
    scene->removeAllChildren();
    EXPECT_EQ(director()->getKeypadDispatcher()->dispatchBack(), 0u);
}

}  // namespace
