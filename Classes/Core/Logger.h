#pragma once
// The game's log file and the line formats that every subsystem writes.
//
// One record is a level tag ("[T]".."[F]"), the text and "\n", written whole and flushed at
// once, from any thread. There is no level filter and no time stamp.
//
// The file has a size limit: a record that would take it past the limit first rolls it over
// (the full file becomes "<path>.old", replacing an older one, and a new file starts), so the
// log never holds more than twice the limit on the device, and a flood keeps its latest lines.
#include <cstdarg>
#include <cstddef>

#define DM_PRINTF(f, a) __attribute__((format(printf, f, a)))

namespace Dunmarrow {
namespace Logger {

// Opens the log file at `path`: an existing file is emptied, a new one starts with the UTF-8
// byte-order mark. The level is accepted and has no effect. Returns true (also when the file
// cannot be opened: then every record is dropped and the game runs on).
bool initializeLogger(const char* path, int level);
// Closes the file; later records are dropped. Returns fclose's result, 0 when none was open.
int uninitializeLogger();
bool isLoggerOpen();

constexpr size_t kDefaultFileLimit = 4u << 20;  // bytes
// The size limit of the log file (tests set a small one); 0 restores the default.
void setFileLimit(size_t bytes);
// Where the rolled-over file goes: the log file's path with ".old" appended.
const char* oldFileSuffix();

// One record of each level; 0 when written, -1 (nothing written) while no file is open.
int LogTrace(const char* format, ...) DM_PRINTF(1, 2);
int LogDebug(const char* format, ...) DM_PRINTF(1, 2);
int LogInfo(const char* format, ...) DM_PRINTF(1, 2);
int LogWarn(const char* format, ...) DM_PRINTF(1, 2);
int LogError(const char* format, ...) DM_PRINTF(1, 2);
int LogFatal(const char* format, ...) DM_PRINTF(1, 2);
// Level 1..6; any other level is tagged "[N]".
int LogLevelV(int level, const char* format, va_list args);

}  // namespace Logger

// "[TOLVE]: TIPS: Info{%s} [func=%s,line=%d]" to the console and as an info record.
void LOG_TRACE_INFO(const char* function, int line, const char* format, ...) DM_PRINTF(3, 4);
// "[TOLVE]: ERROR: Info{%s} [func=%s,line=%d]" to the console and as a fatal record.
void LOG_TRACE_FATAL(const char* function, int line, const char* format, ...) DM_PRINTF(3, 4);

// A failed check: "[TOLVE]: ASSERT: Info{%s} {%s, %d}" (or without Info when text is null) as
// an error record, then the engine's assertion report on the console. The caller goes on.
void LogAssert(const char* text, const char* function, int line);

// The engine's own assertion report, on the console only: "Assert failed: %s (%s:%d)".
void EngineAssertReport(const char* text, const char* function, int line);

// Screen lifetimes as trace records:
// "[TOLVE]: TIPS: {%s}: create now![0x%p] [func=%s, line=%d]" and the "destroy now!" twin.
void LogCreateNow(const char* className, const void* object, const char* function, int line);
void LogDestroyNow(const char* className, const void* object, const char* function, int line);

// "[TOLVE]: ERROR: [%d] {%s, %d}": a table lookup that found no row.
void LogLookupError(int id, const char* function, int line);

}  // namespace Dunmarrow

// Checks that log and go on; the caller returns where it cannot go on.
#define DM_ASSERT(cond) \
    do { if (!(cond)) ::Dunmarrow::LogAssert(nullptr, __FUNCTION__, __LINE__); } while (0)
#define DM_ASSERT_INFO(cond, text) \
    do { if (!(cond)) ::Dunmarrow::LogAssert((text), __FUNCTION__, __LINE__); } while (0)
