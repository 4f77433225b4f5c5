#pragma once
// The test server's scenario: the frame key it hands out, the replies it gives to each
// request and the faults it injects. Read from a text file (docs/testserver.md).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testserver {

enum class ReplyKind {
    Frame,        // a well-formed server frame
    BadInnerSize, // a frame whose inner size is larger than the frame
    Oversize,     // a length field over 4,100
    Short,        // a frame shorter than its header (two bytes after the length field)
    Urgent,       // one byte of urgent (out-of-band) data
    Drop,         // close the connection instead of answering
    Pause,        // the answers before it go out, the ones after it follow `pauseMs` later
};

struct Reply {
    ReplyKind kind = ReplyKind::Frame;
    uint8_t type = 0;
    uint8_t id = 0;
    std::vector<uint8_t> payload;
    std::vector<size_t> gamePortAt;  // where a `game-port` token left two bytes to fill
    std::vector<uint8_t> when;       // `when HEX`: only for a request payload starting with these bytes
    int pauseMs = 0;                 // Pause: milliseconds before the next answer
};

struct Faults {
    int splitBytes = 0;        // >0: every write goes out in pieces of this many bytes
    int keyDelayMs = 0;        // wait before the key block
    int keyShortBytes = 0;     // >0: send only this many key-block bytes, then nothing
    int keySplitBytes = 0;     // >0: the key block goes out in pieces of this many bytes
    int dropAfterFrames = -1;  // >=0: close after this many frames received on a connection
    int stallAfterFrames = -1; // >=0: stop reading after this many frames (the client's sends back up)
    bool wrongKey = false;     // the key block is enciphered with another key-block key
    int keyExtraBytes = 0;     // >0: this many junk bytes follow the key block (the stream is out of step)
    bool refuse = false;       // refuse new connections
};

struct Scenario {
    uint32_t mask = 0x5A3C96E1u;
    std::string xorKey = "K3y0fTh3Fram3s!!";  // 16 characters
    std::vector<Reply> greet;                  // sent right after the key block
    std::multimap<uint16_t, Reply> replies;    // by request key (type << 8 | id), in file order
    Faults faults;
};

// Scenarios by server name ("login", "game"); lines before any "server" line go to "game".
// On a bad line: false and error names the line.
bool parseScenarios(const std::string& text, std::map<std::string, Scenario>& out, std::string& error);
bool loadScenarioFile(const std::string& path, std::map<std::string, Scenario>& out, std::string& error);
// Payloads defined once by name (`payload NAME tokens...`) and used as `@NAME`.
struct NamedPayload {
    std::vector<uint8_t> bytes;
    std::vector<size_t> gamePortAt;
};
using NamedPayloads = std::map<std::string, NamedPayload>;

// One payload written as tokens (hex, u8:/u16:/u32:/u64:/i32:, str:N:text, zero:N, @NAME,
// game-port). `gamePortAt` (may be null: then game-port is refused) receives the offsets of
// the game-port tokens.
bool parsePayload(const std::vector<std::string>& tokens, size_t first, std::vector<uint8_t>& out,
                  std::string& error, const NamedPayloads* named = nullptr,
                  std::vector<size_t>* gamePortAt = nullptr);

// Writes the game server's port (little-endian) wherever a reply or greeting holds a
// game-port token: done once the game server listens, before the login server starts.
void fillGamePort(Scenario& scenario, uint16_t port);
void fillGamePort(std::map<std::string, Scenario>& scenarios, uint16_t port);

inline uint16_t messageKey(uint8_t type, uint8_t id) { return static_cast<uint16_t>(type << 8 | id); }

}  // namespace testserver
