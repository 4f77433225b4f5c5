// The host: option errors, the input script, and a whole session driving a test application.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/node.h"
#include "host.h"
#include "java/entry_points.h"
#include "java/java_side.h"
#include "options.h"
#include "test_support/temp_dir.h"
#include "touch_script.h"

namespace {

// --- the application this test binary gives the host -----------------------------------------

struct Session {
    // What happened, in order, in one list, so that a test can compare touches, keys and
    // life-cycle calls against each other.
    std::vector<std::string> events;
    std::string localResPath, phoneInfo, input;
    // Stays at -1 until the dialog's answer arrives, and also when that answer carries no number.
    int inputFlag = -1;
};
// The host makes the application itself through createApplication(), so a test has no argument to
// pass its record in. It sets this pointer before the run and clears it afterwards.
Session* g_session = nullptr;

// Stands in for the game's screen: it writes down each touch with the frame it came in, and
// answers the back key as the game does, by asking the Java side for the exit dialog.
class RecordingLayer : public eng::Layer {
public:
    static RecordingLayer* create() {
        auto* l = new RecordingLayer();
        l->init();
        // The layer is handed to the autorelease pool, so the caller has to add it to a parent to
        // keep it.
        l->autorelease();
        return l;
    }
    // Returning true takes the touch for this layer.
    bool onTouchBegan(eng::Touch* t) override {
        note("began", t);
        return true;
    }
    void onTouchMoved(eng::Touch* t) override { note("moved", t); }
    void onTouchEnded(eng::Touch* t) override { note("ended", t); }
    void keyBackClicked() override {
        g_session->events.push_back("back");
        // Asks for the exit dialog. When the host is set to confirm it, the answer comes back
        // through the ExitApp entry, whose handler notes "exitApp".
        javaside::JavaSide::instance().callStatic("com/cobbleweir/quillon/tolve", "sayHello",
                                                  "([Ljava/lang/String;)V",
                                                  {javaside::Value::strings({"t", "q"})});
    }

private:
    void note(const char* what, eng::Touch* t) {
        char buf[96];
        // Gives lines such as "began 1 100,200 frame 2". %.0f rounds the position to whole units,
        // and the cast makes the frame count fit %llu whatever its own type is.
        std::snprintf(buf, sizeof buf, "%s %d %.0f,%.0f frame %llu", what, t->getId(), t->getLocation().x,
                      t->getLocation().y, static_cast<unsigned long long>(eng::Director::getInstance()->getTotalFrames()));
        g_session->events.push_back(buf);
    }
};

// Asks the Java side its questions at launch, sets the two entry handlers and puts up the
// recording layer. Whatever comes back goes into g_session, so a session must be set before the
// host runs.
class TestApplication : public eng::Application {
public:
    ~TestApplication() override {
        // The application is destroyed inside the host's run, while the session is still set. The
        // check covers an object that goes when there is none.
        if (g_session) g_session->events.push_back("destroyed");
    }
    bool applicationDidFinishLaunching() override {
        auto& java = javaside::JavaSide::instance();
        // The path is asked for at launch, so it shows what the host had set up by then.
        g_session->localResPath =
            java.callStatic("com/cobbleweir/quillon/tolve", "GetLocalResPath", "()Ljava/lang/String;").text;
        g_session->phoneInfo = java.callStatic("com/cobbleweir/quillon/PhoneInfo", "getPhoneInfo", "()Ljava/lang/String;").text;
        // The answer comes in two steps: the entry call brings a flag, and the handler then
        // fetches the text with GetInputString.
        javaside::setEntryHandler(javaside::Entry::GetInput, [](const javaside::EntryCall& c) {
            g_session->inputFlag = c.ints.empty() ? -1 : c.ints[0];
            g_session->input = javaside::JavaSide::instance()
                                   .callStatic("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;")
                                   .text;
        });
        // Like the handler above, this one uses g_session without a check, so the tests clear the
        // handlers once the session is gone.
        javaside::setEntryHandler(javaside::Entry::ExitApp,
                                  [](const javaside::EntryCall&) { g_session->events.push_back("exitApp"); });
        eng::Scene* scene = eng::Scene::create();
        RecordingLayer* layer = RecordingLayer::create();
        // Touches and the back key are two separate switches, and the session test needs both.
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
        eng::Director::getInstance()->runWithScene(scene);
        // The game opens the text-input dialog at once; its answer comes back a frame later.
        java.callStatic("com/cobbleweir/quillon/tolve", "OpenAlterEditText", "([Ljava/lang/String;)V",
                        {javaside::Value::strings({"a", "b", "old"})});
        // Noted after the dialog was requested but before its answer, which arrives in a later
        // frame.
        g_session->events.push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { g_session->events.push_back("background"); }
    void applicationWillEnterForeground() override { g_session->events.push_back("foreground"); }
};

}  // namespace

namespace eng {
// The host library calls this function without defining it, so the binary it is linked into
// decides which application runs. Here that is the recording one.
std::unique_ptr<Application> createApplication() { return std::make_unique<TestApplication>(); }
}  // namespace eng

namespace {

// Splits at single spaces with no quoting, so a word that contains a space cannot be written this
// way. Two spaces in a row give an empty word, a trailing one gives none.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < line.size()) {
        const size_t sp = line.find(' ', at);
        // For the last word sp is npos and the length becomes huge; substr cuts it to the rest of
        // the line, and the check below then ends the loop.
        out.push_back(line.substr(at, sp - at));
        if (sp == std::string::npos) break;
        at = sp + 1;
    }
    return out;
}

TEST(HostOptions, BadOptionsAreRefusedWithAMessageNamingThem) {
    dmtest::TempDir tmp;
    const std::string a = tmp.path();
    // Most rows start from a good --assets, so the fault is in what follows it. 0x100 is in the
    // WIDTHxHEIGHT form but has a width of 0, and --frames at the end of the line has no value.
    const struct {
        std::string args;
        std::string messagePart;
    } cases[] = {
        {"", "--assets DIR is required"},
        {"--assets /no/such/folder", "does not exist"},
        {"--assets " + a + " --frames", "--frames"},
        {"--assets " + a + " --frames -3", "--frames"},
        {"--assets " + a + " --frames 1.5", "--frames"},
        {"--assets " + a + " --seconds abc", "--seconds"},
        {"--assets " + a + " --step 0", "--step"},
        {"--assets " + a + " --frame-size 1080", "--frame-size"},
        {"--assets " + a + " --frame-size 0x100", "--frame-size"},
        {"--assets " + a + " --script /no/such/script", "script"},
        {"--assets " + a + " --fast", "unknown option --fast"},
        {"--assets " + a + " --console=yes", "unknown option"},
        {"--assets " + a + " --real-time --paced", "exclude each other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const host::ParseResult r = host::parseOptions(c.args.empty() ? std::vector<std::string>{} : split(c.args));
        EXPECT_FALSE(r.ok);
        // Looks for a part of the message, so its wording may change as long as it still names the
        // option at fault.
        EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << r.error;
    }
}

TEST(HostOptions, GoodOptionsAreTakenInBothSpellings) {
    dmtest::TempDir tmp;
    // The words are given as a list and not through split(), which lets "hello world" stay one
    // value. --frames=12 uses the joined spelling, the other values follow as separate words.
    const host::ParseResult r = host::parseOptions(
        {"--assets", tmp.path(), "--frames=12", "--seconds", "2.5", "--frame-size", "1080x2160", "--real-time",
         "--input", "hello world", "--exit-confirm", "--console"});
    ASSERT_TRUE(r.ok) << r.error;
    // A frame limit and a time limit may be given together, unlike --real-time and --paced.
    EXPECT_EQ(r.options.frames, 12);
    EXPECT_DOUBLE_EQ(r.options.seconds, 2.5);
    EXPECT_FLOAT_EQ(r.options.frameWidth, 1080);
    EXPECT_FLOAT_EQ(r.options.frameHeight, 2160);
    EXPECT_TRUE(r.options.realTime && r.options.exitConfirms && r.options.console && r.options.hasInputText);
    EXPECT_EQ(r.options.inputText, "hello world");
}

// --clock reads local time in the environment's zone; a text of another shape or a date that
// does not exist is refused, so a script never runs on a clock it did not ask for.
TEST(HostOptions, ClockTakesALocalTimeThatExists) {
    dmtest::TempDir tmp;
    const char* savedTz = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned. From here on savedTz
    // serves only to tell whether the variable was set at all.
    const std::string saved = savedTz ? savedTz : "";
    setenv("TZ", "UTC", 1);
    // The C library keeps the zone it has read, so it has to be told about the new value before
    // the times are converted.
    tzset();
    // In UTC the first text is 20814 days after the epoch plus 12.5 hours: 20814 x 86400 + 45000 =
    // 1798374600. The later rows fail through a day or hour that does not exist, or through their
    // shape.
    const struct {
        const char* text;
        bool ok;
        double seconds;
    } cases[] = {
        {"2026-12-27 12:30:00", true, 1798374600},
        {"2024-02-29 00:00:00", true, 1709164800},  // a leap day
        {"2025-02-29 00:00:00", false, 0},
        {"2026-04-31 10:00:00", false, 0},
        {"2026-12-27 24:00:00", false, 0},
        {"2026-12-27 12:60:00", false, 0},
        {"2026-12-27 12:30", false, 0},
        {"2026-12-27T12:30:00", false, 0},
        {"2026-1a-27 12:30:00", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const host::ParseResult r = host::parseOptions({"--assets", tmp.path(), "--clock", c.text});
        EXPECT_EQ(r.ok, c.ok) << r.error;
        // The clock fields are meaningful only after a successful parse, so a refused row is
        // checked by its message instead.
        if (c.ok) {
            EXPECT_TRUE(r.options.hasClock);
            EXPECT_DOUBLE_EQ(r.options.clockStart, c.seconds);
        } else {
            EXPECT_NE(r.error.find("--clock"), std::string::npos) << r.error;
        }
    }
    // Without the option no clock is set, so the host can tell a missing one from a start time of
    // 0.
    EXPECT_FALSE(host::parseOptions({"--assets", tmp.path()}).options.hasClock);
    EXPECT_NE(host::usage().find("--clock"), std::string::npos);
    // A variable that was not set is removed again rather than set to an empty text, which is a
    // different state for the C library.
    if (savedTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(HostScript, ParseErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait\n", "1: wait"},
        {"# fine\n\nwait x\n", "3: bad number of frames"},
        {"wait -1s\n", "1: bad number of seconds"},
        {"down 1 2\n", "1: down takes"},
        {"down 12 2 3\n", "1: down takes"},
        {"tap 1\n", "1: tap takes"},
        {"back now\n", "1: back takes nothing"},
        {"jump 1 2\n", "1: unknown command jump"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const host::ScriptParse p = host::parseScript(c.text);
        EXPECT_FALSE(p.ok);
        // rfind with start 0 can match only at the beginning, so this asks whether the message
        // starts with the expected text and leaves the rest of it free.
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
    }
}

TEST(HostScript, CommandsRunBetweenTheFramesTheirWaitsLeave) {
    struct Sink : host::ScriptRunner::Sink {
        void touch(host::ScriptCommand::Kind k, int id, float x, float y) override {
            log.push_back(std::to_string(frame) + " touch " + std::to_string(int(k)) + " " + std::to_string(id) + " " +
                          std::to_string(int(x)) + "," + std::to_string(int(y)));
        }
        void back() override { log.push_back(std::to_string(frame) + " back"); }
        void background() override { log.push_back(std::to_string(frame) + " background"); }
        void foreground() override { log.push_back(std::to_string(frame) + " foreground"); }
        void input(const std::string& t) override { log.push_back(std::to_string(frame) + " input " + t); }
        // The loop below uses this counter as its own, so each logged line carries the frame it
        // was played before.
        int frame = 0;
        std::vector<std::string> log;
    } sink;
    const host::ScriptParse p = host::parseScript(
        "tap 10 20   # down now, up next frame\n"
        "wait 3\n"
        "input  two words \n"
        "back\n"
        "wait 0.05s\n"
        "background\n"
        "end\n"
        "back\n");
    ASSERT_TRUE(p.ok) << p.error;
    host::ScriptRunner runner(p.commands);
    // The limit of 20 frames ends the loop even if the script should hang; the last check then
    // reports it.
    for (; sink.frame < 20 && !runner.finished(); ++sink.frame) runner.beforeFrame(1.0 / 60, sink);
    // The tap goes down at frame 0 and up at 1. "wait 3" leads to frame 4, where input and back
    // run together. 0.05 s at 1/60 s is three frames, so background comes at 7, and "end" keeps
    // the last "back" from running.
    const std::vector<std::string> expected = {"0 touch 2 0 10,20", "1 touch 4 0 10,20", "4 input two words",
                                               "4 back", "7 background"};
    EXPECT_EQ(sink.log, expected);
    EXPECT_TRUE(runner.finished());
}

TEST(HostScript, RoadCommandErrorsNameTheLineAndTheCommandNeverItsWords) {
    // These messages are compared in full. A login line holds a password, so the message gives the
    // command and the number of words it takes, not the words that were written.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"login marsh\n", "1: login takes 2 words"},
        {"login marsh Secret-9 extra\n", "1: login takes 2 words"},
        {"\nserver\n", "2: server takes 1 word"},
        {"create-role Fern\n", "1: create-role takes 2 words"},
        {"reconnect now\n", "1: reconnect takes 0 words"},
        {"until 10\n", "1: until takes a text and a number of seconds: until Interface{7} 10"},
        {"until Interface{7} soon\n", "1: until takes a text and a number of seconds: until Interface{7} 10"},
        {"until Interface{7} 0\n", "1: until takes a text and a number of seconds: until Interface{7} 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const host::ScriptParse p = host::parseScript(c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
        // The second row has this word in its text, and it must not come back in the error.
        EXPECT_EQ(p.error.find("Secret-9"), std::string::npos);
    }
}

TEST(HostScript, UntilWaitsForTheConsoleAndRoadCommandsGoToTheApplication) {
    struct Sink : host::ScriptRunner::Sink {
        void touch(host::ScriptCommand::Kind, int, float, float) override {}
        void back() override {}
        void background() override {}
        void foreground() override {}
        void input(const std::string&) override {}
        bool consoleHas(const std::string& text) override {
            for (size_t i = cursor; i < lines.size(); ++i)
                if (lines[i].find(text) != std::string::npos) {
                    // The search resumes behind the matched line, so one console line can satisfy
                    // one "until" and no more.
                    cursor = i + 1;
                    return true;
                }
            return false;
        }
        bool command(const std::string& name, const std::vector<std::string>& args, std::string* error) override {
            std::string line = std::to_string(frame) + " " + name;
            for (const std::string& a : args) line += " " + a;
            log.push_back(line);
            // The sink plays an application that refuses this one command, to show how its reason
            // reaches the script's failure text.
            if (name == "reconnect") *error = "refused";
            return name != "reconnect";
        }
        int frame = 0;
        size_t cursor = 0;
        std::vector<std::string> lines, log;
    } sink;
    const host::ScriptParse p = host::parseScript(
        "login marsh pw\n"
        "until Interface{7} is here 1\n"
        "server 0\n"
        "until Interface{7} is here 0.5\n"  // the line already matched does not count again
        "create-role Fern 1\n");
    ASSERT_TRUE(p.ok) << p.error;
    host::ScriptRunner runner(p.commands);
    for (; sink.frame < 10; ++sink.frame) {
        // The line is added before the script's turn in frame 3, so the first "until" ends there
        // and "server 0" runs in the same frame.
        if (sink.frame == 3) sink.lines.push_back("[TOLVE] Interface{7} is here");
        runner.beforeFrame(0.1, sink);
    }
    // The second "until" finds no new line and gives up after 0.5 s, about five frames of 0.1 s.
    // The script stops there, so create-role is missing from the log.
    const std::vector<std::string> expected = {"0 login marsh pw", "3 server 0"};
    EXPECT_EQ(sink.log, expected);
    EXPECT_TRUE(runner.finished());
    // The line number is that of the "until" in the script, and the text is quoted because it may
    // contain spaces.
    EXPECT_EQ(runner.failure(), "line 4: \"Interface{7} is here\" did not appear within 0.5 s");

    // A command the application refuses stops the script, naming the command only.
    host::ScriptRunner refused(host::parseScript("reconnect\nserver 1\n").commands);
    // One frame is enough: the command is refused at once and the runner is finished without
    // waiting.
    refused.beforeFrame(0.1, sink);
    EXPECT_TRUE(refused.finished());
    EXPECT_EQ(refused.failure(), "line 1: reconnect: refused");
}

TEST(HostSession, DrivesTheApplicationAndAnswersTheJavaSide) {
    dmtest::TempDir tmp;
    const std::string script = tmp.file("input.txt");
    // The temporary stream is closed at the end of the statement, so the whole script is on the
    // disk before the host opens it.
    std::ofstream(script) << "wait 2\ndown 1 100 200\nmove 1 110 220\nup 1 120 240\nwait 1\n"
                             "background\nforeground\nback\nwait 5\n";
    Session session;
    // Set before the host runs, because the application writes to it from its launch on.
    g_session = &session;
    host::Options o;
    o.assets = tmp.path();
    o.writable = tmp.file("writable");
    o.script = script;
    o.deviceInfo = "test phone";
    o.inputText = "typed";
    // A separate switch, so that an empty text can still be told from no answer given.
    o.hasInputText = true;
    o.exitConfirms = true;
    host::Host h(o);
    EXPECT_EQ(h.run(), 0);
    g_session = nullptr;
    // The handlers are registered for the whole process and use g_session, which is null now; a
    // later call would go through it.
    javaside::clearEntryHandlers();

    EXPECT_EQ(session.localResPath, tmp.file("writable") + "/");  // no --local-res: the writable one
    EXPECT_EQ(session.phoneInfo, "test phone");
    // The first number of the GetInput entry, passed on when the host answered the dialog with the
    // text above.
    EXPECT_EQ(session.inputFlag, 1);
    EXPECT_EQ(session.input, "typed");
    // "wait 2" puts all three touches into frame 2 and "wait 1" puts the rest into frame 3. The
    // exit is confirmed before the application is destroyed, which comes last.
    const std::vector<std::string> expected = {"launched",       "began 1 100,200 frame 2", "moved 1 110,220 frame 2",
                                               "ended 1 120,240 frame 2", "background", "foreground", "back",
                                               "exitApp", "destroyed"};
    EXPECT_EQ(session.events, expected);
    // Frames 0 to 3 make four, so the "wait 5" at the end of the script is cut short.
    EXPECT_EQ(h.framesRun(), 4);  // the confirmed exit dialog ends the run in the frame of the back key
    EXPECT_TRUE(eng::FileUtils::getInstance()->isDirectoryExist(tmp.file("writable")));
    // The file helper is shared by the process, and the paths this host gave it must not reach the
    // next test.
    eng::FileUtils::getInstance()->reset();
}

TEST(HostSession, StopsAtTheFrameOrTimeLimitAndRunsInRealTime) {
    enum Clocking { kFixed, kRealTime, kPaced };
    // A limit of -1 is not in use. At steps of 0.1 s a limit of 0.25 s ends after the third frame,
    // at 0.3 s, since frames are not cut short. Six waiting frames have five gaps between them,
    // hence at least 5/60 s on the wall clock.
    const struct {
        const char* name;
        long frames;
        double seconds;
        double step;
        Clocking clocking;
        long expectFrames;  // -1: not fixed (real time)
        double minTime, maxTime;
        double minWall;     // wall-clock seconds the run must at least take
    } cases[] = {
        {"frames", 7, -1, 1.0 / 60, kFixed, 7, 7.0 / 60 - 1e-9, 7.0 / 60 + 1e-9, 0},
        {"seconds", -1, 0.5, 0.1, kFixed, 5, 0.5 - 1e-9, 0.5 + 1e-9, 0},
        {"seconds, uneven last step", -1, 0.25, 0.1, kFixed, 3, 0.3 - 1e-9, 0.3 + 1e-9, 0},
        {"both: the first reached wins", 4, 10, 0.1, kFixed, 4, 0.4 - 1e-9, 0.4 + 1e-9, 0},
        // Wall-clock deltas: each frame waits for the animation interval.
        {"real time", 6, -1, 1.0 / 60, kRealTime, 6, 6.0 / 60 - 0.005, 0.9, 5.0 / 60},
        {"real time, seconds", -1, 0.1, 1.0 / 60, kRealTime, -1, 0.1 - 1e-9, 0.9, 0.09},
        // Fixed steps of the animation interval, each frame waiting for its turn on the wall clock.
        {"paced", 6, -1, 0.5, kPaced, 6, 6.0 / 60 - 1e-6, 6.0 / 60 + 1e-6, 5.0 / 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dmtest::TempDir tmp;
        Session session;
        g_session = &session;
        host::Options o;
        o.assets = tmp.path();
        o.writable = tmp.file("writable");
        o.frames = c.frames;
        o.seconds = c.seconds;
        o.step = c.step;
        o.realTime = c.clocking == kRealTime;
        // In the paced row the step of 0.5 s has no effect: six frames take 6/60 s of game time,
        // not 3 s.
        o.paced = c.clocking == kPaced;
        o.localResPath = tmp.file("res");
        host::Host h(o);
        // A steady clock, so a change of the system time during the run cannot disturb the
        // measurement.
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(h.run(), 0);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        g_session = nullptr;
        javaside::clearEntryHandlers();
        if (c.expectFrames >= 0) EXPECT_EQ(h.framesRun(), c.expectFrames);
        else EXPECT_GE(h.framesRun(), 4);  // about six frames of 1/60 s
        // For the fixed and paced rows the two bounds pin the time almost exactly. For real time
        // they are wide, because the deltas come from the machine's clock.
        EXPECT_GE(h.timeRun(), c.minTime);
        EXPECT_LE(h.timeRun(), c.maxTime);
        EXPECT_GE(wall, c.minWall);
        EXPECT_EQ(session.events.back(), "destroyed");
        // The option was given without a slash at its end, and the application gets it with one.
        EXPECT_EQ(session.localResPath, tmp.file("res") + "/");
        EXPECT_TRUE(eng::FileUtils::getInstance()->isDirectoryExist(tmp.file("res")));  // as on a phone
        eng::FileUtils::getInstance()->reset();
    }
}

// The binary itself: exit codes and the help text (whichever application it links; running
// frames is covered in-process above).
int runHost(const std::string& args, std::string* output) {
    // The error output is joined to the standard output, since popen reads only the latter and the
    // tests look for the error messages.
    const std::string cmd = std::string(DM_BINARY) + "/host/dunmarrow-host " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    // -1 stands for a run without an exit code, here because the command could not be started; a
    // process ended by a signal gives the same below.
    if (!p) return -1;
    char buf[512];
    output->clear();
    while (std::fgets(buf, sizeof buf, p)) *output += buf;
    // pclose waits for the process and returns its wait status, from which the exit code still has
    // to be taken.
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostBinary, ExitCodesAndHelp) {
    dmtest::TempDir tmp;
    std::string out;
    // Exit code 2 is the one for refused options, both for a missing folder and for an unknown
    // name.
    EXPECT_EQ(runHost("--assets /no/such/assets", &out), 2);
    EXPECT_NE(out.find("the assets folder /no/such/assets does not exist"), std::string::npos) << out;
    EXPECT_EQ(runHost("--assets " + tmp.path() + " --bogus", &out), 2);
    EXPECT_NE(out.find("unknown option --bogus"), std::string::npos) << out;

    // Help needs no --assets and counts as success, though a normal run without that option is
    // refused.
    EXPECT_EQ(runHost("--help", &out), 0);
    // The list covers the script commands as well as the options, so a new one has to be added to
    // the help text and here.
    for (const char* option : {"--assets", "--writable", "--local-res", "--frames", "--seconds", "--script", "--step",
                               "--real-time", "--paced", "--frame-size", "--device-info", "--input", "--exit-confirm", "--console",
                               "--help", "until TEXT", "login ACCOUNT PASSWORD", "server INDEX",
                               "create-role NAME GENDER", "reconnect", "type TEXT", "press SELECTOR", "dump screen",
                               "dump player"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
}

}  // namespace
