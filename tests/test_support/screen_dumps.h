#pragma once
// Reads the host's `dump screen` output back out of a run's console: each dump is a run of
// consecutive lines that start with "widget " (a road puts another line between two dumps).
#include <string>
#include <vector>

namespace dmtest {

// The screen dumps of a run, in order.
inline std::vector<std::string> screenDumps(const std::string& console) {
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = console.find("widget ", at)) != std::string::npos) {
        // Only a line's start opens a dump.
        const size_t lineStart = console.rfind('\n', at) == std::string::npos ? 0 : console.rfind('\n', at) + 1;
        if (lineStart != at) {
            at += 7;
            continue;
        }
        size_t end = at;
        while (console.compare(end, 7, "widget ") == 0) {
            const size_t nl = console.find('\n', end);
            end = nl == std::string::npos ? console.size() : nl + 1;
        }
        out.push_back(console.substr(at, end - at));
        at = end;
    }
    return out;
}

}  // namespace dmtest
