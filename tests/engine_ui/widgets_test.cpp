/*
 * Builds widgets, feeds them taps, drags, text or direct calls, and compares the state and events
 * that come back. A widget that needs touches is put in a touch group on the running scene, since
 * that is how the dispatcher reaches it; the others can stay unattached. Listeners append to local
 * vectors or counters, so the number and order of events are checked along with the final state.
 */
#include "engine/ui/bar_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/touch_group.h"
#include "engine_ui/ui_fixture.h"

namespace {

using namespace eng::ui;
using eng::Size;
using eng::Vec2;

class WidgetsTest : public uitest::UiFixture {
protected:
    // A widget at (200, 200) sized 100 x 40 in a running touch group.
    template <class W>
    W* place(W* w) {
        // The widget is centred on its position, so it covers x 150 to 250 and y 180 to 220. The
        // touch points in the tests that use place() are chosen from these edges.
        w->setSize(Size(100, 40));
        w->setPosition(Vec2(200, 200));
        TouchGroup* g = TouchGroup::create();
        g->addWidget(w);
        scene->addChild(g);
        return w;
    }
};

TEST_F(WidgetsTest, CloneCopiesTheWidgetTreeButNotHostedNodes) {
    Layout* root = LayoutReader::loadPanel("json/all_widgets.json");
    ASSERT_NE(root, nullptr);
    int taps = 0;
    auto* ok = static_cast<Button*>(Widget::seekWidgetByTag(root, 2));
    ok->addTouchEventListener([&taps](eng::Ref*, TouchEventType t) { taps += t == TouchEventType::Ended; });
    // All of this is set after loading and before clone(), so the copy has to take the live
    // widget's state. The hosted node is the one thing here that must not follow.
    ok->addNode(eng::Node::create(), 1, 77);
    ok->setBright(false);
    ok->setOpacity(90);
    ok->setColor(eng::Color3B(10, 20, 30));

    auto* copy = static_cast<Layout*>(root->clone());
    auto* okCopy = static_cast<Button*>(Widget::seekWidgetByTag(copy, 2));
    ASSERT_NE(okCopy, nullptr);
    EXPECT_NE(okCopy, ok);
    EXPECT_EQ(okCopy->getTitleText(), "OK");
    EXPECT_EQ(okCopy->getShownTexture(), "json/texture/ui/btn_d.png");  // not bright: disabled look
    EXPECT_EQ(okCopy->getOpacity(), 90);
    EXPECT_EQ(okCopy->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(okCopy->getNodeByTag(77), nullptr);
    // These lookups start from copy and reach nested widgets, so the whole tree must be there with
    // the state of each kind: order, pages, scrolled children, number text and password mode.
    EXPECT_EQ(Widget::seekWidgetByName(copy, "DeepBtn")->getZOrder(), 3);
    EXPECT_EQ(static_cast<PageView*>(Widget::seekWidgetByTag(copy, 50))->getPageCount(), 2);
    EXPECT_NE(static_cast<ScrollView*>(Widget::seekWidgetByTag(copy, 30))->getChildByTag(31), nullptr);
    EXPECT_EQ(static_cast<LabelAtlas*>(Widget::seekWidgetByTag(copy, 21))->getStringValue(), "4560");
    EXPECT_TRUE(static_cast<TextField*>(Widget::seekWidgetByTag(copy, 25))->isPasswordEnabled());
    EXPECT_TRUE(Widget::isWidget(copy));
    EXPECT_FALSE(Widget::isWidget(eng::Node::create()));

    // The listener came along.
    okCopy->setBright(true);
    // The copy alone joins the scene; root never does. The tap can therefore land on the copied
    // button only, yet it raises the counter that the original's listener captured.
    TouchGroup* g = TouchGroup::create();
    g->addWidget(copy);
    scene->addChild(g);
    touches()->tap(Vec2(384, 200));
    EXPECT_EQ(taps, 1);
}

// Counts the frames it is drawn in.
struct DrawnWidget : Widget {
    int draws = 0;
    void draw() override { ++draws; }
};

TEST_F(WidgetsTest, DisabledOrInvisibleWidgetIsNotDrawnNorItsChildren) {
    // All four combinations of the two flags: the widget is drawn when both are true, and one
    // false is enough to stop it.
    struct Case {
        bool enabled, visible, drawn;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        // A new pair in each round starts with its counters at 0, so one frame is enough to tell
        // drawn from not drawn.
        auto* parent = eng::createAutoreleased<DrawnWidget>();
        auto* child = eng::createAutoreleased<DrawnWidget>();
        parent->addChild(child);
        parent->setEnabled(c.enabled);
        parent->setVisible(c.visible);
        scene->addChild(parent);
        frames(1);
        EXPECT_EQ(parent->draws > 0, c.drawn) << "enabled " << c.enabled << " visible " << c.visible;
        // The child's own flags are never touched, so when it is not drawn the parent's state is
        // the cause.
        EXPECT_EQ(child->draws > 0, c.drawn) << "enabled " << c.enabled << " visible " << c.visible;
        EXPECT_EQ(parent->isShown(), c.drawn);
        parent->removeFromParent();
    }
}

TEST_F(WidgetsTest, HostedNodesAreKeptApartFromWidgets) {
    Widget* w = Widget::create();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    w->addNode(a, 2, 10);
    w->addNode(b, -1, 11);
    w->addChild(Widget::create(), 0);
    w->addNode(Widget::create(), 0, 12);  // a widget is no plain node
    // Two, not three: the widget passed to addNode() just above was not taken as a hosted node.
    EXPECT_EQ(w->getNodes().size(), 2u);
    EXPECT_EQ(w->getNodeByTag(10), a);
    w->removeNodeByTag(10);
    EXPECT_EQ(w->getNodeByTag(10), nullptr);
    // Node b and the widget child are left. The children count covers both kinds, while getNodes()
    // lists the hosted ones alone.
    EXPECT_EQ(w->getChildrenCount(), 2u);
    w->removeAllNodes();
    EXPECT_TRUE(w->getNodes().empty());
    EXPECT_EQ(w->getChildrenCount(), 1u);  // the widget child stays
}

TEST_F(WidgetsTest, CheckBoxSendsTheEventOfTheNewState) {
    CheckBox* box = place(CheckBox::create());
    std::vector<std::pair<CheckBoxEventType, bool>> seen;
    // The state is read inside the listener, so each pair shows that the box had already changed
    // when its event went out.
    box->addEventListener([&](eng::Ref*, CheckBoxEventType t) { seen.push_back({t, box->getSelectedState()}); });
    touches()->tap(Vec2(200, 200));
    touches()->tap(Vec2(200, 200));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(CheckBoxEventType::Selected, true));
    EXPECT_EQ(seen[1], std::make_pair(CheckBoxEventType::Unselected, false));
    box->setSelectedState(true);  // no event from code
    EXPECT_EQ(seen.size(), 2u);
    // The box is selected when the drag starts, so a toggle would show up as false below.
    drag(Vec2(200, 200), Vec2(600, 600));  // released off the box: no toggle
    EXPECT_TRUE(box->getSelectedState());
}

TEST_F(WidgetsTest, SliderAndLoadingBarStayInRange) {
    Slider* s = place(Slider::create());
    std::vector<float> percents;
    s->addEventListener([&](eng::Ref*, SliderEventType) { percents.push_back(s->getPercent()); });
    // On a bar from x 150 to 250, x 160 is 10 %. The two moves land on 200 and 240, which gives 50
    // and 90, and the release at 240 adds no further event.
    drag(Vec2(160, 200), Vec2(240, 200), 2);  // from 10 % of the bar to 90 %
    EXPECT_EQ(percents, (std::vector<float>{10, 50, 90}));
    // Values outside 0 to 100 are clamped, not refused: 150 becomes 100 here, and -5 passed to
    // create() below becomes 0.
    s->setPercent(150);
    EXPECT_FLOAT_EQ(s->getPercent(), 100);
    LoadingBar* bar = LoadingBar::create("json/texture/ui/bar.png", -5);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    bar->setPercent(42.5f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 42.5f);
}

TEST_F(WidgetsTest, TextFieldLimitsAndMasksText) {
    // A limit of 0 means no limit, as the loop then switches it off. In the fourth row nine bytes
    // make three UTF-8 characters; limit 2 keeps the first two, six bytes, shown as two stars. The
    // value stays the real text in password mode, and an empty text shows the placeholder
    // unmasked.
    struct Case {
        const char* text;
        int limit;
        bool password;
        const char* value;
        const char* shown;
    } cases[] = {
        {"hunter2", 0, false, "hunter2", "hunter2"},
        {"hunter2", 4, false, "hunt", "hunt"},
        {"hunter2", 0, true, "hunter2", "*******"},
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe5\x90\x97", 2, true, "\xe4\xbd\xa0\xe5\xa5\xbd", "**"},  // characters, not bytes
        {"", 3, true, "", "placeholder"},
    };
    for (const auto& c : cases) {
        TextField* f = TextField::create();
        f->setPlaceHolder("placeholder");
        // Mode and limit are set before the text, so they are in force when it comes in.
        f->setPasswordEnabled(c.password);
        f->setMaxLengthEnabled(c.limit > 0);
        f->setMaxLength(c.limit);
        f->setText(c.text);
        EXPECT_EQ(f->getStringValue(), c.value) << c.text;
        EXPECT_EQ(f->getDisplayText(), c.shown) << c.text;
    }
    TextField* f = place(TextField::create());
    std::vector<TextFieldEventType> events;
    f->addEventListener([&](eng::Ref*, TextFieldEventType t) { events.push_back(t); });
    f->setMaxLengthEnabled(true);
    f->setMaxLength(3);
    // The tap gives the field the input focus and accounts for the first event, AttachWithIME.
    touches()->tap(Vec2(200, 200));
    f->insertText("ab");
    // With "ab" in place there is room for one more, so "cd" is cut to "c" and still sends
    // InsertText. deleteBackward() then takes the "c" away again, which leaves "ab".
    f->insertText("cd");
    f->insertText("x");  // full: nothing changes, no event
    f->deleteBackward();
    EXPECT_EQ(f->getStringValue(), "ab");
    EXPECT_EQ(events, (std::vector<TextFieldEventType>{TextFieldEventType::AttachWithIME, TextFieldEventType::InsertText,
                                                       TextFieldEventType::InsertText, TextFieldEventType::DeleteBackward}));
}

TEST_F(WidgetsTest, PageViewTurnsByCallAndByDrag) {
    PageView* pv = PageView::create();
    pv->setSize(Size(300, 200));
    Layout* first = Layout::create();
    // A child on page 0 makes it visible later whether the cloned pages carry their content.
    first->addChild(Widget::create());
    pv->addPage(first);
    TouchGroup* g = TouchGroup::create();
    g->addWidget(pv);
    scene->addChild(g);
    std::vector<int> turns;
    pv->addEventListener([&](eng::Ref*, PageViewEventType) { turns.push_back(pv->getCurPageIndex()); });

    // New pages are clones of page 0.
    for (int i = 0; i < 2; ++i) pv->insertPage(static_cast<Layout*>(pv->getPage(0)->clone()), pv->getPageCount());
    EXPECT_EQ(pv->getPageCount(), 3);
    EXPECT_EQ(pv->getPage(2)->getChildrenCount(), 1u);
    EXPECT_EQ(pv->getPage(2)->getSize(), Size(300, 200));

    // The steps build on each other, starting from page 0. Page 9 is clamped to the last page, 2.
    // A drag of 100 over a page 300 wide turns the page, so the first goes back to 1 and the last
    // on to 2; a drag of 60 is too short and page 1 stays.
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    } steps[] = {
        {"to page 2", [&] { pv->scrollToPage(2); }, 2},
        {"past the end", [&] { pv->scrollToPage(9); }, 2},
        {"drag right a third", [&] { drag(Vec2(200, 100), Vec2(300, 100)); }, 1},
        {"drag right a fifth", [&] { drag(Vec2(200, 100), Vec2(260, 100)); }, 1},
        {"drag left a third", [&] { drag(Vec2(250, 100), Vec2(150, 100)); }, 2},
    };
    for (const auto& s : steps) {
        s.act();
        // No frame runs between the step and these checks, so the turn must be complete on return,
        // with the current page at x 0.
        EXPECT_EQ(pv->getCurPageIndex(), s.page) << s.what;
        EXPECT_FLOAT_EQ(pv->getPage(s.page)->getPositionX(), 0) << s.what;
    }
    // Five steps give three events: the clamped call and the short drag did not change the page.
    EXPECT_EQ(turns, (std::vector<int>{2, 1, 2}));  // only real turns are events
    // Page 2 is current, so removing a page before it moves its index down to 1.
    pv->removePageAtIndex(0);
    EXPECT_EQ(pv->getCurPageIndex(), 1);  // still the same page
}

TEST_F(WidgetsTest, RichTextWrapsAtItsWidthAndHostsNodes) {
    RichText* rt = RichText::create();
    // With adaption off the width set here is the limit at which lines wrap.
    rt->ignoreContentAdaptWithSize(false);
    rt->setSize(Size(100, 0));
    // Half the font size per ASCII character: 20 points each at size 40... here size 20: 10 each.
    rt->pushBackElement(RichElementText::create(1, eng::Color3B(255, 0, 0), 255, "abcdefgh", "", 20));
    eng::Node* icon = eng::Node::create();
    icon->setContentSize(Size(30, 30));
    rt->pushBackElement(RichElementCustomNode::create(2, eng::Color3B::white(), 255, icon));
    rt->pushBackElement(RichElementText::create(3, eng::Color3B::white(), 255, "ij", "", 20));
    // Does the layout, and is called again below after the element list changes, before anything
    // is measured.
    rt->formatText();
    // "abcdefgh" (80) fits; the icon (30) does not: line 2 is the icon and "ij".
    EXPECT_EQ(rt->getLineCount(), 2u);
    EXPECT_EQ(icon->getParent(), rt);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 0 + 0.5f * 0);  // icon anchor (0, 0) at the line start
    EXPECT_FLOAT_EQ(rt->getContentSize().width, 100);
    EXPECT_GT(rt->getPieces()[0]->getPositionY(), icon->getPositionY());  // line 1 above line 2

    // The argument is the position in the list, counted from 0, not the 2 that the icon was
    // created with.
    rt->removeElement(1);  // the icon
    rt->formatText();
    EXPECT_EQ(rt->getElementCount(), 2u);
    // Removing the element also has to detach its node from the rich text.
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_EQ(rt->getLineCount(), 1u);  // "abcdefgh" + "ij" = 100: exactly the width

    RichText* oneLine = RichText::create();  // content adaption on: one line, size follows
    oneLine->pushBackElement(RichElementText::create(1, eng::Color3B::white(), 255, "abc", "", 20));
    oneLine->formatText();
    // Three characters of 10 points each.
    EXPECT_FLOAT_EQ(oneLine->getContentSize().width, 30);
}

}  // namespace
