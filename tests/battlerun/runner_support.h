#pragma once
// Runs battles of the sample set in this process (one assets folder per process) or through the
// dunmarrow-battle executable, and reads their traces.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle_runner.h"

namespace runtest {

using namespace battlerun;

inline std::string LineupFile(const std::string& name) { return std::string(DM_ASSETS) + "/battle/" + name; }

struct Played {
    RunResult result;
    std::string trace;
};

inline RunOptions StageOptions(int mission, const std::string& lineup = "veteran.lineup") {
    RunOptions o;
    o.assets = DM_ASSETS;
    o.lineup = LineupFile(lineup);
    o.mission = mission;
    return o;
}

// An arena (PvP) battle of the arena lineup, with five minutes of battle time.
inline RunOptions ArenaOptions() {
    RunOptions o;
    o.assets = DM_ASSETS;
    o.lineup = LineupFile("arena.lineup");
    o.pvp = true;
    o.maxSeconds = 300;
    return o;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays in this process; `hook` sees every frame's end.
inline Played Play(const RunOptions& o, const std::string& script = "", BattleRunner::FrameHook hook = nullptr,
                   void* context = nullptr, BattleRunner* runner = nullptr) {
    const LineupParse lineup = parseLineup(ReadText(o.lineup));
    const BattleScriptParse commands = parseBattleScript(script);
    Played p;
    if (!lineup.ok || !commands.ok) {
        p.result.error = lineup.error + commands.error;
        return p;
    }
    BattleRunner own;
    BattleRunner& r = runner ? *runner : own;
    r.setFrameHook(hook, context);
    TraceWriter trace;
    p.result = r.run(o, lineup.lineup, commands.commands, trace);
    p.trace = trace.text();
    return p;
}

struct Process {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs dunmarrow-battle with the arguments (a shell word list) and collects its output.
inline Process RunExecutable(const std::string& args, const std::string& scratch) {
    Process p;
    const std::string out = scratch + "/out.txt", err = scratch + "/err.txt";
    const std::string command = std::string(DM_BATTLE_EXE) + " " + args + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    p.out = ReadText(out);
    p.err = ReadText(err);
    return p;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Lines whose item (the word after the frame) is `item`, without their frame.
inline std::vector<std::string> Items(const std::string& trace, const std::string& item) {
    std::vector<std::string> found;
    for (const std::string& l : Lines(trace)) {
        const size_t space = l.find(' ');
        if (space == std::string::npos) continue;
        const std::string rest = l.substr(space + 1);
        if (rest == item || rest.rfind(item + " ", 0) == 0) found.push_back(rest);
    }
    return found;
}

}  // namespace runtest
