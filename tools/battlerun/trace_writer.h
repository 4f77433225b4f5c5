#pragma once
// The battle trace, one item a line:
//   <frame> E<type> <fields>        every record the drain hands to its handler, in drain order
//   <frame> S <state>               the front's state changed
//   <frame> Q <type> <id> <hex>     a request handed to the network manager (payload lower-case)
//   <frame> END <result> <stars>
// Integers in decimal, floats "%.3f", flags 0 or 1, a target list as its count and then that
// many fighter indexes. Lines are kept in memory and written out by flush(), so writing the
// trace costs the battle no system calls.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace battlerun {

// The fields of one E line, appended in order.
class TraceFields {
public:
    TraceFields& i(long long v);
    TraceFields& f(float v);
    TraceFields& flag(bool v) { return i(v ? 1 : 0); }
    // The count, then that many of the list's entries (the count is clamped to 0..capacity).
    TraceFields& targets(const int* list, int count, int capacity);
    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

private:
    std::string text_;
};

class TraceWriter {
public:
    void event(long frame, int type, const TraceFields& fields);
    void state(long frame, int state);
    void request(long frame, int type, int id, const uint8_t* payload, size_t size);
    void end(long frame, int result, int stars);

    const std::string& text() const { return text_; }
    // Writes what is held to the file and forgets it; false when the write failed.
    bool flush(std::FILE* out);
    void clear() { text_.clear(); }

private:
    void frame(long frame);
    std::string text_;
};

}  // namespace battlerun
