// The frame hook driven pass by pass: the dt cap, the start-up states' timing, the disconnect
// watch, the resolution policy and the hook's silence after the exit routine.
#include "shell_fixture.h"

#include <cstdio>

#include "Engine/Resolution.h"
#include "Paths/PlatformPaths.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/gl_view.h"
#include "test_support/temp_dir.h"

namespace shelltest {
namespace {

using FrameLoop = ShellTest;

// The waiting overlay's 15 s timeout sees the capped dt: 60 frames of 2.0 s are 15.0 s, not
// more, and one further frame passes it.
TEST_F(FrameLoop, LongFramesAreCappedAndTheWaitingOverlayTimesOutJustPast15s) {
    // The first call makes the overlay without its picture. The second finds it already open, adds
    // no second child and only turns the picture on.
    AddNetDelayLayer(false);
    AddNetDelayLayer(true);
    ASSERT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(scene_->getFirstNode()->getChildrenCount(), 1u);
    EXPECT_TRUE(g_pNetDelayLayer->isImageVisible());

    // A quarter second has an exact binary form, so the 60 capped steps add up to 15.0 without
    // rounding, and the boundary can be tested to the frame. Uncapped, the overlay would be gone
    // after 8 frames.
    for (int i = 0; i < 60; ++i) frame(2.0f);
    ASSERT_NE(g_pNetDelayLayer, nullptr) << "dt was not capped at 0.25 s";
    // This step brings the total to 15.25 s. The overlay leaves its parent and clears the global
    // pointer within the same pass.
    frame(2.0f);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(scene_->getFirstNode()->getChildrenCount(), 0u);

    AddNetDelayLayer(false);  // a fresh one after the timeout
    ASSERT_NE(g_pNetDelayLayer, nullptr);
    EXPECT_FALSE(g_pNetDelayLayer->isImageVisible());
    RemoveNetDelayLayer();
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
}

// Follows the start-up state over three passes. The hook is installed after the second pass has
// drawn, so it first runs in the third, and the Login event it queues there is handled before that
// pass ends.
TEST_F(FrameLoop, LoginIsQueuedInTheFirstDrawAfterThePreloadAndHandledInThatPassesDrain) {
    g_iStartupStatus = Engine::SS_Patching;
    frame(1 / 60.0f);
    EXPECT_FALSE(director()->hasPostDrawHook());

    // The frame step answers 1 by preloading the sounds, moving the state on and writing 2. The 2
    // marks the report as consumed.
    g_iThreadLoadResourceStatus = 1;  // the resource thread's last word
    frame(1 / 60.0f);
    EXPECT_EQ(g_iThreadLoadResourceStatus.load(), 2);
    EXPECT_EQ(g_iStartupStatus, Engine::SS_ResourceLoaded);
    EXPECT_TRUE(director()->hasPostDrawHook());
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0) << "Login queued before the next draw";
    EXPECT_TRUE(consoleHas("[Function]:Exec[preloadAllSoundEffect][time="));

    frame(1 / 60.0f);  // draw: the hook queues Login and removes itself; the drain handles it
    EXPECT_FALSE(director()->hasPostDrawHook());
    EXPECT_EQ(g_iStartupStatus, Engine::SS_Login);
    EXPECT_TRUE(consoleHas("[QUILLON]:swith to the statup status[4]"));
    EXPECT_TRUE(consoleHas("Interface{1} CLoginLayer is not available"));
    EXPECT_TRUE(consoleHas("load Interface{1} failed"));
}

TEST_F(FrameLoop, PostDrawHookOutsideState3DoesNothingAndStaysInstalled) {
    // The hook is installed by hand in a state it does not serve. It must leave both the queue and
    // itself alone, because it is removed only once it has queued Login.
    director()->setPostDrawHook(&Engine::appStarupLoop);
    g_iStartupStatus = Engine::SS_ShowLogo;
    frame(1 / 60.0f);
    EXPECT_TRUE(director()->hasPostDrawHook());
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 0);
}

// The watch adds up the capped dt while the player is in the game without a connection. Ten steps
// give 2.5 s, and one connected frame drops the sum to zero instead of pausing it.
TEST_F(FrameLoop, DisconnectWatchOpensTheBoxOnlyPast5sAndResetsOnReconnection) {
    g_bEnterGameFlag = 1;
    for (int i = 0; i < 10; ++i) frame(0.25f);
    EXPECT_FLOAT_EQ(g_fConnectControlSec, 2.5f);
    connected_ = true;
    frame(0.25f);
    EXPECT_FLOAT_EQ(g_fConnectControlSec, 0.0f);
    connected_ = false;

    for (int i = 0; i < 20; ++i) frame(0.25f);  // exactly 5.0 s
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
    // The limit must be exceeded, not just reached: the 20 steps before stopped at exactly 5.0 s,
    // and this one makes 5.25 s. Opening the box also restarts the count.
    frame(0.25f);
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    EXPECT_EQ(g_pNetDisconnectTipsLayer->getParent(), scene_->getNDTipsNode());
    EXPECT_FLOAT_EQ(g_fConnectControlSec, 0.0f);
}

TEST_F(FrameLoop, DisconnectWatchIsFrozenWhileTheBoxExistsAndIdleOutsideTheGame) {
    AddNetDisconnectTipsLayer(nullptr);
    ASSERT_NE(g_pNetDisconnectTipsLayer, nullptr);
    g_bEnterGameFlag = 1;
    g_fConnectControlSec = 1.5f;
    // Ten seconds pass, twice the limit, yet the sum stays at its preset 1.5 because an open box
    // stops the counting.
    for (int i = 0; i < 40; ++i) frame(0.25f);
    EXPECT_FLOAT_EQ(g_fConnectControlSec, 1.5f);

    g_bEnterGameFlag = 0;
    g_fConnectControlSec = 0;
    // With the box gone, only the cleared game flag can hold the watch back during the next ten
    // seconds.
    g_pNetDisconnectTipsLayer->removeFromParentAndCleanup(true);
    for (int i = 0; i < 40; ++i) frame(0.25f);
    EXPECT_FLOAT_EQ(g_fConnectControlSec, 0.0f);
    EXPECT_EQ(g_pNetDisconnectTipsLayer, nullptr);
}

// Other code only sets the two globals, and the frame step turns them into tips and zeroes them.
// The zeroing keeps the second pass from showing both again. A recorded error also closes the
// waiting overlay.
TEST_F(FrameLoop, RecordedNetworkErrorAndReconnectSuccessBecomeTipsOnce) {
    AddNetDelayLayer(true);
    g_iNetExceptionCode = 7;
    g_iReconnectSuccessTips = 1;
    frame(1 / 60.0f);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    EXPECT_EQ(g_iNetExceptionCode.load(), 0);
    EXPECT_EQ(g_iReconnectSuccessTips.load(), 0);
    EXPECT_EQ(scene_->getSystemTipsNode()->getChildrenCount(), 2u);
    frame(1 / 60.0f);
    EXPECT_EQ(scene_->getSystemTipsNode()->getChildrenCount(), 2u);
}

struct ResolutionCase {
    float width, height;
    int policy;
    float offsetX, offsetY;
};

// The design area is 768 x 1280, and an offset is half of what the fitted axis leaves over. For
// 1080 x 2160 the width scale is 1.40625, so 2160 / 1.40625 = 1536 units are visible and (1536 -
// 1280) / 2 = 128. For 1440 x 2048 the height scale is 1.6, giving 900 units and (900 - 768) / 2 =
// 66.
TEST(Resolution, PolicyAndLetterboxOffsetsByFrameSize) {
    const ResolutionCase cases[] = {
        {1080, 2160, 4, 0, 128.0f},  // taller: fit the width
        {1440, 2048, 3, 66.0f, 0},   // wider: fit the height
        {768, 1280, 2, 0, 0},
        {1536, 2560, 2, 0, 0},
    };
    for (const ResolutionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Engine::SResolution r = Engine::resolutionFor(c.width, c.height);
        EXPECT_EQ(r.policy, c.policy);
        EXPECT_FLOAT_EQ(r.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(r.offsetY, c.offsetY);
    }

    eng::GLView view("test", eng::Size(1080, 2160));
    eng::Director::getInstance()->setOpenGLView(&view);
    Engine::initializeResolution();
    // The view lives on this stack frame, so the director has to drop its pointer before the test
    // returns.
    eng::Director::getInstance()->setOpenGLView(nullptr);
    // The two scales are kept per axis whatever the policy: 1080 / 768 and 2160 / 1280.
    EXPECT_FLOAT_EQ(g_iScreenScaleX, 1.40625f);
    EXPECT_FLOAT_EQ(g_iScreenScaleY, 1.6875f);
    EXPECT_FLOAT_EQ(g_fScreenOffsetY, 128.0f);
    EXPECT_EQ(view.getResolutionPolicy(), eng::ResolutionPolicy::FixedWidth);
    // The letterbox offset is added to the design coordinate: 10 + 128 = 138.
    EXPECT_FLOAT_EQ(Engine::CalculateScreenScaleY(10), 138.0f);
    // The offsets are globals, so they go back to zero for the tests that follow.
    g_fScreenOffsetX = g_fScreenOffsetY = 0;
}

TEST_F(FrameLoop, AfterTheExitRoutineTheFrameHookTouchesNothing) {
    dmtest::TempDir dir;
    std::snprintf(Platform::g_RootWritePath, sizeof Platform::g_RootWritePath, "%s/", dir.path().c_str());
    AddNetDelayLayer(true);
    g_iNetExceptionCode = 3;
    Engine::uninitializeRoutine();
    EXPECT_TRUE(Engine::isUninitialized());
    EXPECT_TRUE(director()->isEndRequested());
    EXPECT_TRUE(consoleHas("finish the uninitialized steps!"));

    // These 25 s would be enough to time out the overlay and to turn the error code into a tip.
    // Both staying as they were shows that the hook returns early.
    for (int i = 0; i < 100; ++i) frame(0.25f);
    EXPECT_NE(g_pNetDelayLayer, nullptr) << "a frame step ran after exit";
    EXPECT_EQ(g_iNetExceptionCode.load(), 3);
    Engine::uninitializeRoutine();  // a second exit report changes nothing
    EXPECT_EQ(consoleCount("finish the uninitialized steps!"), 1);
    Platform::g_RootWritePath[0] = '\0';
}

// Coming back from the background asks about the transport only after a background report, and
// an idle or reset unit (status 3) is a lost connection: the disconnect event is queued.
TEST_F(FrameLoop, ForegroundQueuesADisconnectOnlyAfterABackgroundAndOnAnIdleUnit) {
    struct Case {
        bool background;
        int networkStatus;
        bool disconnectQueued;
    };
    // Status 3 comes first without a background report, to show that the report is what triggers
    // the question. The last two cases show that statuses 2 and 1 queue nothing.
    const Case cases[] = {{false, 3, false}, {true, 3, true}, {true, 2, false}, {true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.background) + "/" + std::to_string(c.networkStatus));
        EventSystem::clearEventMsgList();
        g_iReconnectControl = 0;
        console_.clear();
        int asked = 0;
        // The comma expression counts the question and then returns the status. The lambda refers
        // to locals of this pass, so each pass installs its own and the end of the test removes
        // the last one.
        Engine::setNetworkStatusQuery([&] { return ++asked, c.networkStatus; });
        if (c.background) {
            Engine::appDidEnterBackground();
            EXPECT_EQ(g_EnterBackgroundStatus, 1);
            EXPECT_TRUE(consoleHas("Enter Background!"));
        }
        Engine::appWillEnterForeground();
        EXPECT_TRUE(consoleHas("Enter Foreground!"));
        EXPECT_EQ(g_EnterBackgroundStatus, 0);
        EXPECT_EQ(asked, c.background ? 1 : 0);
        EXPECT_EQ(EventSystem::pendingEventMsgCount(), c.disconnectQueued ? 1 : 0);
    }
    Engine::setNetworkStatusQuery(nullptr);
}

}  // namespace
}  // namespace shelltest
