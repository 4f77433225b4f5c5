#pragma once
// The runner's command line:
//   dunmarrow-battle --assets DIR --lineup FILE (--mission ID | --pvp | --prologue) [--kind 1|2|4|7]
//     [--activity ID] [--boss-hp N] [--seed N] [--step S] [--mode 1|2|3] [--guide N]
//     [--script FILE] [--max-seconds S] [--trace FILE] [--screen]
#include <cstdint>
#include <string>
#include <vector>

namespace battlerun {

// The guide step that means the newbie guide is over.
constexpr int kGuideOver = 65530;
// A new role's guide step, the prologue's default.
constexpr int kGuideNewRole = 1000;
// The first battle of a new role.
constexpr int kPrologueMission = 10000;

struct RunOptions {
    std::string assets;
    std::string lineup;
    int mission = 0;        // PvE mission id
    bool pvp = false;       // an arena battle
    int kind = 1;           // battle kind: 1 stage, 2 activity, 4 world boss, 7 festival
    int activity = 0;       // activity id of kind 2
    int bossHp = 0;         // world boss HP of kind 4
    unsigned long seed = 1;  // 0 to 2^32 - 1
    double step = 1.0 / 60.0;
    int mode = 0;           // fight mode 1 to 3; 0 keeps the battle data's
    int guide = kGuideOver;
    std::string script;
    double maxSeconds = 600;  // of battle time
    std::string trace;        // empty: stdout
    bool screen = false;      // the real battle screen in the root scene instead of the headless view
    bool prologue = false;    // the first battle of a new role (mission kPrologueMission, on screen)
    bool help = false;
};

struct OptionsParse {
    bool ok = false;
    RunOptions options;
    std::string error;  // one line naming the bad option
};

// Checks the arguments (argv[0] excluded); files are checked when they are read.
OptionsParse parseRunOptions(const std::vector<std::string>& args);
std::string runUsage();

}  // namespace battlerun
