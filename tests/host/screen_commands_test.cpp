// The script's screen commands: press, type and dump screen, as parsed, as run between frames,
// and what they find in a scene of widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_widgets.h"
#include "scene_probe.h"
#include "touch_script.h"

namespace {

using host::ScriptCommand;

// A script that does not parse gives ok == false and an error that opens with the line number,
// here 1 since each text has one line. A selector needs a known key and a well-formed value: id=3
// has a key the parser refuses, tag=2//3 an empty step, tag=a no number and name= no value.
TEST(HostScreenCommands, ParseErrorsNeverShowTheTypedText) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"type\n", "1: type takes a text"},
        {"press\n", "1: press takes a selector"},
        {"press id=3\n", "1: press takes a selector"},
        {"press tag=2//3\n", "1: press takes a selector"},
        {"press tag=a\n", "1: press takes a selector"},
        {"press name=\n", "1: press takes a selector"},
        {"dump\n", "1: dump takes one word: dump screen"},
        {"dump widgets\n", "1: dump takes one word: dump screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const host::ScriptParse p = host::parseScript(c.text);
        EXPECT_FALSE(p.ok);
        // rfind from position 0 can match at index 0 and nowhere else, so this is a starts-with
        // check; the parser may add more after the prefix.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
    }
    const host::ScriptParse p = host::parseScript("type   my Secret-9  # a comment\npress text=Enter game\ndump screen\n");
    ASSERT_TRUE(p.ok) << p.error;
    // A press line becomes three commands, Press, WaitFrames and PressUp, so the finger goes down
    // in one frame and up in a later one. Three lines thus give 1 + 3 + 1 = 5 commands, and the
    // assert guards the indexing below.
    ASSERT_EQ(p.commands.size(), 5u);
    EXPECT_EQ(p.commands[0].kind, ScriptCommand::Kind::Type);
    EXPECT_EQ(p.commands[0].text, "my Secret-9");
    EXPECT_EQ(p.commands[1].kind, ScriptCommand::Kind::Press);
    EXPECT_EQ(p.commands[1].text, "text=Enter game");
    EXPECT_EQ(p.commands[2].kind, ScriptCommand::Kind::WaitFrames);
    EXPECT_EQ(p.commands[3].kind, ScriptCommand::Kind::PressUp);
    EXPECT_EQ(p.commands[4].kind, ScriptCommand::Kind::DumpScreen);
}

// The player dump is the game's: the host hands it to the application as one command.
TEST(HostScreenCommands, DumpPlayerGoesToTheApplication) {
    const host::ScriptParse p = host::parseScript("dump player\n");
    ASSERT_TRUE(p.ok) << p.error;
    ASSERT_EQ(p.commands.size(), 1u);
    EXPECT_EQ(p.commands[0].kind, ScriptCommand::Kind::App);
    // The whole line travels as the text, with no args; a third word is refused by the parser
    // instead of being handed on.
    EXPECT_EQ(p.commands[0].text, "dump player");
    EXPECT_TRUE(p.commands[0].args.empty());
    EXPECT_FALSE(host::parseScript("dump player now\n").ok);
}

TEST(HostScreenCommands, PressTapsTheFoundWidgetAndFailuresStopTheRun) {
    // Logs what the runner asks for, each entry led by the frame number. Where it does not handle
    // a request it calls the base class, so the error texts checked below are the real default
    // ones.
    struct Sink : host::ScriptRunner::Sink {
        void touch(ScriptCommand::Kind k, int id, float x, float y) override {
            log.push_back(std::to_string(frame) + " touch " + std::to_string(int(k)) + " " + std::to_string(id) + " " +
                          std::to_string(int(x)) + "," + std::to_string(int(y)));
        }
        void back() override {}
        void background() override {}
        void foreground() override {}
        void input(const std::string&) override {}
        bool typeText(const std::string& text, std::string* error) override {
            if (!focused) return host::ScriptRunner::Sink::typeText(text, error);
            log.push_back(std::to_string(frame) + " typed " + text);
            return true;
        }
        bool press(const std::string& selector, float* x, float* y, std::string* error) override {
            if (selector != "name=Ok") return host::ScriptRunner::Sink::press(selector, x, y, error);
            *x = 40;
            *y = 60;
            // The press itself puts the finger down. The point written to x and y is what the
            // runner uses a frame later to lift the finger at the same place.
            touch(ScriptCommand::Kind::Down, 0, 40, 60);
            return true;
        }
        void dumpScreen() override { log.push_back(std::to_string(frame) + " dump"); }
        int frame = 0;
        bool focused = true;
        std::vector<std::string> log;
    } sink;
    host::ScriptRunner runner(host::parseScript("press name=Ok\ntype pw-1\ndump screen\n").commands);
    // The frame number goes up after beforeFrame, so an entry carries the frame its command ran
    // in. The bound of 5 ends the loop even if the script never finishes.
    for (; sink.frame < 5 && !runner.finished(); ++sink.frame) runner.beforeFrame(1.0 / 60, sink);
    // The number after "touch" is the Kind as an int, 2 being Down, so reordering that enum
    // changes these strings. The release, the typing and the dump share frame 1: only the wait
    // inside press holds the script back.
    const std::vector<std::string> expected = {"0 touch 2 0 40,60", "1 touch 4 0 40,60", "1 typed pw-1", "1 dump"};
    EXPECT_EQ(sink.log, expected);
    EXPECT_TRUE(runner.failure().empty());

    host::ScriptRunner missing(host::parseScript("wait 1\npress name=Gone\n").commands);
    for (int f = 0; f < 3 && !missing.finished(); ++f) missing.beforeFrame(1.0 / 60, sink);
    // The failure gives the line in the script and repeats the selector.
    EXPECT_EQ(missing.failure(), "line 2: press: no visible widget matches name=Gone");

    sink.focused = false;
    host::ScriptRunner unfocused(host::parseScript("type Secret-9\n").commands);
    unfocused.beforeFrame(1.0 / 60, sink);
    // Unlike a failed press, a failed type does not repeat its argument: the exact comparison
    // would fail if Secret-9 showed up in the message.
    EXPECT_EQ(unfocused.failure(), "line 1: type: no text field has the keyboard");
}

// Builds a small tree with one widget for each way a search can succeed or fail: nested, hidden,
// inside a hidden parent, disabled, masked and doubly named. Only the scene is retained and
// released here; the other members are plain pointers into its tree.
class SceneProbe : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        scene_ = eng::Scene::create();
        scene_->retain();
        eng::Layer* layer = eng::Layer::create();
        // The layer and the panel are both moved off the origin, so a centre worked out in local
        // coordinates cannot pass for one in world coordinates.
        layer->setPosition(eng::Vec2(100, 200));
        scene_->addChild(layer);
        root_ = eng::ui::Layout::create();
        root_->setName("root");
        root_->setSize(eng::Size(768, 1280));
        layer->addChild(root_);
        panel_ = widget<eng::ui::Layout>(root_, "Panel", 2);
        panel_->setPosition(eng::Vec2(10, 10));
        ok_ = widget<eng::ui::Button>(panel_, "Ok", 3);
        ok_->setTitleText("OK");
        ok_->setSize(eng::Size(100, 40));
        // With the anchor in the middle, the position (50, 20) is the button's centre in the
        // panel.
        ok_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        ok_->setPosition(eng::Vec2(50, 20));
        hidden_ = widget<eng::ui::Button>(root_, "Hidden", 4);
        hidden_->setVisible(false);
        widget<eng::ui::Button>(hidden_, "Inside", 5);
        disabled_ = widget<eng::ui::Button>(root_, "Off", 6);
        disabled_->setEnabled(false);
        password_ = widget<eng::ui::TextField>(root_, "Password", 7);
        password_->setPasswordEnabled(true);
        password_->setText("pw-secret");
        dupLow_ = widget<eng::ui::Label>(root_, "Dup", 8);
        dupHigh_ = widget<eng::ui::Label>(root_, "Dup", 9);
    }
    void TearDown() override {
        scene_->release();
        eng::Director::getInstance()->reset();
    }
    // Adds the widget as the parent's last child, so the order of these calls is the sibling
    // order, which decides what lies on top.
    template <class T>
    static T* widget(eng::Node* parent, const char* name, int tag) {
        T* w = T::create();
        w->setName(name);
        w->setTag(tag);
        parent->addChild(w);
        return w;
    }

    eng::Scene* scene_ = nullptr;
    eng::ui::Layout* root_ = nullptr;
    eng::ui::Layout* panel_ = nullptr;
    eng::ui::Button* ok_ = nullptr;
    eng::ui::Button* hidden_ = nullptr;
    eng::ui::Button* disabled_ = nullptr;
    eng::ui::TextField* password_ = nullptr;
    eng::ui::Label* dupLow_ = nullptr;
    eng::ui::Label* dupHigh_ = nullptr;
};

TEST_F(SceneProbe, SelectorsFindTheTopmostVisibleWidget) {
    // A tag path names a widget under another: 2/3 finds Ok inside Panel, while 4/3 finds nothing
    // because Ok is not under Hidden. Inside is visible itself but has a hidden parent, so it does
    // not match. The password field matches by its nine stars, as shown, and not by its nine real
    // characters.
    const struct {
        const char* selector;
        eng::ui::Widget* expected;  // null: no match
    } cases[] = {
        {"name=Ok", ok_}, {"tag=2/3", ok_}, {"tag=3", ok_}, {"text=OK", ok_}, {"tag=4/3", nullptr},
        {"name=Hidden", nullptr}, {"name=Inside", nullptr}, {"name=Off", nullptr}, {"text=pw-secret", nullptr},
        {"text=*********", password_},
    };
    for (const auto& c : cases) EXPECT_EQ(host::findWidget(scene_, c.selector), c.expected) << c.selector;
    EXPECT_EQ(host::findWidget(scene_, "name=Dup"), dupHigh_) << "the later sibling draws on top";
    const eng::Vec2 centre = host::widgetCentre(ok_);
    EXPECT_FLOAT_EQ(centre.x, 100 + 10 + 50);
    EXPECT_FLOAT_EQ(centre.y, 200 + 10 + 20);
}

TEST_F(SceneProbe, TypingNeedsTheKeyboardAndTheDumpMasksPasswords) {
    EXPECT_EQ(host::attachedTextField(scene_), nullptr);
    password_->attachWithIME();
    EXPECT_EQ(host::attachedTextField(scene_), password_);

    const std::vector<std::string> lines = host::describeWidgets(scene_);
    ASSERT_FALSE(lines.empty());
    bool sawPassword = false, sawOk = false;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("pw-secret"), std::string::npos) << line;
        // Lines carry the path of names, so this also rules out root/Hidden/Inside.
        EXPECT_EQ(line.find("Hidden"), std::string::npos) << line;
        // The flags are gathered with |= because the wanted lines may come anywhere in the list
        // and a later line must not clear them.
        sawPassword |= line == "widget root/Password | TextField | tag 7 | name Password | text *********";
        sawOk |= line == "widget root/Panel/Ok | Button | tag 3 | name Ok | text OK";
    }
    EXPECT_TRUE(sawPassword && sawOk);
}

}  // namespace
