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
//   end                    stop the run here
#include <string>
#include <vector>

namespace host {

struct ScriptCommand {
    enum class Kind { WaitFrames, WaitSeconds, Down, Move, Up, Cancel, Back, Background, Foreground, Input, End };
    Kind kind = Kind::End;
    int id = 0;
    float x = 0, y = 0;
    long frames = 0;
    double seconds = 0;
    std::string text;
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
    };

    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // Called before each frame with the delta the frame will use: runs every command that is due.
    void beforeFrame(double dt, Sink& sink);
    bool finished() const { return ended_ || (next_ >= commands_.size() && !waiting()); }

private:
    bool waiting() const { return framesLeft_ > 0 || secondsLeft_ > 1e-9; }
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    long framesLeft_ = 0;
    double secondsLeft_ = 0;
    bool ended_ = false;
};

}  // namespace host
