#pragma once
// The runner's script: the host's waits and end, plus the player's battle moves.
//
//   wait 30        let 30 frames pass          wait 0.5s   let half a second pass
//   tap            the own captain taps, as a touch above the icon row in mode 1 does
//   tap X Y        a touch at a design point (origin bottom-left): in the screen mode where it
//                  lands (a mark under it is hit too); headless a tap when Y is above the row
//   down X Y, move X Y, up X Y   finger 0 (the screen mode; headless only `up` counts, as tap X Y)
//   icon N         press own hero N's full-rage icon (N = 1 to 11)
//   qte N G        hit hero N's shown mark with grade G (0 to 3)
//   mode M         switch the fight mode (1 manual, 2 auto tap, 3 full auto)
//   exit           the exit box confirmed: the battle is lost
//   end            stop reading the script
#include <string>
#include <vector>

namespace battlerun {

struct BattleCommand {
    enum class Kind { WaitFrames, WaitSeconds, Tap, Down, Move, Up, Icon, Qte, Mode, Exit, End };
    Kind kind = Kind::End;
    long frames = 0;
    double seconds = 0;
    int hero = 0;
    int value = 0;  // QTE grade or fight mode
    bool hasPoint = false;  // a touch with a design point
    float x = 0, y = 0;
    int line = 0;
};

struct BattleScriptParse {
    bool ok = false;
    std::vector<BattleCommand> commands;
    std::string error;  // "LINE: what"
};

BattleScriptParse parseBattleScript(const std::string& text);

// Steps through the commands frame by frame, as the host's script runner does.
class BattleScriptRunner {
public:
    explicit BattleScriptRunner(std::vector<BattleCommand> commands) : commands_(std::move(commands)) {}
    // Called before each frame with the frame's step: hands every move that is due to `act`.
    template <typename Act>
    void beforeFrame(double dt, Act&& act) {
        if (ended_) return;
        if (framesLeft_ > 0) {
            if (--framesLeft_ > 0) return;
        } else if (secondsLeft_ > 1e-9) {
            secondsLeft_ -= dt;
            if (secondsLeft_ > 1e-9) return;
            secondsLeft_ = 0;
        }
        while (!ended_ && next_ < commands_.size()) {
            const BattleCommand& c = commands_[next_++];
            if (c.kind == BattleCommand::Kind::WaitFrames) {
                framesLeft_ = c.frames;
                if (framesLeft_ > 0) return;
            } else if (c.kind == BattleCommand::Kind::WaitSeconds) {
                secondsLeft_ = c.seconds;
                if (secondsLeft_ > 1e-9) return;
            } else if (c.kind == BattleCommand::Kind::End) {
                ended_ = true;
            } else {
                act(c);
            }
        }
    }
    bool finished() const { return ended_ || (next_ >= commands_.size() && framesLeft_ <= 0 && secondsLeft_ <= 1e-9); }

private:
    std::vector<BattleCommand> commands_;
    size_t next_ = 0;
    long framesLeft_ = 0;
    double secondsLeft_ = 0;
    bool ended_ = false;
};

}  // namespace battlerun
