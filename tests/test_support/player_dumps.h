#pragma once
// Reads the host's `dump player` output back out of a run's console: each dump is the lines
// between "player dump begin" and "player dump end", one record a line.
#include <sstream>
#include <string>
#include <vector>

namespace dmtest {

using PlayerDump = std::vector<std::string>;

// The dumps of a run, in order.
inline std::vector<PlayerDump> playerDumps(const std::string& console) {
    std::vector<PlayerDump> dumps;
    PlayerDump* open = nullptr;
    std::istringstream lines(console);
    for (std::string line; std::getline(lines, line);) {
        if (line == "player dump begin") {
            dumps.emplace_back();
            open = &dumps.back();
        } else if (line == "player dump end") {
            open = nullptr;
        } else if (open) {
            open->push_back(line);
        }
    }
    return dumps;
}

// The dump's line that starts with `prefix`, or "" when none does.
inline std::string lineOf(const PlayerDump& dump, const std::string& prefix) {
    for (const std::string& line : dump)
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

}  // namespace dmtest
