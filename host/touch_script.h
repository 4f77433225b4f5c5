#pragma once
// The host's input script: one command per line, run in order between frames.
//
//   # a comment            blank lines are skipped too
//   wait 30                let 30 frames pass
//   wait 0.5s              let half a second of game time pass
//   down ID X Y            a finger goes down (design points, origin bottom-left)
//   move ID X Y
//   up ID X Y
//   cancel ID X Y
//   tap X Y                down, one frame, up (finger 0)
//   back                   the back key
//   background             the app goes to the background
//   foreground             and comes back
//   input TEXT             the text-input dialog answers TEXT from now on
//   until TEXT SECONDS     wait until a console line containing TEXT appears (TEXT may hold
//                          spaces; lines are searched from after the last one an `until`
//                          matched); past SECONDS of game time the run stops with an error
//   type TEXT              key TEXT into the text field that has the keyboard (tap it first);
//                          the text is never shown
//   press SELECTOR         a tap at the centre of the first visible widget, topmost first, that
//                          matches name=N, tag=T1/T2/... (a tag path) or text=T; no match stops
//                          the run with an error
//   dump screen            one console line per visible widget: path, type, tag, name, text
//                          (a password field shows its masked text)
//   dump player            the application's command "dump player": the game prints its player
//                          model, one console line per record (docs/engine.md)
//   end                    stop the run here
//
// Commands of the application, run in the game through the engine's command channel (the
// host only checks how many words they take):
//   login ACCOUNT PASSWORD what the login screen's enter does (the password is never shown)
//   server INDEX           what the server screen's enter does: connect to list entry INDEX
//   create-role NAME GENDER what the role-name screen's confirm does (gender 0 or 1)
//   reconnect              what the disconnect box's retry does
// A script error names the line and the command, never its arguments.
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind {
        WaitFrames, WaitSeconds, Down, Move, Up, Cancel, Back, Background, Foreground, Input, Until, App, Type,
        Press, PressUp, DumpScreen, End
    };
    Kind kind = Kind::End;
    int id = 0;
    float x = 0, y = 0;
    long frames = 0;
    double seconds = 0;
    std::string text;               // input, until or typed text, a selector, or the command's name
    std::vector<std::string> args;  // an application command's words
    int line = 0;
};

struct ScriptParse {
    bool ok = false;
    std::vector<ScriptCommand> commands;
    std::string error;  // "LINE: what"
};

ScriptParse parseScript(const std::string& text);

// Steps through the commands frame by frame.
class ScriptRunner {
public:
    struct Sink {
        virtual ~Sink() = default;
        virtual void touch(ScriptCommand::Kind kind, int id, float x, float y) = 0;
        virtual void back() = 0;
        virtual void background() = 0;
        virtual void foreground() = 0;
        virtual void input(const std::string& text) = 0;
        // True when a console line containing text appeared since the last match (which then
        // moves past that line).
        virtual bool consoleHas(const std::string& /*text*/) { return false; }
        // Keys text into the focused text field; false with a reason (never the text) when none.
        virtual bool typeText(const std::string& /*text*/, std::string* error) {
            *error = "no text field has the keyboard";
            return false;
        }
        // Finds the widget and puts finger 0 down at its centre; false with a reason when none.
        virtual bool press(const std::string& selector, float* /*x*/, float* /*y*/, std::string* error) {
            *error = "no visible widget matches " + selector;
            return false;
        }
        virtual void dumpScreen() {}
        // An application command; false with a reason when the application refuses it.
        virtual bool command(const std::string& name, const std::vector<std::string>& /*args*/, std::string* error) {
            *error = "no application takes " + name;
            return false;
        }
    };

    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // Called before each frame with the delta the frame will use: runs every command that is due.
    void beforeFrame(double dt, Sink& sink);
    bool finished() const { return ended_ || (next_ >= commands_.size() && !waiting()); }
    // Set when the script stopped the run on an error (an `until` that timed out, a command
    // the application refused): "line N: what".
    const std::string& failure() const { return failure_; }

private:
    bool waiting() const { return framesLeft_ > 0 || secondsLeft_ > 1e-9 || until_; }
    void fail(const ScriptCommand& c, const std::string& why);
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    long framesLeft_ = 0;
    double secondsLeft_ = 0;
    const ScriptCommand* until_ = nullptr;  // the `until` being waited on
    double untilLeft_ = 0;
    float pressX_ = 0, pressY_ = 0;  // where the last press went down
    bool ended_ = false;
    std::string failure_;
};

}  // namespace host
