#include "Core/TextUtil.h"

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Core/CharSet.h"

namespace Dunmarrow {
namespace {

constexpr int kRingBuffers = 32;
constexpr size_t kRingBufferSize = 512;

struct FormatRing {
    char buffers[kRingBuffers][kRingBufferSize];
    uint32_t calls = 0;
};

// Copies as much of the first `available` source bytes as fits in `room` (cut at a character
// boundary), then zero-fills up to and including index `fill`.
char* boundedCopy(char* destination, const char* source, size_t available, size_t room,
                  size_t fill) {
    const size_t kept = Utf8CutLength(source, available, room);
    if (kept > 0) std::memcpy(destination, source, kept);
    std::memset(destination + kept, 0, fill - kept + 1);
    return destination;
}

}  // namespace

const char* sprintf_sp(const char* format, ...) {
    // One ring per thread: a record formatted on the network thread never overwrites a text the
    // main thread is still using.
    thread_local FormatRing ring;
    char* buffer = ring.buffers[ring.calls % kRingBuffers];
    ++ring.calls;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, kRingBufferSize, format, args);
    va_end(args);
    if (n < 0) buffer[0] = '\0';
    return buffer;
}

char* appStrcpy(char* destination, const char* source, size_t size) {
    if (!destination || size == 0) return destination;
    const size_t room = size - 1;
    const size_t available = source ? strnlen(source, size) : 0;
    return boundedCopy(destination, source, available, room, room);
}

char* appSafeStrcpy(char* destination, size_t capacity, const char* source, size_t n) {
    if (!destination || capacity == 0) return destination;
    const size_t room = n < capacity - 1 ? n : capacity - 1;
    // Read one byte past the room when there is one, so a cut can see the next character.
    const size_t probe = room < n ? room + 1 : room;
    const size_t available = source ? strnlen(source, probe) : 0;
    return boundedCopy(destination, source, available, room, room);
}

bool appFormatPath(char* destination, size_t capacity, const char* format, ...) {
    if (!destination || capacity == 0) return false;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(destination, capacity, format, args);
    va_end(args);
    if (n < 0 || static_cast<size_t>(n) >= capacity) {
        destination[0] = '\0';
        Logger::LogError("[TOLVE]: ERROR: path of format {%s} does not fit in %zu bytes", format,
                         capacity);
        return false;
    }
    return true;
}

bool validString(const char* text) { return text && text[0] != '\0'; }

void appSleep(unsigned int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void* appMemset(void* buffer, int value, size_t count) {
    return buffer ? std::memset(buffer, value, count) : buffer;
}

int ParseSToStrings(const std::string& text, const std::string& separator,
                    std::vector<std::string>& list) {
    if (separator.empty()) {
        // Nothing to split at (a search for "" matches everywhere and would never advance).
        if (!text.empty()) list.push_back(text);
        return static_cast<int>(list.size());
    }
    size_t position = 0;
    for (size_t match; (match = text.find(separator, position)) != std::string::npos;) {
        list.push_back(text.substr(position, match - position));
        position = match + separator.size();
    }
    if (position < text.size()) {
        // A line break left at the end is not a piece.
        const std::string rest = text.substr(position);
        if (rest.find_first_not_of("\r\n") != std::string::npos) list.push_back(rest);
    }
    return static_cast<int>(list.size());
}

int ParseSToStringsAndriod(const char* text, const char* separator, std::vector<std::string>& list) {
    if (!text) return static_cast<int>(list.size());
    return ParseSToStrings(text, separator ? separator : "", list);
}

}  // namespace Dunmarrow
