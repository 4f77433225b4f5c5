#pragma once
// The runner's screen mode: the battle plays in the real battle screen (interface 30) inside the
// root scene over the engine stand-in. Each frame is one director main-loop pass: the scheduler
// (the screen's update, its actions and armatures), then the frame hook with the battle's event
// drain, the front's tick and the screen data's tick, the order the game's frame loop keeps.
#include <functional>

#include "engine/geometry.h"

namespace battlerun {

class ScreenStage {
public:
    // The battle's part of one pass, run from the director's frame hook; `note` after each phase.
    using Note = std::function<void()>;

    // Sets the root scene up once per process and installs the screen's interface and the
    // frame hook for one battle.
    void attach(Note note);
    // Clears the frame hook; leaves the scene standing (the next battle reuses it).
    void detach();
    // One main-loop pass of dt seconds.
    void frame(float dt);
    // Closes the battle screen, as the result screen's leave does.
    void closeScreen();

    // The player's touches in design points (origin bottom-left), finger 0.
    void down(const eng::Vec2& at);
    void move(const eng::Vec2& at);
    void up(const eng::Vec2& at);
    void tap(const eng::Vec2& at);
    // The plain `tap`: a touch in the middle of the field.
    static constexpr eng::Vec2 kFieldPoint{384, 640};
    // A touch on own hero `hero`'s shown mark while it shows `grade`; false when it does not.
    bool touchMark(int hero, int grade);
    // Presses own hero `hero`'s full-rage icon; false when it shows none or it is disabled.
    bool pressIcon(int hero);
    void setMode(int mode);
    // The exit button and the box's leave: only while fighting.
    bool confirmExit();

    bool screenShown() const;

private:
    Note note_;
};

}  // namespace battlerun
