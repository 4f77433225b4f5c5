/*
 * Runs the application inside a desktop process: it prepares folders, script, view, Java answers
 * and key store, launches the application, then drives the director frame by frame until a limit,
 * the script or an exit request ends the loop. Script commands reach the engine through Input,
 * while calls the game makes to Java are answered by lambdas that read and set the host's fields.
 * The loop picks those fields up between frames, so set-up must come before the launch and
 * teardown runs application first, then director, then keys.
 */
#include "host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/application.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/handoff_queue.h"
#include "engine/touch.h"
#include "java/entry_points.h"
#include "java/java_side.h"
#include "keystore/device_key_store.h"
#include "scene_probe.h"
#include "touch_script.h"
#include "engine/ui/text_widgets.h"
#include "engine/ui/widget.h"

namespace host {

namespace {
// How far a paced run may fall behind the wall clock before it stops catching up.
constexpr std::chrono::milliseconds kMostPacedLag{250};
const char* kTolve = "com/cobbleweir/quillon/tolve";
const char* kPhoneInfo = "com/cobbleweir/quillon/PhoneInfo";
const char* kString = "()Ljava/lang/String;";
const char* kStringArray = "([Ljava/lang/String;)V";

std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
}  // namespace

// Feeds script commands into the engine and the application.
class Host::Input : public ScriptRunner::Sink {
public:
    Input(Host& host, eng::Application& app) : host_(host), app_(app) {}
    void touch(ScriptCommand::Kind kind, int id, float x, float y) override {
        eng::TouchDispatcher* d = eng::Director::getInstance()->getTouchDispatcher();
        const eng::Vec2 at(x, y);
        using K = ScriptCommand::Kind;
        switch (kind) {
            case K::Down: d->touchBegan(id, at); break;
            case K::Move: d->touchMoved(id, at); break;
            case K::Up: d->touchEnded(id, at); break;
            default: d->touchCancelled(id, at); break;
        }
    }
    void back() override { eng::Director::getInstance()->getKeypadDispatcher()->dispatchBack(); }
    void background() override { app_.applicationDidEnterBackground(); }
    void foreground() override { app_.applicationWillEnterForeground(); }
    // Nothing is typed here. The text is stored as the answer for the next text-input dialog, so
    // the command has to run before the game opens that dialog.
    void input(const std::string& text) override {
        host_.options_.inputText = text;
        host_.options_.hasInputText = true;
    }
    // Searches from the cursor and moves it just past the match, so one line satisfies one wait.
    // With the cursor at 0 and a match at index 4, the next search starts at 5; without a match
    // the cursor stays and the same lines are searched again. The mutex is the one the console
    // sink holds while appending.
    bool consoleHas(const std::string& text) override {
        std::lock_guard<std::mutex> guard(host_.consoleMutex_);
        for (size_t i = host_.consoleCursor_; i < host_.consoleLines_.size(); ++i) {
            if (host_.consoleLines_[i].find(text) == std::string::npos) continue;
            host_.consoleCursor_ = i + 1;
            return true;
        }
        return false;
    }
    bool typeText(const std::string& text, std::string* error) override {
        eng::ui::TextField* field = attachedTextField(eng::Director::getInstance()->getRunningScene());
        if (!field) {
            *error = "no text field has the keyboard";
            return false;
        }
        field->insertText(text);
        return true;
    }
    // Only the touch-down is sent, with id 0. The widget's centre goes back through x and y, so
    // the caller can end the touch at the same point even if the widget has moved.
    bool press(const std::string& selector, float* x, float* y, std::string* error) override {
        const eng::ui::Widget* widget = findWidget(eng::Director::getInstance()->getRunningScene(), selector);
        if (!widget) {
            *error = "no visible widget matches " + selector;
            return false;
        }
        const eng::Vec2 at = widgetCentre(widget);
        *x = at.x;
        *y = at.y;
        touch(ScriptCommand::Kind::Down, 0, at.x, at.y);
        return true;
    }
    void dumpScreen() override {
        for (const std::string& line : describeWidgets(eng::Director::getInstance()->getRunningScene()))
            eng::Console::write(line);
    }
    bool command(const std::string& name, const std::vector<std::string>& args, std::string* error) override {
        return app_.runCommand(name, args, error);
    }

private:
    Host& host_;
    eng::Application& app_;
};

Host::Host(Options options) : options_(std::move(options)) {}

// The installed answers capture this host, while the Java side is a singleton that outlives it.
Host::~Host() { javaside::JavaSide::instance().reset(); }

bool Host::prepareWritable(std::string* error) {
    eng::FileUtils* fu = eng::FileUtils::getInstance();
    if (options_.writable.empty()) {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array
        // and not a pointer to a literal.
        char templ[] = "/tmp/dunmarrow-host-XXXXXX";
        if (!::mkdtemp(templ)) {
            *error = "cannot create a temporary writable directory";
            return false;
        }
        // Stored back into the options because the search paths, the Java answers and the key
        // store all take the folder from there later.
        options_.writable = templ;
    }
    if (!fu->createDirectory(options_.writable)) {
        *error = "cannot create the writable directory " + options_.writable;
        return false;
    }
    // On the phone the local resource folder always exists; the game puts its log beside it.
    if (!options_.localResPath.empty() && !fu->createDirectory(options_.localResPath)) {
        *error = "cannot create the local resource directory " + options_.localResPath;
        return false;
    }
    return true;
}

void Host::installJavaAnswers() {
    javaside::JavaSide& java = javaside::JavaSide::instance();
    using javaside::Value;
    // Falls back to the writable folder, whose name is only settled once prepareWritable has run.
    // The slash is added if missing: "/tmp/a" becomes "/tmp/a/".
    const std::string localRes = withSlash(options_.localResPath.empty() ? options_.writable : options_.localResPath);
    java.install(kTolve, "GetLocalResPath", kString, [localRes](const javaside::Args&) { return Value::string(localRes); });
    java.install(kPhoneInfo, "getPhoneInfo", kString,
                 [this](const javaside::Args&) { return Value::string(options_.deviceInfo); });
    java.install(kTolve, "GetInputString", kString, [this](const javaside::Args&) { return Value::string(currentInput_); });
    // The text-input dialog: the answer arrives a frame later, as the phone's UI thread sends it.
    java.install(kTolve, "OpenAlterEditText", kStringArray, [this](const javaside::Args&) {
        currentInput_ = options_.hasInputText ? options_.inputText : "";
        // 1 means a text was supplied and 0 that there is none; a negative value means no answer
        // is due. The run loop delivers it after the current frame.
        pendingInputAnswer_ = options_.hasInputText ? 1 : 0;
        return Value::none();
    });
    // The exit confirmation.
    java.install(kTolve, "sayHello", kStringArray, [this](const javaside::Args&) {
        eng::Console::writef("dunmarrow-host: exit dialog answered %s", options_.exitConfirms ? "yes" : "no");
        // Only a flag is raised, since this runs in the middle of a frame; the loop sees it before
        // starting the next one.
        if (options_.exitConfirms) exitRequested_ = true;
        return Value::none();
    });
    java.install(kTolve, "joinQQGroup", "(Ljava/lang/String;)Z", [](const javaside::Args&) { return Value::boolean(false); });
}

// Returns 0 after a clean run, 1 when the application does not launch, 2 when a folder or the
// script cannot be used, and 3 when the script ran but reported a failure.
int Host::run() {
    eng::Console::setEcho(options_.console);
    std::string error;
    if (!prepareWritable(&error)) {
        std::fprintf(stderr, "dunmarrow-host: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<ScriptRunner> script;
    if (!options_.script.empty()) {
        bool ok = false;
        const auto bytes = eng::FileUtils::getInstance()->getFileData(options_.script, &ok);
        const ScriptParse parsed = parseScript(std::string(bytes.begin(), bytes.end()));
        if (!ok || !parsed.ok) {
            std::fprintf(stderr, "dunmarrow-host: %s:%s\n", options_.script.c_str(),
                         ok ? parsed.error.c_str() : " cannot be read");
            return 2;
        }
        script = std::make_unique<ScriptRunner>(parsed.commands);
        // Kept for `until`; lines are short and a run is bounded, so they are all kept.
        eng::Console::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> guard(consoleMutex_);
            consoleLines_.push_back(line);
        });
    }

    eng::FileUtils* fu = eng::FileUtils::getInstance();
    fu->setWritablePath(options_.writable);
    fu->addSearchPath(options_.assets);
    // The view lives on this stack frame and the director keeps a pointer to it, so the director
    // is reset on both ways out after this point.
    eng::GLView view("dunmarrow", eng::Size(options_.frameWidth, options_.frameHeight));
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(&view);
    installJavaAnswers();
    // Before the launch: the saved login is read then, and only a key can unseal its password.
    // Without one the game runs on and remembers no password.
    keystore::DeviceKeyStore& keys = keystore::DeviceKeyStore::instance();
    if (!keys.open(options_.keyFile, true, options_.writable))
        eng::Console::write("dunmarrow-host: no device key; passwords are not remembered");

    std::unique_ptr<eng::Application> app = eng::createApplication();
    if (!app || !app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "dunmarrow-host: the application did not launch\n");
        app.reset();
        director->reset();
        keys.close();
        return 1;
    }
    Input input(*this, *app);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (true) {
        if (options_.frames >= 0 && frames_ >= options_.frames) break;
        // The tolerance absorbs rounding in the summed steps. Ten steps of 0.1 add up to slightly
        // less than 1.0, and without it a one-second run would take an eleventh frame. A negative
        // limit means none.
        if (options_.seconds >= 0 && time_ >= options_.seconds - 1e-9) break;
        if (script && script->finished()) break;
        if (exitRequested_ || director->isEndRequested()) break;

        double dt = options_.step;
        const double interval = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : options_.step;
        // Real time measures the step, so it varies with load. With neither mode set, the fixed
        // step is used without sleeping and frames run as fast as they can.
        if (options_.realTime) {
            const auto due = last + std::chrono::duration<double>(interval);
            std::this_thread::sleep_until(due);
            const auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        } else if (options_.paced) {
            // Fixed steps on the wall clock's schedule: a loaded machine runs late frames back to
            // back rather than growing the step, so the battle plays the same whatever the load.
            dt = interval;
            std::this_thread::sleep_until(last);
            const auto now = Clock::now();
            const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
            // In this mode last is the time the next frame is due, not when the previous one ran.
            // After a one-second stall at 60 frames per second it is pulled up to 250 ms behind
            // now, so about 15 frames run back to back and the rest of the delay is dropped.
            last = std::max(last + step, now - kMostPacedLag);
        }
        // Script input goes in ahead of the frame, so that frame already sees it.
        if (script) script->beforeFrame(dt, input);
        director->mainLoop(static_cast<float>(dt));
        ++frames_;
        time_ += dt;
        if (pendingInputAnswer_ >= 0) {
            const int flag = pendingInputAnswer_;
            // Cleared before the call, so that a dialog opened from inside the answer can set a
            // new pending value without losing it.
            pendingInputAnswer_ = -1;
            Java_com_cobbleweir_quillon_tolve_GetInput(flag);
        }
    }
    if (exitRequested_) {
        Java_com_cobbleweir_quillon_tolve_exitApp();
        // The game hands the exit routine to the main thread; the phone's next pass would run it.
        eng::HandoffQueue::instance().drain();
    }
    eng::Console::writef("dunmarrow-host: ran %ld frames, %.3f s", frames_, time_);
    const std::string failure = script ? script->failure() : std::string();
    if (!failure.empty()) std::fprintf(stderr, "dunmarrow-host: %s: %s\n", options_.script.c_str(), failure.c_str());
    // The application goes first because its destructor may still use the engine that the
    // director's reset takes down.
    app.reset();  // the destruction callback
    director->reset();
    keys.close();  // the key leaves memory with the session
    // The sink captures this host and would dangle if it outlived it. It is removed last, so lines
    // written during teardown still reach it.
    eng::Console::setSink(nullptr);
    return failure.empty() ? 0 : 3;
}

}  // namespace host
