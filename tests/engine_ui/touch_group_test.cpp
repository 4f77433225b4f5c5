/*
 * Sends touches through the dispatcher and checks which widget gets them, which events follow and
 * what is swallowed. The fixture puts one group with one button on the running scene and logs the
 * button's events. Tests then put another group or layer in front, flip one state at a time, or
 * move the finger, and compare the logs. Between groups the touch priority decides, and the lower
 * number is served first.
 */
#include "engine/ui/touch_group.h"

#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine_ui/ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Vec2;

// A modal box's catch-all: claims and swallows every touch that reaches it.
class CatchAll : public eng::Layer {
public:
    // The count rises for touches that no earlier target took, so a change in it shows that the
    // touch got past the box.
    bool onTouchBegan(eng::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

struct EventLog {
    std::vector<TouchEventType> events;
    // The listener keeps a pointer to this log, so the log must stay in place for as long as the
    // widget can send events.
    void attach(Widget* w) {
        w->addTouchEventListener([this](eng::Ref*, TouchEventType t) { events.push_back(t); });
    }
    // The last event decides: a touch released off the widget finishes with Canceled and gives
    // false, and so does an empty log.
    bool ended() const { return !events.empty() && events.back() == TouchEventType::Ended; }
};

// The position is the button's middle: at (100, 100) with size 80 x 40 it covers x 60 to 140 and y
// 80 to 120.
Button* makeButton(int tag, Vec2 at, eng::Size size) {
    Button* b = Button::create();
    b->setTag(tag);
    b->setSize(size);
    b->setPosition(at);
    return b;
}

class TouchGroupTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        screen = TouchGroup::create();
        screenButton = makeButton(1, Vec2(100, 100), eng::Size(80, 40));
        screen->addWidget(screenButton);
        screenLog.attach(screenButton);
        scene->addChild(screen);
    }
    TouchGroup* screen = nullptr;
    Button* screenButton = nullptr;
    EventLog screenLog;
};

TEST_F(TouchGroupTest, ModalBoxServesItsWidgetsAndSwallowsTheRest) {
    // The box gets -100 and the catch-all -99, so a touch is offered to the box first, then to the
    // catch-all, and both come ahead of the screen's group.
    const int p = -100;
    TouchGroup* box = TouchGroup::create();
    box->setTouchPriority(p);
    Button* ok = makeButton(3, Vec2(384, 640), eng::Size(100, 50));
    box->addWidget(ok);
    EventLog okLog;
    okLog.attach(ok);
    auto* filter = eng::createAutoreleased<CatchAll>();
    filter->setTouchPriority(p + 1);
    filter->setTouchEnabled(true);
    scene->addChild(filter);
    scene->addChild(box);

    struct Case {
        Vec2 at;
        bool okEnds;
        bool filterTakes;
    } cases[] = {
        {Vec2(384, 640), true, false},   // the box's own button, before the catch-all
        {Vec2(100, 100), false, true},   // the screen's button beneath: swallowed
        {Vec2(600, 1000), false, true},  // anywhere else: swallowed
    };
    for (const auto& c : cases) {
        okLog.events.clear();
        // The catch-all's counter runs on across the cases, so each case compares it with its
        // value before the tap. screenLog is not cleared either: it has to stay empty through all
        // the cases.
        const int before = filter->began;
        touches()->tap(c.at);
        EXPECT_EQ(okLog.ended(), c.okEnds) << c.at.x;
        EXPECT_EQ(filter->began > before, c.filterTakes) << c.at.x;
        EXPECT_TRUE(screenLog.events.empty()) << c.at.x;
    }

    // The box leaves: the screen takes touches again.
    box->removeFromParent();
    // The catch-all is a sibling of the box, not its child, so it has to be removed as well or it
    // would go on swallowing the tap below.
    filter->removeFromParent();
    touches()->tap(Vec2(100, 100));
    EXPECT_TRUE(screenLog.ended());
}

TEST_F(TouchGroupTest, TouchReachesOnlyShownEnabledTouchableWidgets) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool reaches;
    } cases[] = {
        {"armed", [] {}, true},
        {"disabled", [this] { screenButton->setEnabled(false); }, false},
        {"hidden", [this] { screenButton->setVisible(false); }, false},
        {"touch off", [this] { screenButton->setTouchEnabled(false); }, false},
        {"group off", [this] { screen->setTouchEnabled(false); }, false},
        {"group hidden", [this] { screen->setVisible(false); }, false},
        {"shown and touchable again", [this] { screenButton->setShownAndTouchable(true); }, true},
    };
    for (const auto& c : cases) {
        // Back to fully touchable before each case, so that a case differs from the armed state by
        // its own switch alone. The first call restores the button's flags, the other two the
        // group's.
        screenButton->setShownAndTouchable(true);
        screen->setTouchEnabled(true);
        screen->setVisible(true);
        c.arrange();
        // Cleared after arrange(), so that the log holds this tap's events and nothing from the
        // case before.
        screenLog.events.clear();
        touches()->tap(Vec2(100, 100));
        EXPECT_EQ(screenLog.ended(), c.reaches) << c.what;
    }
    screenButton->setShownAndTouchable(false);
    // One flag still true would fail this: the single call has to clear all four together.
    EXPECT_FALSE(screenButton->isVisible() || screenButton->isBright() || screenButton->isEnabled() ||
                 screenButton->isTouchEnabled());
}

TEST_F(TouchGroupTest, ButtonEventsCarryPositionsAndTheDragTest) {
    // The limit itself is no drag: 35 is not beyond 35, but 36 is, and -36 counts the same to the
    // left. The y moves by 5 in each case and must not matter. With dx 200 the finger is released
    // at x 300, past the button's right edge at 140, hence Canceled; x 64 and x 136 are still on
    // it.
    struct Case {
        float dx;
        bool dragged;  // moved more than 35 points along x
        TouchEventType last;
    } cases[] = {
        {35, false, TouchEventType::Ended},
        {36, true, TouchEventType::Ended},
        {-36, true, TouchEventType::Ended},
        {200, true, TouchEventType::Canceled},  // released off the button
    };
    for (const auto& c : cases) {
        screenLog.events.clear();
        const Vec2 start(100, 100), end(100 + c.dx, 105);
        touches()->touchBegan(0, start);
        // The pressed look has to come with the touch-down, before any move.
        EXPECT_TRUE(screenButton->isHighlighted());
        EXPECT_EQ(screenButton->getShownTexture(), screenButton->getPressedTexture());
        touches()->touchMoved(0, end);
        // The touch is fetched while the finger is still down. The static test is given this
        // touch, the button is asked without it, and both must give the same answer.
        eng::Touch* t = touches()->activeTouch(0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(TouchGroup::isTouchMovedBeyondX(t, 35), c.dragged) << c.dx;
        EXPECT_EQ(screenButton->isTouchMovedBeyondX(35), c.dragged) << c.dx;
        touches()->touchEnded(0, end);
        // Both positions can still be read after the release.
        EXPECT_EQ(screenButton->getTouchStartPos(), start);
        EXPECT_EQ(screenButton->getTouchEndPos(), end);
        // One began, one move and one release give exactly three events, even when the finger ends
        // off the button.
        ASSERT_EQ(screenLog.events.size(), 3u) << c.dx;
        EXPECT_EQ(screenLog.events[0], TouchEventType::Began);
        EXPECT_EQ(screenLog.events[1], TouchEventType::Moved);
        EXPECT_EQ(screenLog.events[2], c.last) << c.dx;
        EXPECT_FALSE(screenButton->isHighlighted());
    }
}

TEST_F(TouchGroupTest, FrontWidgetWinsAndClippingHidesWhatLiesOutside) {
    Layout* root = LayoutReader::loadPanel("json/all_widgets.json");
    ASSERT_NE(root, nullptr);
    TouchGroup* group = TouchGroup::create();
    // Below the screen group's priority, so this group is served first.
    group->setTouchPriority(-1);
    group->addWidget(root);
    scene->addChild(group);
    // DeepBtn (tag 14) sits at world (200, 450) inside the clipping panel "Inner" (0..400, 300..600).
    EXPECT_EQ(group->widgetAt(Vec2(200, 450)), Widget::seekWidgetByTag(root, 14));
    EXPECT_EQ(group->getWidgetByName("DeepBtn"), Widget::seekWidgetByTag(root, 14));
    EXPECT_EQ(group->getWidgetByTag(2)->getName(), "OkBtn");
    auto* inner = static_cast<Layout*>(Widget::seekWidgetByTag(root, 10));
    // The button lies 200 right of the panel's corner and 150 above it. With the panel at x -150
    // it is at 50, while the panel covers x -150 to 250.
    inner->setPosition(Vec2(-150, 300));  // the button moves to x 50, still inside the panel
    EXPECT_EQ(group->widgetAt(Vec2(50, 450)), Widget::seekWidgetByTag(root, 14));
    inner->setPosition(Vec2(-150, 300));
    inner->setContentSize(eng::Size(150, 300));  // now the panel ends at x 0: the button is clipped
    // The point and the button are the same as before and just the panel's width shrank from 400
    // to 150, so the null comes from clipping. No widget behind the button is returned in its
    // place.
    EXPECT_EQ(group->widgetAt(Vec2(50, 450)), nullptr);

    // A listener that removes its own widget mid-touch is safe.
    auto* ok = static_cast<Button*>(group->getWidgetByTag(2));
    // Began takes the button out of the group while its touch is still going on, so the move and
    // release that follow meet a target that has left the tree. The listener captures nothing and
    // reaches the button through sender.
    ok->addTouchEventListener([](eng::Ref* sender, TouchEventType t) {
        if (t == TouchEventType::Began) static_cast<Widget*>(sender)->removeFromParent();
    });
    touches()->touchBegan(0, Vec2(384, 200));
    touches()->touchMoved(0, Vec2(390, 200));
    touches()->touchEnded(0, Vec2(390, 200));
    // Null shows that the listener did run, since the same lookup found the button before the
    // touch.
    EXPECT_EQ(group->getWidgetByTag(2), nullptr);
}

}  // namespace
