/*
 * Writes tagged records to one log file and copies some of them to the console. The level
 * functions pass their arguments to LogLevelV(), which formats the text, takes the lock, rolls the
 * file over when the record would pass the limit, then writes and flushes. Until
 * initializeLogger() has opened a file, records are dropped with -1. The LOG_TRACE functions and
 * the assert reports also print to the console, so they do not depend on the file.
 */
#include "Core/Logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/console.h"

namespace Dunmarrow {
namespace Logger {
namespace {

// Guards the path, file, byte count and limit below. It is not recursive, so code that holds it
// must not call the level functions; failures found under the lock go to the console instead.
std::mutex g_mutex;
std::string g_path;
FILE* g_file = nullptr;
size_t g_written = 0;  // bytes in the current file
size_t g_limit = kDefaultFileLimit;

const unsigned char kBom[3] = {0xEF, 0xBB, 0xBF};

// Opens the log emptied for writing. The open never blocks and the opened descriptor must be a
// regular file: a FIFO or device in the log's place would otherwise hang start-up for ever.
FILE* openForWrite(const std::string& path) {
    // O_TRUNC is left out on purpose: the file is emptied by ftruncate() only after fstat() has
    // shown a regular file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        // Set after close(), which may itself change errno.
        errno = EINVAL;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, "wb");
    // fdopen() takes over the descriptor only on success, so a failure must close it here.
    if (!file) ::close(fd);
    return file;
}

// A new file with the mark; g_written counts it. Called with the lock held.
void openFresh() {
    g_file = openForWrite(g_path);
    g_written = 0;
    if (g_file) {
        std::fwrite(kBom, 1, sizeof kBom, g_file);
        std::fflush(g_file);
        g_written = sizeof kBom;
    }
}

// The full file moves aside and a new one starts with a record saying so. Called with the
// lock held, before the record that would pass the limit.
void rollOver() {
    // Closed before the rename so that buffered bytes land in the old file. The rename replaces an
    // earlier old file, so one previous generation is kept.
    std::fclose(g_file);
    g_file = nullptr;
    const std::string old = g_path + oldFileSuffix();
    const bool moved = std::rename(g_path.c_str(), old.c_str()) == 0;
    openFresh();  // when the move failed this empties the full file: the limit still holds
    if (!g_file) {
        eng::Console::writef("[TOLVE]: ERROR: cannot reopen the log file %s; records are dropped", g_path.c_str());
        return;
    }
    const std::string note = std::string("[W]Logger: the log file reached its limit of ") + std::to_string(g_limit) +
                             " bytes; " + (moved ? "earlier records are in " + old : "earlier records were dropped") +
                             "\n";
    std::fwrite(note.data(), 1, note.size(), g_file);
    std::fflush(g_file);
    g_written += note.size();
}

const char* tagFor(int level) {
    static const char* const kTags[] = {"[T]", "[D]", "[I]", "[W]", "[E]", "[F]"};
    return (level >= 1 && level <= 6) ? kTags[level - 1] : "[N]";
}

// The first pass uses a copy because vsnprintf() uses up its va_list and a long text needs a
// second pass. A result of 1023 characters still fits the small buffer with its terminator; 1024
// goes to the heap. A format error gives an empty text, so the record is just its tag.
std::string formatV(const char* format, va_list args) {
    char small[1024];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

}  // namespace

// Closes a log that is already open before switching paths. The result is true even when the file
// cannot be opened; isLoggerOpen() tells the difference. A null or empty path means no log file.
bool initializeLogger(const char* path, int /*level*/) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    g_path = path ? path : "";
    if (g_path.empty()) return true;
    struct stat existing;
    // lstat() does not follow links, so a link whose target is gone also counts as existing. An
    // existing file is emptied and starts without the mark, at a count of 0.
    if (::lstat(g_path.c_str(), &existing) == 0) {
        g_file = openForWrite(g_path);  // emptied; nothing else written
        g_written = 0;
    } else {
        openFresh();
    }
    if (!g_file) {
        eng::Console::writef("[TOLVE]: ERROR: cannot open the log file %s; records are dropped",
                             g_path.c_str());
    }
    return true;
}

// Gives the result of fclose(), or 0 when no file was open. Later records are dropped until
// initializeLogger() is called again.
int uninitializeLogger() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_file) return 0;
    const int rc = std::fclose(g_file);
    g_file = nullptr;
    return rc;
}

bool isLoggerOpen() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_file != nullptr;
}

// Zero restores the default. A lower limit takes effect at the next record, not at once.
void setFileLimit(size_t bytes) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_limit = bytes ? bytes : kDefaultFileLimit;
}

const char* oldFileSuffix() { return ".old"; }

int LogLevelV(int level, const char* format, va_list args) {
    // Formatted before the lock is taken, so threads do not wait on each other's formatting.
    const std::string text = formatV(format, args);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_file) return -1;
    std::string record = tagFor(level);
    record += text;
    record += '\n';
    // With a limit of 1000 and 990 bytes written, a 10-byte record still fits and an 11-byte one
    // rolls over. An empty file is not rolled, and the record is not split or checked again
    // afterwards, so one longer than the limit is written whole.
    if (g_written > 0 && g_written + record.size() > g_limit) {
        rollOver();
        if (!g_file) return -1;
    }
    std::fwrite(record.data(), 1, record.size(), g_file);
    // Flushed per record so that a crash of the process does not lose records still in the stdio
    // buffer.
    std::fflush(g_file);
    g_written += record.size();
    return 0;
}

#define DM_DEFINE_LEVEL(fn, level)                      \
    int fn(const char* format, ...) {                   \
        va_list args;                                   \
        va_start(args, format);                         \
        const int rc = LogLevelV(level, format, args);  \
        va_end(args);                                   \
        return rc;                                      \
    }
// The numbers are the levels tagFor() expects, 1 for "[T]" up to 6 for "[F]".
DM_DEFINE_LEVEL(LogTrace, 1)
DM_DEFINE_LEVEL(LogDebug, 2)
DM_DEFINE_LEVEL(LogInfo, 3)
DM_DEFINE_LEVEL(LogWarn, 4)
DM_DEFINE_LEVEL(LogError, 5)
DM_DEFINE_LEVEL(LogFatal, 6)
#undef DM_DEFINE_LEVEL

}  // namespace Logger

// The text is cut to 2047 characters, then passed as a "%s" argument, so percent signs in it are
// not read as formats again.
void LOG_TRACE_INFO(const char* function, int line, const char* format, ...) {
    char text[2048];
    std::memset(text, 0, sizeof text);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    eng::Console::writef("[TOLVE]: TIPS: Info{%s} [func=%s,line=%d]", text, function, line);
    Logger::LogInfo("[TOLVE]: TIPS: Info{%s} [func=%s,line=%d]", text, function, line);
}

// Fatal is only the record's level: the function returns and the caller must handle the failure
// itself.
void LOG_TRACE_FATAL(const char* function, int line, const char* format, ...) {
    char text[2048];
    std::memset(text, 0, sizeof text);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    eng::Console::writef("[TOLVE]: ERROR: Info{%s} [func=%s,line=%d]", text, function, line);
    Logger::LogFatal("[TOLVE]: ERROR: Info{%s} [func=%s,line=%d]", text, function, line);
}

// Reports to the log file and, through EngineAssertReport(), to the console; neither stops the
// program. A null text drops the Info part from the record.
void LogAssert(const char* text, const char* function, int line) {
    if (text) {
        Logger::LogError("[TOLVE]: ASSERT: Info{%s} {%s, %d}", text, function, line);
    } else {
        Logger::LogError("[TOLVE]: ASSERT: {%s, %d}", function, line);
    }
    EngineAssertReport(text, function, line);
}

void EngineAssertReport(const char* text, const char* function, int line) {
    eng::Console::writef("Assert failed: %s (%s:%d)", text ? text : "", function, line);
}

// The object's address is only printed, not dereferenced.
void LogCreateNow(const char* className, const void* object, const char* function, int line) {
    Logger::LogTrace("[TOLVE]: TIPS: {%s}: create now![0x%p] [func=%s, line=%d]", className, object,
                     function, line);
}

void LogDestroyNow(const char* className, const void* object, const char* function, int line) {
    Logger::LogTrace("[TOLVE]: TIPS: {%s}: destroy now![0x%p] [func=%s, line=%d]", className, object,
                     function, line);
}

void LogLookupError(int id, const char* function, int line) {
    Logger::LogError("[TOLVE]: ERROR: [%d] {%s, %d}", id, function, line);
}

}  // namespace Dunmarrow
