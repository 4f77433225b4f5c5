// The battle's frame cost through the headless runner: one frame (hand-offs, the headless
// view, the event drain, the front's tick and the screen data's tick) in the middle of an
// 11 v 11 battle, and whole battles with their frame count and median frame. Beside the headless
// frame as its reference, the same frame with the real battle screen in the root scene: one
// director main-loop pass (the scheduler with the screen's actions and armatures, then the
// frame hook with the battle's steps).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "System/WarFront.h"
#include "battle_runner.h"

namespace {

using namespace battlerun;

// The measured middle of a battle: frames before it only set the battle up.
constexpr long kFirstMeasured = 120;
constexpr long kLastMeasured = 900;

struct Battle {
    RunOptions options;
    Lineup lineup;
};

Lineup readLineup(const std::string& name) {
    std::ifstream in(std::string(DM_ASSETS) + "/battle/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return parseLineup(s.str()).lineup;
}

// 0: a stage of eleven monsters a wave against a full deck; 1: an arena battle of eleven a side.
Battle battleOf(int kind) {
    Battle b;
    b.options.assets = DM_ASSETS;
    b.options.mode = 3;  // rage skills, QTE marks and their buffs keep coming
    if (kind == 0) {
        b.options.mission = 20305;
        b.lineup = readLineup("veteran.lineup");
    } else {
        b.options.pvp = true;
        b.options.maxSeconds = 300;
        b.lineup = readLineup("arena.lineup");
    }
    return b;
}

// Starts the battle and plays it up to the measured middle.
bool startAt(BattleRunner& runner, const Battle& b, TraceWriter& trace, long frame) {
    trace.clear();
    if (!runner.begin(b.options, b.lineup, {}, trace)) return false;
    while (runner.frame() < frame) {
        if (!runner.step()) return false;
    }
    // A side without fighters is no battle to measure (the arena before its opponent is read).
    return Dunmarrow::Front::g_WarFront.IsSideAlive(-1) && Dunmarrow::Front::g_WarFront.IsSideAlive(1);
}

void tickFrames(benchmark::State& state, bool screen) {
    Battle b = battleOf(static_cast<int>(state.range(0)));
    b.options.screen = screen;
    BattleRunner runner;
    TraceWriter trace;
    if (!startAt(runner, b, trace, kFirstMeasured)) {
        runner.finish();
        state.SkipWithError("the battle has no fighters on a side at its middle (no opponent, or it ended early)");
        return;
    }
    for (auto _ : state) {
        if (runner.frame() >= kLastMeasured || !runner.step()) {
            state.PauseTiming();
            runner.finish();
            if (!startAt(runner, b, trace, kFirstMeasured)) {
                state.SkipWithError("the battle did not reach its middle again");
                state.ResumeTiming();
                break;
            }
            state.ResumeTiming();
        }
        if (trace.text().size() > (1u << 20)) trace.clear();
    }
    runner.finish();
}

void BM_BattleTick11v11(benchmark::State& state) { tickFrames(state, false); }
BENCHMARK(BM_BattleTick11v11)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frames shown: effects, numbers, buffs, marks and icons of the battle screen.
void BM_BattleFrame11v11(benchmark::State& state) { tickFrames(state, true); }
BENCHMARK(BM_BattleFrame11v11)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct FrameTimer {
    std::chrono::steady_clock::time_point last;
    std::vector<double> frames;
    static void Frame(void* self, long) {
        auto* t = static_cast<FrameTimer*>(self);
        const auto now = std::chrono::steady_clock::now();
        t->frames.push_back(std::chrono::duration<double, std::micro>(now - t->last).count());
        t->last = now;
    }
};

void BM_WholeBattle(benchmark::State& state) {
    const Battle b = battleOf(static_cast<int>(state.range(0)));
    BattleRunner runner;
    FrameTimer timer;
    runner.setFrameHook(&FrameTimer::Frame, &timer);
    long frames = 0;
    std::vector<double> all;
    for (auto _ : state) {
        TraceWriter trace;
        timer.frames.clear();
        timer.last = std::chrono::steady_clock::now();
        const RunResult r = runner.run(b.options, b.lineup, {}, trace);
        if (r.exitCode != kExitEnded) {
            state.SkipWithError("the battle did not end");
            break;
        }
        frames = r.frames;
        // Frame 0 also carries the entry; the rest are the battle's own frames.
        all.insert(all.end(), timer.frames.begin() + 1, timer.frames.end());
    }
    if (!all.empty()) {
        std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["frame_median_us"] = all[all.size() / 2];
    }
}
BENCHMARK(BM_WholeBattle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
