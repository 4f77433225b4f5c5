/*
 * Turns scenario text into the per-server data that a test server plays back. parseScenarios cuts
 * the text into lines and words and picks a branch by the first word; payload words go through
 * parsePayload, which appends bytes to a vector and notes where a port still has to be written.
 * Those offsets travel with each reply, and fillGamePort patches the bytes once the port is known.
 * Parsing stops at the first error, and whatever was stored before it stays in the output.
 */
#include "scenario.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testserver {
namespace {

// Splits at runs of whitespace, so no token, a str: field included, can contain a space. A
// carriage return counts as whitespace too, which lets files with CRLF line ends parse.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Base 0 lets the prefix decide: "16" and "0x10" are both 16, while "010" is octal 8. errno is
// cleared first because strtoll sets it on overflow but does not reset it. `out` changes only on
// success.
bool parseNumber(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

// Low byte first: 0x1234 in 2 bytes is appended as 34 12.
void appendLE(std::vector<uint8_t>& out, unsigned long long v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Appends to `out` without clearing it, beginning at tokens[first], so a caller can skip the
// leading words of its line. After a failure `out` may hold the bytes of the tokens before the bad
// one.
bool parsePayload(const std::vector<std::string>& tokens, size_t first, std::vector<uint8_t>& out,
                  std::string& error, const NamedPayloads* named, std::vector<size_t>* gamePortAt) {
    for (size_t i = first; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t.size() > 1 && t[0] == '@') {
            // Without a name table the iterator is just a placeholder; the test of `named` comes
            // first below, so it is not compared.
            const auto it = named ? named->find(t.substr(1)) : NamedPayloads::const_iterator();
            if (!named || it == named->end()) {
                error = "no payload named " + t.substr(1);
                return false;
            }
            // Offsets in a named payload count from its own start and are moved by what `out`
            // already holds: offset 4 used after 3 bytes becomes 7. This has to happen before the
            // bytes are inserted, while out.size() is still that start.
            if (gamePortAt)
                for (size_t at : it->second.gamePortAt) gamePortAt->push_back(out.size() + at);
            else if (!it->second.gamePortAt.empty()) {
                error = "game-port is not allowed here";
                return false;
            }
            out.insert(out.end(), it->second.bytes.begin(), it->second.bytes.end());
            if (out.size() > 4096) { error = "payload over 4096 bytes"; return false; }
            continue;
        }
        if (t == "game-port") {
            if (!gamePortAt) {
                error = "game-port is not allowed here";
                return false;
            }
            // The offset is taken before the two zero bytes are appended, so it points at the
            // first of them.
            gamePortAt->push_back(out.size());
            appendLE(out, 0, 2);
            continue;
        }
        const size_t colon = t.find(':');
        // A token without a colon gets an empty kind and is read as hex. A known kind with a bad
        // number fails its own condition, drops through the chain and ends as a bad payload token.
        const std::string kind = colon == std::string::npos ? "" : t.substr(0, colon);
        const std::string rest = colon == std::string::npos ? t : t.substr(colon + 1);
        long long v;
        if (kind == "u8" && parseNumber(rest, 0, 0xFF, v)) appendLE(out, v, 1);
        else if (kind == "u16" && parseNumber(rest, 0, 0xFFFF, v)) appendLE(out, v, 2);
        else if (kind == "u32" && parseNumber(rest, 0, 0xFFFFFFFFll, v)) appendLE(out, v, 4);
        else if (kind == "i32" && parseNumber(rest, INT32_MIN, INT32_MAX, v)) appendLE(out, static_cast<uint32_t>(v), 4);
        else if (kind == "u64" && !rest.empty()) {
            // Parsed apart from the other kinds because parseNumber works in signed long long,
            // which cannot hold the upper half of the 64-bit range.
            char* end = nullptr;
            unsigned long long u = std::strtoull(rest.c_str(), &end, 0);
            if (*end) { error = "bad number " + t; return false; }
            appendLE(out, u, 8);
        } else if (kind == "zero" && parseNumber(rest, 0, 4096, v)) {
            out.insert(out.end(), static_cast<size_t>(v), 0);
        } else if (kind == "str") {
            const size_t c2 = rest.find(':');
            long long width;
            if (c2 == std::string::npos || !parseNumber(rest.substr(0, c2), 1, 4096, width)) {
                error = "bad text field " + t;
                return false;
            }
            std::string text = rest.substr(c2 + 1);
            // Cut to width - 1 so that at least one zero always follows: str:4:abcdef gives "abc"
            // and one zero, str:8:abc gives "abc" and five.
            if (static_cast<long long>(text.size()) >= width) text.resize(static_cast<size_t>(width - 1));
            out.insert(out.end(), text.begin(), text.end());
            out.insert(out.end(), static_cast<size_t>(width) - text.size(), 0);
        } else if (kind.empty() && t.size() % 2 == 0) {
            // Two digits make a byte, high digit first, so "0a1F" gives 0A 1F.
            for (size_t k = 0; k < t.size(); k += 2) {
                int hi = hexDigit(t[k]), lo = hexDigit(t[k + 1]);
                if (hi < 0 || lo < 0) { error = "bad hex " + t; return false; }
                out.push_back(static_cast<uint8_t>(hi << 4 | lo));
            }
        } else {
            error = "bad payload token " + t;
            return false;
        }
        // Checked after every token, so the limit applies to the payload as a whole and not to
        // single fields.
        if (out.size() > 4096) { error = "payload over 4096 bytes"; return false; }
    }
    return true;
}

bool parseScenarios(const std::string& text, std::map<std::string, Scenario>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Creating the entry here means "game" exists even when the text is empty or names other
    // servers only.
    std::string current = "game";
    out[current];
    NamedPayloads named;
    // Callers also pass `error` itself as `why`; the new text is fully built before the
    // assignment, so the inner message survives behind the line number.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    // Both numbers are parsed before either output is written.
    auto readType = [](const std::string& a, const std::string& b, uint8_t& type, uint8_t& id) {
        long long t, i;
        if (!parseNumber(a, 0, 255, t) || !parseNumber(b, 0, 255, i)) return false;
        type = static_cast<uint8_t>(t);
        id = static_cast<uint8_t>(i);
        return true;
    };
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        // The cut applies anywhere in the line, so a # cannot appear inside a text field either.
        if (hash != std::string::npos) line.resize(hash);
        std::vector<std::string> w = splitWords(line);
        if (w.empty()) continue;
        Scenario& s = out[current];
        long long v;
        if (w[0] == "server" && w.size() == 2) {
            // Lines after this one go to the named server. Naming a server again later goes on
            // with the same entry.
            current = w[1];
            out[current];
        } else if (w[0] == "mask" && w.size() == 2 && parseNumber(w[1], 0, 0xFFFFFFFFll, v)) {
            s.mask = static_cast<uint32_t>(v);
        } else if (w[0] == "xorkey" && w.size() == 2 && w[1].size() == 16) {
            s.xorKey = w[1];
        } else if (w[0] == "greet" && w.size() >= 3) {
            Reply r;
            if (!readType(w[1], w[2], r.type, r.id)) return fail("bad message key");
            if (!parsePayload(w, 3, r.payload, error, &named, &r.gamePortAt)) return fail(error);
            s.greet.push_back(r);
        } else if (w[0] == "payload" && w.size() >= 2) {
            // Names are shared by all servers in the file. A payload is stored only after its
            // tokens are parsed, so it can use names defined above it but not its own.
            if (named.count(w[1])) return fail("payload " + w[1] + " is already defined");
            NamedPayload p;
            if (!parsePayload(w, 2, p.bytes, error, &named, &p.gamePortAt)) return fail(error);
            named[w[1]] = std::move(p);
        } else if (w[0] == "on" && w.size() >= 4) {
            uint8_t type, id;
            if (!readType(w[1], w[2], type, id)) return fail("bad request key");
            Reply r;
            // `on T I when HEX ...`: the answer that follows is for requests whose payload
            // starts with those bytes (a draw kind, a page number).
            if (w[3] == "when") {
                // The bytes are a single token, parsed without names or game-port. Six words are
                // the least that leaves an answer: `on 1 2 when 0a drop` becomes `on 1 2 drop`
                // after the erase, so the code below finds the answer at w[3] in both forms.
                if (w.size() < 6 || !parsePayload({w[4]}, 0, r.when, error)) return fail("bad when bytes");
                w.erase(w.begin() + 3, w.begin() + 5);
            }
            // Bound after the erase, which would have changed what an earlier reference to w[3]
            // refers to.
            const std::string& what = w[3];
            if (what == "drop") {
                r.kind = ReplyKind::Drop;
            } else if (what == "oversize") {
                r.kind = ReplyKind::Oversize;
            } else if (what == "short") {
                r.kind = ReplyKind::Short;
            } else if (what == "urgent") {
                r.kind = ReplyKind::Urgent;
            } else if (what == "pause" && w.size() == 5) {
                // A server that answers at once and pushes the rest a little later.
                long long ms = 0;
                if (!parseNumber(w[4], 0, 10000, ms)) return fail("bad pause");
                r.kind = ReplyKind::Pause;
                r.pauseMs = static_cast<int>(ms);
            } else if ((what == "reply" || what == "bad-size") && w.size() >= 6) {
                // Both answers are written with the same words; they differ only when the frame is
                // built for sending.
                r.kind = what == "reply" ? ReplyKind::Frame : ReplyKind::BadInnerSize;
                if (!readType(w[4], w[5], r.type, r.id)) return fail("bad reply key");
                if (!parsePayload(w, 6, r.payload, error, &named, &r.gamePortAt)) return fail(error);
            } else {
                return fail("unknown answer " + what);
            }
            // Lines with the same request key add up. emplace puts an equal key behind those
            // already there, which keeps the order of the file.
            s.replies.emplace(messageKey(type, id), r);
        } else if (w[0] == "fault" && w.size() >= 2) {
            const std::string& f = w[1];
            // Takes exactly one number after the fault name and leaves it in `v` for the
            // assignment in the same branch. A missing or out-of-range number ends at "bad fault
            // line".
            auto arg = [&](long long min, long long max) {
                return w.size() == 3 && parseNumber(w[2], min, max, v);
            };
            if (f == "refuse" && w.size() == 2) s.faults.refuse = true;
            else if (f == "split" && arg(1, 65536)) s.faults.splitBytes = static_cast<int>(v);
            else if (f == "key-delay" && arg(0, 60000)) s.faults.keyDelayMs = static_cast<int>(v);
            else if (f == "key-short" && arg(1, 31)) s.faults.keyShortBytes = static_cast<int>(v);
            else if (f == "key-split" && arg(1, 31)) s.faults.keySplitBytes = static_cast<int>(v);
            else if (f == "drop-after" && arg(0, 1000000)) s.faults.dropAfterFrames = static_cast<int>(v);
            else if (f == "stall-after" && arg(0, 1000000)) s.faults.stallAfterFrames = static_cast<int>(v);
            else if (f == "wrong-key" && w.size() == 2) s.faults.wrongKey = true;
            else if (f == "key-extra" && arg(1, 4096)) s.faults.keyExtraBytes = static_cast<int>(v);
            else return fail("bad fault line");
        } else {
            return fail("unknown line");
        }
    }
    return true;
}

// Writes low byte first: port 8080 is 0x1F90, so the bytes become 90 1F. The offsets are kept, so
// a later call simply overwrites the earlier port.
void fillGamePort(Scenario& scenario, uint16_t port) {
    auto fill = [port](Reply& r) {
        for (size_t at : r.gamePortAt) {
            // Both bytes must lie inside the payload; an offset too near the end is skipped.
            if (at + 2 > r.payload.size()) continue;
            r.payload[at] = static_cast<uint8_t>(port);
            r.payload[at + 1] = static_cast<uint8_t>(port >> 8);
        }
    };
    for (Reply& r : scenario.greet) fill(r);
    for (auto& entry : scenario.replies) fill(entry.second);
}

void fillGamePort(std::map<std::string, Scenario>& scenarios, uint16_t port) {
    for (auto& entry : scenarios) fillGamePort(entry.second, port);
}

bool loadScenarioFile(const std::string& path, std::map<std::string, Scenario>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseScenarios(ss.str(), out, error);
}

}  // namespace testserver
