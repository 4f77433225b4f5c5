// Every login-road screen opens from its interface id and, released, leaves nothing behind; every
// layout holds every widget the screens look up.
#include "Core/TextUtil.h"
#include "UI/Login/CreateNameLayer.h"
#include "UI/Login/LoginLayer.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Login/LogoLayer.h"
#include "UI/Login/NoticeLayer.h"
#include "engine/director.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/touch.h"
#include "engine/ui/layout_reader.h"
#include "screens_fixture.h"
#include "test_support/layout_lookups.h"

namespace {

using namespace loginscreentest;
using eng::ui::TouchEventType;

using ScreenLifecycle = ScreensTest;

// Each screen goes through the same round: count what is registered, open, run a frame, release,
// run another frame and compare. The console is checked as well, so a screen that opens with a
// missing image or layout fails even if it cleans up after itself.
TEST_F(ScreenLifecycle, EachScreenOpensFromItsIdAndLeavesNothingWhenReleased) {
    addServer(1, "Marsh_Gate", 1);
    addServer(2, "Old_Harbour", 0);
    const struct {
        unsigned id;
        const char* className;
    } screens[] = {{24, "CLogoLayer"}, {1, "CLoginLayer"}, {7, "SelectServerLayer"}, {2, "CLoginSelectServerLayer"},
                   {6, "CPlayerSelectLayer"}, {3, "CCreateNameLayer"}};
    eng::Scheduler* scheduler = director()->getScheduler();
    eng::TouchDispatcher* touches = director()->getTouchDispatcher();
    for (const auto& s : screens) {
        // Taken anew for each screen, because the scheduler and dispatcher may already hold
        // entries of others. After the release the numbers must be back to these, not to zero.
        const size_t updates = scheduler->updateCount(), timers = scheduler->timerCount();
        const size_t handlers = touches->handlerCount();
        Game::CRootScene::OpenInterface(s.id);
        eng::Node* screen = interfaces()->InterfaceLayer(s.id);
        ASSERT_NE(screen, nullptr) << s.className;
        EXPECT_TRUE(consoleHas(std::string("open the interface[") + std::to_string(s.id) + "] " + s.className));
        // The two screens with a text input ask for it before they leave, which gives the input
        // callback check after the release something to catch.
        if (auto* login = dynamic_cast<CLoginLayer*>(screen)) login->AccountInputBtn(nullptr, TouchEventType::Ended);
        if (auto* name = dynamic_cast<CCreateNameLayer*>(screen)) name->InputBtn(nullptr, TouchEventType::Ended);
        frame(1 / 60.0f);
        // The logo's first update queued Patching: the start-up itself is not under test here.
        EventSystem::clearEventMsgList();

        Game::CRootScene::ReleaseInterface(s.id);
        // The release is only judged after a full frame, which gives the nodes handed to the
        // autorelease pool their chance to go; the destroy line is looked for after that.
        frame(1 / 60.0f);
        EXPECT_TRUE(consoleHas(std::string("{") + s.className + "}: destroy now!")) << s.className;
        EXPECT_EQ(g_pNoticeLayer, nullptr) << s.className;
        for (const char* skeleton : {kServerBackground, kFigure42, kFigure44})
            EXPECT_FALSE(armatureLoaded(skeleton)) << s.className << " left " << skeleton;
        EXPECT_EQ(scheduler->updateCount(), updates) << s.className;
        EXPECT_EQ(scheduler->timerCount(), timers) << s.className;
        EXPECT_EQ(touches->handlerCount(), handlers) << s.className;
        EXPECT_FALSE(Platform::hasInputInfoCallback()) << s.className;
        EXPECT_FALSE(consoleHas("cannot find the image")) << s.className;
        EXPECT_FALSE(consoleHas("layout json/")) << s.className;
        EXPECT_FALSE(consoleHas("ASSERT")) << s.className;
    }
}

TEST_F(ScreenLifecycle, AScreenWhoseLayoutIsMissingStillRunsAndTheLogoStillStartsPatching) {
    // No layout or picture can be found under this path, so every screen below is built without
    // its widgets.
    eng::FileUtils::getInstance()->setSearchPaths({"/nonexistent/"});
    auto* logo = open<CLogoLayer>(Game::UILT_Logo);
    ASSERT_NE(logo, nullptr);
    // Starting Patching must not depend on the loading bar, as the start-up would otherwise stop
    // at the logo. The second update covers the bar step, which has no bar to move here.
    logo->update(1 / 60.0f);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 1);
    logo->update(1 / 60.0f);
    for (unsigned id : {1u, 7u, 2u, 6u, 3u}) {
        Game::CRootScene::OpenInterface(id);
        EXPECT_NE(interfaces()->InterfaceLayer(id), nullptr) << id;
    }
    auto* login = dynamic_cast<CLoginLayer*>(interfaces()->InterfaceLayer(Game::UILT_Login));
    ASSERT_NE(login, nullptr);
    // The press handlers work on the account label and password field, which don't exist without a
    // layout. There is nothing to compare: the check is that both presses and the frame run
    // through.
    login->EnterGameBtn(nullptr, TouchEventType::Ended);
    login->AccountInputBtn(nullptr, TouchEventType::Ended);
    frame(1 / 60.0f);
    // The file utilities are one shared instance, so the real path has to go back for the tests
    // that follow.
    eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
}

TEST(LoginLayouts, EveryLayoutHoldsEveryWidgetTheScreensLookUp) {
    // This is a plain test without the screens fixture, so it sets the asset path itself and
    // doesn't lean on a path left by an earlier test.
    eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(LoginLayouts::AllLayoutLookups()));
    for (int n = 1; n <= 3; ++n) {
        // The constant is a pattern that takes the notice number, so this loads the text layouts
        // of notices 1, 2 and 3.
        eng::ui::Layout* text = eng::ui::LayoutReader::loadPanel(sprintf_sp(LoginLayouts::kNoticeTextFile, n));
        EXPECT_NE(text, nullptr) << n;
    }
    eng::AutoreleasePool::instance().drain();  // no frame ran: hand the nodes back here
}

TEST(LoginLayouts, PathsStepThroughTagsAndNames) {
    // The tree is root, then a panel with tag 2, then a button with tag 5 and the name Deep. The
    // button can be reached by tags or by name, which lets both kinds of step be compared on one
    // widget.
    eng::ui::Layout* root = eng::ui::Layout::create();
    root->retain();
    eng::ui::Widget* panel = eng::ui::Widget::create();
    panel->setTag(2);
    root->addChild(panel);
    eng::ui::Widget* button = eng::ui::Widget::create();
    button->setTag(5);
    button->setName("Deep");
    panel->addChild(button);
    EXPECT_EQ(LoginLayouts::FindWidget(root, "2/5"), button);
    // A name is searched for at depth: the button is a grandchild of the root and is still found
    // without naming the panel. A tag needs each level spelled out.
    EXPECT_EQ(LoginLayouts::FindWidget(root, "Deep"), button);
    EXPECT_EQ(LoginLayouts::FindWidget(root, "5"), nullptr) << "a tag step is a direct child";
    // An empty step makes the whole path fail, wherever it stands, so "2/" isn't taken as "2". The
    // last path is well formed but no child has tag 9.
    for (const char* bad : {"", "2/", "/5", "2//5", "2/9"}) EXPECT_EQ(LoginLayouts::FindWidget(root, bad), nullptr) << bad;
    EXPECT_EQ(LoginLayouts::FindWidget(nullptr, "2"), nullptr);
    root->release();
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
