// The screen bases: modal swallowing, the top-level touch switch, layout failures, the
// single-instance log lines and the back key.
#include "shell_fixture.h"

#include <fstream>
#include <cstdlib>
#include <sstream>

#include "Core/Logger.h"
#include "UI/Tips/NetDelayLayer.h"
#include "channel/quick_sdk.h"
#include "channel/scripted_backend.h"
#include "engine/texture_cache.h"
#include "engine/ui/button.h"
#include "fake_screens.h"
#include "test_support/temp_dir.h"

namespace shelltest {
namespace {

const char kBoxLayout[] = R"({"format": "dm-layout", "version": 1, "root": {"type": "Panel", "size": [768, 1280],
  "children": [{"type": "Button", "tag": 3, "position": [384, 200], "size": [160, 64]}]}})";

// The smallest modal screen: its only content is the layout above, whose button the test finds by
// tag 3. The file must be on the search path before a Box is created, because init loads it.
class Box : public CFilterLayer {
public:
    bool init() override { return initializeLayerFromJsonFile("box.json", -100); }
};

class BaseLayers : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any screen reads it.
        std::ofstream(dir_.file("box.json")) << kBoxLayout;
        eng::FileUtils::getInstance()->addSearchPath(dir_.path());
    }
    dmtest::TempDir dir_;
    Journal journal;  // outlives the scene's screens
};

TEST_F(BaseLayers, ModalBoxServesItsWidgetsAndSwallowsEveryOtherTouch) {
    // The screen beneath takes every touch it is offered.
    struct Beneath : eng::Layer {
        int began = 0;
        // Returning true claims the touch, so a count of 0 later means that the touch never got
        // this far down.
        bool onTouchBegan(eng::Touch*) override { return ++began, true; }
    };
    auto* beneath = new Beneath();
    beneath->init();
    beneath->setTouchEnabled(true);
    scene_->getInterfaceLayer()->addChild(beneath);
    // The parent holds its own reference after addChild, so this gives up the one from new and
    // leaves the scene graph as the owner.
    beneath->release();

    Box* box = eng::createAutoreleased<Box>();
    ASSERT_NE(box, nullptr);
    scene_->Add2ndNodeChild(box);
    auto* button = static_cast<eng::ui::Button*>(eng::ui::Widget::seekWidgetByTag(box->getLayoutRoot(), 3));
    ASSERT_NE(button, nullptr);
    std::vector<eng::ui::TouchEventType> buttonEvents;
    button->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType t) { buttonEvents.push_back(t); });

    auto* touches = director()->getTouchDispatcher();
    // Lower numbers are served first. The layout's widgets at -100 see a touch before the layer
    // itself at -99, which swallows what they leave. In the reverse order the box would swallow
    // the taps meant for its own button.
    EXPECT_EQ(touches->priorityOf(box->getTouchGroup()), -100);
    EXPECT_EQ(touches->priorityOf(box), -99);
    touches->tap(eng::Vec2(384, 200));
    touches->tap(eng::Vec2(100, 1000));
    EXPECT_EQ(buttonEvents.size(), 2u);  // began and ended of the first tap only
    EXPECT_EQ(beneath->began, 0);

    // Leaving the scene must also take the box out of the dispatcher. The same point that was
    // swallowed before now reaches the layer beneath.
    box->removeFromParentAndCleanup(true);
    EXPECT_FALSE(touches->hasHandler(box));
    touches->tap(eng::Vec2(100, 1000));
    EXPECT_EQ(beneath->began, 1);
}

TEST_F(BaseLayers, PopupSwitchesTheScreenBeneathOffAndBackOnWhenItLeaves) {
    FakeScreen* screen = FakeScreen::create(&journal, "screen");
    scene_->getInterfaceLayer()->addChild(screen);
    FakeScreen* popup = FakeScreen::create(&journal, "popup");
    // This ties the pop-up to the screen it covers. The orphan below skips this call, so its
    // coming and going switches no screen and the journal shows only its destruction.
    popup->initTopLevel(screen, false);
    scene_->Add2ndNodeChild(popup);
    FakeScreen* orphan = FakeScreen::create(&journal, "orphan");
    scene_->Add2ndNodeChild(orphan);
    // One pass of the main loop drains the autorelease pool. After it the scene holds the last
    // references, so the removals below destroy the screens at once and the journal order is
    // fixed.
    director()->mainLoop(0);
    scene_->Remove2ndNodeChild(orphan);
    scene_->Remove2ndNodeChild(popup);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"screen:touch off", "orphan:destroyed", "screen:touch on",
                                                        "popup:destroyed"}));
}

TEST_F(BaseLayers, ALayoutThatGivesNoPanelLeavesTheLayerWithoutARoot) {
    std::ofstream(dir_.file("bad.json")) << "{ not json";
    FakeScreen* screen = FakeScreen::create(&journal, "screen");
    // A failed load returns false and leaves no root, but the screen stays usable: the good layout
    // is loaded into the same object further down.
    EXPECT_FALSE(screen->initializeLayerFromJsonFile("bad.json", -5, false));
    EXPECT_EQ(screen->getLayoutRoot(), nullptr);
    EXPECT_FALSE(screen->IsTheLayoutRunning());
    EXPECT_TRUE(consoleHas("initializeLayerFromJsonFile"));

    EXPECT_TRUE(screen->initializeLayerFromJsonFile("box.json"));
    EXPECT_FALSE(screen->IsTheLayoutRunning()) << "kept but not shown";
    scene_->getInterfaceLayer()->addChild(screen);
    EXPECT_TRUE(screen->IsTheLayoutRunning());
}

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison needs. A
// file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class... Args>
std::string format(const char* fmt, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

// Reads the number after the last "line=", whose five characters are skipped; atoi stops at the
// closing bracket, so "line=42]" gives 42. The record must contain "line=".
int lineOf(const std::string& record) { return std::atoi(record.c_str() + record.rfind("line=") + 5); }

TEST_F(BaseLayers, SingleInstanceLinesAreWrittenByteForByte) {
    dmtest::TempDir logDir;
    const std::string path = logDir.file("gamelog.txt");
    Logger::initializeLogger(path.c_str(), 0);
    CNetDelayLayer* first = CNetDelayLayer::create();
    // Each layer is retained because the main loop pass below drops the autoreleased reference.
    // From then on the release calls decide when each destructor runs.
    first->retain();
    CNetDelayLayer* second = CNetDelayLayer::create();  // a second instance: a failed check
    EXPECT_EQ(g_pNetDelayLayer, second);
    second->retain();
    director()->mainLoop(0);
    // The addresses are kept apart from the layers because the expected lines are built after both
    // objects are gone.
    const void* firstAddress = first;
    const void* secondAddress = second;
    second->release();
    // The global goes back to null with the second layer although the first is still alive.
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    first->release();
    // The logger is shut down before the file is read, so that the records are complete on disk.
    Logger::uninitializeLogger();

    std::vector<std::string> records;
    const std::string text = readFile(path);
    // The log starts with the three-byte UTF-8 mark. Searching backwards from position 0 tests for
    // a prefix, and the assertion protects the substr(3) that follows.
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
    std::istringstream log(text.substr(3));
    for (std::string line; std::getline(log, line);) {
        if (line.find("CNetDelayLayer") != std::string::npos) records.push_back(line);
    }
    // Two creations, one failed check and two destructions make five records. The test must stop
    // here on a different count, since records 0 and 3 are indexed next.
    ASSERT_EQ(records.size(), 5u);
    // The line numbers come from the log itself, so moving the constructor or destructor in its
    // source does not break the test. The failed check must still report the same line as the
    // creation message.
    const int ctor = lineOf(records[0]);
    const int dtor = lineOf(records[3]);
    const char* create = "[T][TOLVE]: TIPS: {CNetDelayLayer}: create now![0x%p] [func=CNetDelayLayer, line=%d]";
    const char* destroy = "[T][TOLVE]: TIPS: {CNetDelayLayer}: destroy now![0x%p] [func=~CNetDelayLayer, line=%d]";
    EXPECT_EQ(records, (std::vector<std::string>{
                           format(create, firstAddress, ctor),
                           format("[E][TOLVE]: ASSERT: {CNetDelayLayer, %d}", ctor),
                           format(create, secondAddress, ctor),
                           format(destroy, secondAddress, dtor),
                           format(destroy, firstAddress, dtor),
                       }));
    // The console shows the record without its three-character level prefix, here "[T]".
    EXPECT_TRUE(consoleHas(format(create, firstAddress, ctor).substr(3)));
}

struct BackKeyCase {
    int platform;
    bool channelDialog;
    std::vector<double> pressTimes;  // one press each; every layer receives it
    int javaDialogs;
    int channelExits;
};

TEST_F(BaseLayers, OneBackKeyPressOpensAtMostOneExitConfirmation) {
    // Platform 0 opens one dialog per press, even 0.2 seconds apart. Platform 13 limits them:
    // presses 0.8 seconds apart give one dialog, 1.1 seconds apart give two. If the channel has
    // its own exit dialog, the Java one stays closed.
    const BackKeyCase cases[] = {
        {0, false, {1000.0}, 1, 0},
        {0, false, {1000.0, 1000.2}, 2, 0},       // one per press, however many layers
        {13, false, {1000.1, 1000.9}, 1, 0},      // the channel platform: one per second
        {13, false, {1000.1, 1001.2}, 2, 0},
        {13, true, {1000.5}, 0, 1},               // the channel's own exit dialog
    };
    auto backend = std::make_shared<channel::ScriptedBackend>();
    channel::QuickSDK::setBackend(backend);
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "platform " << c.platform << ", " << c.pressTimes.size() << " presses");
        Config::g_iPlatfromID = c.platform;
        backend->setExitDialog(c.channelDialog);
        // The throttle remembers earlier presses, and the cases reuse nearly the same times, so
        // without this reset one case could suppress the next one's dialog.
        resetBackKeyState();
        channel::QuickSDK::clearCalls();
        javaside::JavaSide::instance().clearCalls();
        journal.events.clear();
        // Three screens receive each press, so a dialog opened per screen would show up as three
        // times the expected count.
        for (const char* name : {"a", "b", "c"}) scene_->getInterfaceLayer()->addChild(FakeScreen::create(&journal, name));
        for (double t : c.pressTimes) {
            now_ = t;
            director()->getKeypadDispatcher()->dispatchBack();
            director()->mainLoop(0);
        }
        EXPECT_EQ(static_cast<int>(javaside::JavaSide::instance().callsTo("sayHello").size()), c.javaDialogs);
        int exits = 0;
        for (const auto& call : channel::QuickSDK::calls()) exits += call.name == "exit";
        EXPECT_EQ(exits, c.channelExits);
        // The next case adds its own three screens, so these must be gone first.
        scene_->getInterfaceLayer()->removeAllChildren();
    }
    EXPECT_TRUE(consoleHas("[Exit] ignore keyBackClicked :1, address:"));
    channel::QuickSDK::reset();
    now_ = 1000.0;
}

// A leaving pop-up first switches its screen back on, then drops the textures nothing holds any
// more (its own among them): the screen is back before the cache is trimmed.
TEST_F(BaseLayers, PopupExitTurnsTheScreenBackOnThenDropsUnusedTextures) {
    struct Screen : CGameBaseLayer {
        bool cachedWhenOn = false;
        void setLevelTouchEnabled(bool on) override {
            // The cache is looked at inside the switch itself. A check after the removal could not
            // tell whether the screen came back before or after the trimming.
            if (on) cachedWhenOn = eng::TextureCache::getInstance()->textureForKey("popup_only") != nullptr;
        }
    };
    auto* screen = eng::createAutoreleased<Screen>();
    scene_->getInterfaceLayer()->addChild(screen);
    FakeScreen* popup = FakeScreen::create(&journal, "popup");
    popup->initTopLevel(screen, false);
    scene_->Add2ndNodeChild(popup);
    // The returned texture is not kept, so only the cache holds it and the trimming is free to
    // drop it.
    eng::TextureCache::getInstance()->addTexture("popup_only", 4, 4);
    director()->mainLoop(0);

    scene_->Remove2ndNodeChild(popup);
    EXPECT_TRUE(screen->cachedWhenOn);
    EXPECT_EQ(eng::TextureCache::getInstance()->textureForKey("popup_only"), nullptr);
}

}  // namespace
}  // namespace shelltest
