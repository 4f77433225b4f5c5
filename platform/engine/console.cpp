/*
 * Sends each console line to stderr, when echo is on, and to an optional sink, both under one
 * mutex.
 */
#include "console.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex g_mutex;
std::atomic<bool> g_echo{false};
Console::Sink g_sink;
}  // namespace

void Console::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_echo.load()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // Runs with g_mutex held, so the sink must not write to the console or call setSink, or it
    // would hang.
    if (g_sink) g_sink(line);
}

void Console::writef(const char* format, ...) {
    // Longer text is cut to 4095 bytes plus the terminator.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    write(buffer);
}

void Console::setEcho(bool on) { g_echo.store(on); }
bool Console::echo() { return g_echo.load(); }

void Console::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

}  // namespace eng
