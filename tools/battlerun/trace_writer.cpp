/*
 * Builds the trace lines in one string, each opened by the private frame() and closed by a
 * newline, until flush writes them out in one piece.
 */
#include "trace_writer.h"

namespace battlerun {

namespace {
// The format must take exactly one long long. The buffer has room for a space and the longest
// 64-bit value, 20 characters.
void appendFormat(std::string& out, const char* format, long long v) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, format, v);
    out.append(buf, n > 0 ? static_cast<size_t>(n) : 0);
}
}  // namespace

void TraceWriter::frame(long frame) { appendFormat(text_, "%lld", frame); }

void TraceWriter::eventLine(long f, const std::string& text) {
    frame(f);
    text_ += ' ';
    text_ += text;
    text_ += '\n';
}

void TraceWriter::state(long f, int state) {
    frame(f);
    text_ += " S";
    appendFormat(text_, " %lld", state);
    text_ += '\n';
}

void TraceWriter::request(long f, int type, int id, const uint8_t* payload, size_t size) {
    static const char kHex[] = "0123456789abcdef";
    frame(f);
    text_ += " Q";
    appendFormat(text_, " %lld", type);
    appendFormat(text_, " %lld", id);
    text_ += ' ';
    for (size_t k = 0; k < size; ++k) {
        // High half first: byte 0x3A becomes "3a".
        text_ += kHex[payload[k] >> 4];
        text_ += kHex[payload[k] & 0xF];
    }
    text_ += '\n';
}

void TraceWriter::end(long f, int result, int stars) {
    frame(f);
    text_ += " END";
    appendFormat(text_, " %lld", result);
    appendFormat(text_, " %lld", stars);
    text_ += '\n';
}

// The text is dropped even when the write fails, so a later flush does not repeat it.
bool TraceWriter::flush(std::FILE* out) {
    const bool ok = text_.empty() || std::fwrite(text_.data(), 1, text_.size(), out) == text_.size();
    text_.clear();
    return ok && std::fflush(out) == 0;
}

}  // namespace battlerun
