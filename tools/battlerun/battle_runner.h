#pragma once
// Plays one battle headless: loads the assets once per process, builds the deck (and the arena
// opponent) through the player model, enters the battle as the enter reply does (initialize,
// the loader's completion, onEnterBattle) and runs fixed frames (the headless view's update,
// then the event drain and the front's tick), writing the trace as it goes. Every run starts
// from the same state, so a battle run twice in one process gives the same trace.
#include <string>
#include <vector>

#include "battle_script.h"
#include "headless_view.h"
#include "lineup.h"
#include "run_options.h"
#include "screen_stage.h"
#include "trace_writer.h"

namespace battlerun {

// Exit codes of the runner.
constexpr int kExitEnded = 0;
constexpr int kExitBadInput = 2;
constexpr int kExitTimeOut = 3;

struct RunResult {
    int exitCode = kExitBadInput;
    std::string error;  // for kExitBadInput
    long frames = 0;    // frames run, frame 0 included
    int result = 0;     // the battle's result when it ended
    int stars = 0;
};

// Loads the tables, the configuration and the armature files of an assets folder, once per
// process (a second call with the same folder does nothing); false with a message naming it.
bool loadAssets(const std::string& dir, std::string* error);

class BattleRunner {
public:
    // Called after each frame with the frame number (benchmarks time the frames).
    using FrameHook = void (*)(void* context, long frame);

    RunResult run(const RunOptions& options, const Lineup& lineup, const std::vector<BattleCommand>& script,
                  TraceWriter& trace);

    // The same in steps (benchmarks time single frames): begin() prepares and enters the battle
    // (false: see finish()), step() runs one frame and answers whether another may follow,
    // finish() detaches the runner from the game and answers the outcome.
    bool begin(const RunOptions& options, const Lineup& lineup, const std::vector<BattleCommand>& script,
               TraceWriter& trace);
    bool step();
    RunResult finish();
    long frame() const { return frame_; }
    void setFrameHook(FrameHook hook, void* context) {
        frameHook_ = hook;
        frameContext_ = context;
    }
    HeadlessView& view() { return view_; }
    ScreenStage& screen() { return screen_; }

private:
    bool prepare(const RunOptions& options, const Lineup& lineup, std::string* error);
    bool enter(std::string* error);
    void act(const BattleCommand& command);
    void noteState(TraceWriter& trace);
    void actOnScreen(const BattleCommand& command);
    bool stepScreen(float dt);

    HeadlessView view_;
    ScreenStage screen_;
    bool ended_ = false;  // the screen mode saw the battle's end record
    int endResult_ = 0;
    RunOptions options_;
    TraceWriter* trace_ = nullptr;
    BattleScriptRunner script_{{}};
    RunResult result_;
    bool running_ = false;
    double elapsed_ = 0;
    long frame_ = 0;
    int lastState_ = -1;
    FrameHook frameHook_ = nullptr;
    void* frameContext_ = nullptr;
};

// The whole command: options, files, the run; what main() returns.
int runCommandLine(const std::vector<std::string>& args);

}  // namespace battlerun
