#pragma once
// The battle trace, one item a line:
//   <frame> E<type> <fields>        every record the drain hands to its handler, in drain order
//   <frame> S <state>               the front's state changed
//   <frame> Q <type> <id> <hex>     a request handed to the network manager (payload lower-case)
//   <frame> END <result> <stars>
// The E fields are the battle's own formatting (Event::FormatEvent). Lines are kept in memory
// and written out by flush(), so writing the trace costs the battle no system calls.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace battlerun {

class TraceWriter {
public:
    // "<frame> <text>": an E item as the battle's event queue formats it ("E<type> <fields>").
    void eventLine(long frame, const std::string& text);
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
