#pragma once
// The engine's console: where the game's console output goes (the phone's system log in
// the original setting, stderr or a capture here).
#include <functional>
#include <string>

namespace eng {

class Console {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Writes one line (no trailing newline needed). Thread-safe; lines never interleave.
    static void write(const std::string& line);
    static void writef(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Echo to stderr (off by default so test output stays readable; the host turns it on).
    static void setEcho(bool on);
    static bool echo();

    // A test or the host may also receive every line. Pass nullptr to remove.
    static void setSink(Sink sink);
};

}  // namespace eng
