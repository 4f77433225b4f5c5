// The main-loop pass: its order, the two hooks, drawing stopped, scene replacement.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/handoff_queue.h"
#include "engine/node.h"
#include "engine_fixture.h"

using namespace eng;

namespace {

// Records what one main-loop pass does, and in which order, as a list of strings. Probe notes its
// update and draw, Marker its release, and the hooks and posted work note themselves, all through
// note, which writes to the running test's log_ or drops the text when g_log is null. The fixture
// puts a scheduled Probe in the running scene, so a drawn pass leaves a full trace to compare. The
// GLView tests at the end stand apart and check the mapping between frame and design sizes.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

class Probe : public Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->init();
        p->autorelease();
        return p;
    }
    void update(float dt) override { note("update " + std::to_string(dt)); }
    void draw() override { note("draw"); }
};

class Marker : public Ref {
public:
    // A released object leaves no other trace, so the destructor shows when the autorelease pool
    // is emptied.
    ~Marker() override { note("released"); }
};

class DirectorTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log_;
        Scene* scene = Scene::create();
        Probe* probe = Probe::create();
        scene->addChild(probe);
        probe->scheduleUpdate();
        director()->runWithScene(scene);
        director()->setFrameHook([](float dt) { note("frame " + std::to_string(dt)); });
    }
    void TearDown() override {
        // Cleared before the base resets the engine, so notes made by that clean-up are dropped
        // and the pointer does not outlast log_.
        g_log = nullptr;
        EngineTest::TearDown();
    }
    // Queues the work of one pass: a hand-off and an autoreleased object.
    void queueWork() {
        HandoffQueue::instance().post([] { note("handoff"); });
        (new Marker())->autorelease();
    }
    std::vector<std::string> log_;
};

TEST_F(DirectorTest, OnePassRunsInTheFixedOrder) {
    director()->setPostDrawHook([](float dt) { note("postdraw " + std::to_string(dt)); });
    queueWork();
    director()->mainLoop(0.5f);
    // Posted work comes first, so the update and draw of the same pass already see its effects;
    // the pool is emptied after drawing, and the frame hook comes last.
    const std::vector<std::string> expected = {"handoff", "update 0.500000", "draw", "postdraw 0.500000",
                                               "released", "frame 0.500000"};
    EXPECT_EQ(log_, expected);
}

TEST_F(DirectorTest, WhileDrawingIsStoppedOnlyTheHandoffAndTheFrameHookRun) {
    director()->setPostDrawHook([](float) { note("postdraw"); });
    director()->stopAnimation();
    queueWork();
    director()->mainLoop(0.25f);
    EXPECT_EQ(log_, (std::vector<std::string>{"handoff", "frame 0.250000"}));

    log_.clear();
    director()->startAnimation();
    // The update gets this pass's 0.25 s alone: time that went by while stopped is not made up.
    director()->mainLoop(0.25f);
    // The object autoreleased while stopped is released by the first pass that draws again.
    EXPECT_EQ(log_, (std::vector<std::string>{"update 0.250000", "draw", "postdraw", "released",
                                              "frame 0.250000"}));
}

TEST_F(DirectorTest, PostDrawHookStaysUntilItClearsItselfInsideADraw) {
    int calls = 0;
    bool ready = false;
    director()->setPostDrawHook([&](float) {
        ++calls;
        // The hook clears itself while it is being called. That call still counts, so three calls
        // plus one make four, and the two later passes add none.
        if (ready) director()->clearPostDrawHook();
    });
    director()->runFrames(3, 1.0f / 60);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(director()->hasPostDrawHook());
    ready = true;
    director()->runFrames(3, 1.0f / 60);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(director()->hasPostDrawHook());
}

TEST_F(DirectorTest, WorkPostedDuringADrainWaitsForTheNextPass) {
    HandoffQueue::instance().post([] {
        note("first");
        HandoffQueue::instance().post([] { note("second"); });
    });
    director()->setFrameHook(nullptr);
    director()->mainLoop(0.0f);
    EXPECT_EQ(log_.front(), "first");
    // A drain takes only what was queued when it began, so work that posts more work cannot hold
    // up the pass. The log also holds updates and draws, hence the count by text.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "second"), 0);
    director()->mainLoop(0.0f);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "second"), 1);
}

TEST_F(DirectorTest, ReplacedSceneEntersAtTheNextDrawAndTheOldOneIsReleased) {
    Scene* first = director()->getRunningScene();
    // Keeps the old scene readable after the director lets go of it.
    RefPtr<Scene> watch(first);
    Scene* second = Scene::create();
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_FALSE(second->isRunning());
    director()->mainLoop(0.0f);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->getReferenceCount(), 1u);  // only the test's handle is left
}

TEST_F(DirectorTest, UnevenDeltasArePassedThroughAndSummed) {
    director()->runFrames({0.1f, 0.3f, 0.05f});
    EXPECT_EQ(director()->getTotalFrames(), 3u);
    EXPECT_NEAR(director()->getTotalTime(), 0.45, 1e-6);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.05f);
}

// Frame size -> policy and design size, as the game picks them for a 768 x 1280 design.
TEST(GLViewTest, PoliciesMapTheFrameOntoTheDesign) {
    // ShowAll takes the smaller of the two ratios: 1440 / 768 = 1.875 and 2048 / 1280 = 1.6 give
    // 1.6. The fixed policies scale by one side and stretch the other side of the design: 1080 /
    // 768 = 1.40625 makes the height 2160 / 1.40625 = 1536, and 1.6 makes the width 1440 / 1.6 =
    // 900.
    struct Case {
        float w, h;
        ResolutionPolicy policy;
        float designW, designH, scale;
    } cases[] = {
        {768, 1280, ResolutionPolicy::ShowAll, 768, 1280, 1.0f},
        {1536, 2560, ResolutionPolicy::ShowAll, 768, 1280, 2.0f},
        {1080, 2160, ResolutionPolicy::FixedWidth, 768, 1536, 1.40625f},
        {1440, 2048, ResolutionPolicy::FixedHeight, 900, 1280, 1.6f},
        {1440, 2048, ResolutionPolicy::ShowAll, 768, 1280, 1.6f},
    };
    for (const Case& c : cases) {
        GLView view("test", Size(c.w, c.h));
        view.setDesignResolutionSize(768, 1280, c.policy);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " policy " << int(c.policy));
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().width, c.designW);
        EXPECT_FLOAT_EQ(view.getDesignResolutionSize().height, c.designH);
        EXPECT_FLOAT_EQ(view.getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view.getScaleY(), c.scale);
    }
    // Checked at compile time, so reordering the enumerators stops the build.
    static_assert(int(ResolutionPolicy::ShowAll) == 2 && int(ResolutionPolicy::FixedHeight) == 3 &&
                      int(ResolutionPolicy::FixedWidth) == 4,
                  "the game logs these numbers");
}

TEST(GLViewTest, ShowAllLetterboxMapsFramePixelsToDesignPoints) {
    GLView view("test", Size(1440, 2048));  // scale 1.6, bars of 105.6 px left and right
    view.setDesignResolutionSize(768, 1280, ResolutionPolicy::ShowAll);
    EXPECT_TRUE(view.frameToDesign(Vec2(720, 1024)).nearlyEquals(Vec2(384, 640)));
    // Frame y grows downwards and design y upwards, so the bottom of the frame, just inside the
    // left bar, is the design's origin.
    EXPECT_TRUE(view.frameToDesign(Vec2(105.6f, 2048)).nearlyEquals(Vec2(0, 0)));
}

}  // namespace
