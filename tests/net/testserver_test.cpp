// The protocol test server itself: its scenario files, its checks of client frames and its
// executable.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "NetWork/NetCipher.h"
#include "NetWork/NetCrc.h"
#include "NetWork/NetFrame.h"
#include "scenario.h"
#include "test_server.h"
#include "test_support/temp_dir.h"

// POSIX leaves this declaration to the program. It has to stand outside the namespaces to name the
// C library's variable; Child::spawn copies the environment from it.
extern char** environ;

using namespace Dunmarrow::Net;
using testserver::Scenario;
using testserver::TestServer;

namespace {

// Seven characters, shared by both ends: the server in this process takes it directly, the
// executable gets it through DM_NET_KEY, and RawClient pads it with a zero byte to the eight a DES
// key needs.
const char kKey[] = "SRV0K3Y";
// An upper limit for waiting, not a fixed pause: the waits end as soon as the awaited event comes,
// so a generous value costs time only when a test fails.
constexpr int kWaitMs = 5000;

// A file that cannot be opened gives an empty string, so callers notice it by finding no text or
// heading in the result.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The first fenced block of the test server's documentation.
std::string docsExample() {
    const std::string doc = readFile(std::string(DM_SOURCE) + "/docs/testserver.md");
    const size_t a = doc.find("```\n");
    // The opening fence with its newline is 4 characters, so the search for the closing one starts
    // behind it; from a itself it would find the opening fence again.
    const size_t b = doc.find("```", a + 4);
    if (a == std::string::npos || b == std::string::npos) return "";
    return doc.substr(a + 4, b - a - 4);
}

TEST(ScenarioFile, DocumentedExampleParses) {
    const std::string text = docsExample();
    ASSERT_FALSE(text.empty());
    std::map<std::string, Scenario> out;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios(text, out, error)) << error;
    // Counted before the lookup below, because operator[] would quietly create an empty login
    // scenario.
    ASSERT_EQ(out.count("login"), 1u);
    const Scenario& login = out["login"];
    auto r = login.replies.find(testserver::messageKey(1, 6));
    ASSERT_NE(r, login.replies.end());
    EXPECT_EQ(r->second.type, 1);
    EXPECT_EQ(r->second.id, 6);
    // The fields add up to 184 bytes. The sum is written out in field order, so a changed field in
    // the documented example can be matched to its term.
    EXPECT_EQ(r->second.payload.size(), 4u + 8 + 2 + 72 + 40 + 20 + 28 + 2 + 2 + 4 + 2);
    // 1234 is 0x04D2, so the low byte D2 comes first. It sits at offset 4, behind the 4-byte
    // field.
    EXPECT_EQ(r->second.payload[4], 0xD2);  // u64:1234, little-endian
    EXPECT_EQ(r->second.payload[5], 0x04);
    // Offset 14 is 4 + 8 + 2, the first three fields. The string is read up to its first zero
    // byte, so the text must be shorter than its field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r->second.payload[14])), "player1");
    const Scenario& game = out["game"];
    ASSERT_EQ(game.greet.size(), 1u);
    EXPECT_EQ(game.greet[0].payload, std::vector<uint8_t>(304, 0));
    ASSERT_EQ(game.replies.count(testserver::messageKey(2, 7)), 1u);
}

// Tokens are tested at the edges of their ranges. str:4:abcdef keeps three letters and a closing
// zero, so a string field always ends in zero; u8:256 and i32:2147483648 are one past their type,
// and abc has an odd number of hex digits.
TEST(ScenarioFile, PayloadTokens) {
    struct Case {
        const char* token;
        std::vector<uint8_t> bytes;  // empty with ok false: refused
        bool ok;
    } cases[] = {
        {"0a0B0c", {0x0A, 0x0B, 0x0C}, true},
        {"u8:255", {0xFF}, true},
        {"u16:0x1234", {0x34, 0x12}, true},
        {"u32:1", {1, 0, 0, 0}, true},
        {"i32:-2", {0xFE, 0xFF, 0xFF, 0xFF}, true},
        {"u64:258", {2, 1, 0, 0, 0, 0, 0, 0}, true},
        {"zero:3", {0, 0, 0}, true},
        {"str:4:abcdef", {'a', 'b', 'c', 0}, true},
        {"str:3:a", {'a', 0, 0}, true},
        {"u8:256", {}, false},
        {"u16:-1", {}, false},
        {"i32:2147483648", {}, false},
        {"u64:12x", {}, false},
        {"zero:4097", {}, false},
        {"str:0:a", {}, false},
        {"abc", {}, false},
        {"zz", {}, false},
        {"f32:1", {}, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_EQ(testserver::parsePayload({c.token}, 0, out, error), c.ok) << c.token;
        if (c.ok) {
            EXPECT_EQ(out, c.bytes) << c.token;
        } else {
            EXPECT_FALSE(error.empty()) << c.token;
        }
    }
    std::vector<uint8_t> out;
    std::string error;
    // Each token is within its own limit here; 4,096 + 1 shows that the limit holds for the
    // payload as a whole.
    EXPECT_FALSE(testserver::parsePayload({"zero:4096", "u8:1"}, 0, out, error)) << "over 4,096 bytes";
}

// A named payload is copied in wherever @NAME stands, and each game-port inside it leaves two zero
// bytes and a recorded offset. The real port is written later by fillGamePort, once it is known.
TEST(ScenarioFile, NamedPayloadsAndTheGamePortToken) {
    std::map<std::string, Scenario> out;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios("payload REC u16:7 zero:2\n"
                                           "payload HOST str:4:ab game-port\n"
                                           "server login\n"
                                           "on 1 6 reply 1 6 u8:1 @HOST @HOST\n"
                                           "server game\n"
                                           "on 2 29 reply 2 8 @REC\n"
                                           "on 2 31 reply 2 31 @REC u8:9\n",
                                           out, error))
        << error;
    const testserver::Reply& login = out["login"].replies.find(testserver::messageKey(1, 6))->second;
    EXPECT_EQ(login.payload, (std::vector<uint8_t>{1, 'a', 'b', 0, 0, 0, 0, 'a', 'b', 0, 0, 0, 0}));
    // HOST is 4 text bytes and 2 port bytes. After the leading u8 the first port lies at 1 + 4 =
    // 5, and the second one HOST further on, at 11.
    EXPECT_EQ(login.gamePortAt, (std::vector<size_t>{5, 11}));
    // 0x1F90 goes in low byte first, as 90 1F, at both recorded offsets.
    testserver::fillGamePort(out, 0x1F90);
    EXPECT_EQ(out["login"].replies.find(testserver::messageKey(1, 6))->second.payload,
              (std::vector<uint8_t>{1, 'a', 'b', 0, 0, 0x90, 0x1F, 'a', 'b', 0, 0, 0x90, 0x1F}));
    EXPECT_EQ(out["game"].replies.find(testserver::messageKey(2, 29))->second.payload,
              (std::vector<uint8_t>{7, 0, 0, 0}));
    EXPECT_EQ(out["game"].replies.find(testserver::messageKey(2, 31))->second.payload,
              (std::vector<uint8_t>{7, 0, 0, 0, 9}));

    // The whole error text is compared, line number included. A payload cannot use its own name,
    // since the name is not yet defined while its line is read; C fits alone, but twice 4,000 is
    // over the limit on the line that uses it.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"payload A u8:1\npayload A u8:2\n", "line 2: payload A is already defined"},
        {"on 2 29 reply 2 8 @NOPE\n", "line 1: no payload named NOPE"},
        {"payload B @B\n", "line 1: no payload named B"},
        {"payload C zero:4000\non 2 29 reply 2 8 @C @C\n", "line 2: payload over 4096 bytes"},
    };
    for (const auto& c : bad) {
        std::map<std::string, Scenario> o;
        std::string e;
        EXPECT_FALSE(testserver::parseScenarios(c.text, o, e)) << c.text;
        EXPECT_EQ(e, c.error) << c.text;
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(testserver::parsePayload({"game-port"}, 0, bytes, error)) << "no place to record the port";
}

TEST(ScenarioFile, TheRoadExampleOfTheDocsParses) {
    const std::string doc = readFile(std::string(DM_SOURCE) + "/docs/testserver.md");
    const size_t section = doc.find("## Sample scenarios of the login road");
    ASSERT_NE(section, std::string::npos);
    // The search starts at the section heading, because the document has an earlier fenced block,
    // the one docsExample reads.
    const size_t a = doc.find("```\n", section);
    const size_t b = doc.find("```", a + 4);
    ASSERT_NE(b, std::string::npos);
    std::map<std::string, Scenario> out;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios(doc.substr(a + 4, b - a - 4), out, error)) << error;
    const auto reply = out["game"].replies.find(testserver::messageKey(2, 31));
    ASSERT_NE(reply, out["game"].replies.end());
    EXPECT_EQ(reply->second.payload.size(), 753u) << "the role record";
}

// The expected sizes tie the sample files to the record lengths: 753 bytes for a full (2,8) or
// (2,31) answer, and 86 bytes plus 98 per entry for the login answer, so two entries make 282.
TEST(ScenarioFile, TheSampleRoadsCarryWholeRecords) {
    const struct {
        const char* file;
        const char* server;
        uint8_t type, id, replyId;
        size_t size;
    } cases[] = {
        {"returning", "game", 2, 29, 8, 753}, {"returning", "game", 2, 31, 31, 753},
        {"returning", "game", 2, 7, 7, 0},    {"new", "game", 2, 4, 8, 753},
        {"new", "game", 2, 29, 6, 0},         {"returning", "login", 1, 6, 6, 86 + 2 * 98},
        {"new", "login", 1, 6, 6, 86 + 2 * 98},  {"no-servers", "login", 1, 6, 6, 86},
        {"login-error", "login", 1, 6, 6, 86}, {"summon", "game", 2, 29, 8, 753},
        {"quiz", "game", 2, 29, 8, 753},
    };
    for (const auto& c : cases) {
        std::map<std::string, Scenario> out;
        std::string error;
        ASSERT_TRUE(testserver::loadScenarioFile(std::string(DM_SOURCE) + "/tools/testserver/scenarios/" + c.file + ".txt",
                                                 out, error))
            << c.file << ": " << error;
        // One request may have several answers under the same key, so the whole range is searched
        // for the one with the expected reply id.
        const auto range = out[c.server].replies.equal_range(testserver::messageKey(c.type, c.id));
        bool found = false;
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second.id != c.replyId) continue;
            found = true;
            EXPECT_EQ(it->second.payload.size(), c.size) << c.file << " (" << int(c.type) << "," << int(c.id) << ")";
        }
        // Without this check a file that lacks the answer would pass, because the size comparison
        // in the loop would not run.
        EXPECT_TRUE(found) << c.file << " (" << int(c.type) << "," << int(c.id) << ")";
    }
}

// The lines have no server line before them, so they land in the game scenario.
TEST(ScenarioFile, WhenKeepsTheLeadingRequestBytesOfAnAnswer) {
    std::map<std::string, Scenario> out;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios("on 7 1 when 0304 reply 7 1 u8:9\non 7 1 drop\n", out, error)) << error;
    const auto range = out["game"].replies.equal_range(testserver::messageKey(7, 1));
    std::vector<std::vector<uint8_t>> whens;
    for (auto it = range.first; it != range.second; ++it) whens.push_back(it->second.when);
    // Answers with the same key keep their file order, as equal keys in a multimap do. The first
    // holds the bytes 03 04 and the second, without when, an empty list.
    EXPECT_EQ(whens, (std::vector<std::vector<uint8_t>>{{3, 4}, {}}));
    EXPECT_EQ(range.first->second.payload, std::vector<uint8_t>{9});
    // In turn: bytes that are not hex, a condition with no action after it, and an unknown action.
    for (const char* bad : {"on 7 1 when zz reply 7 1", "on 7 1 when 01", "on 7 1 when 01 sing"}) {
        std::map<std::string, Scenario> s;
        EXPECT_FALSE(testserver::parseScenarios(std::string(bad) + "\n", s, error)) << bad;
    }
}

TEST(ScenarioFile, PauseSplitsTheAnswersOfOneRequestInFileOrder) {
    std::map<std::string, Scenario> out;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios("on 6 14 reply 6 14\non 6 14 pause 1500\non 6 14 reply 6 15 u8:2\n", out, error))
        << error;
    const auto range = out["game"].replies.equal_range(testserver::messageKey(6, 14));
    std::vector<std::pair<testserver::ReplyKind, int>> seen;
    // Kind and pause are compared together, so the list shows both that the pause stays between
    // the two frames and that the frames themselves carry none.
    for (auto it = range.first; it != range.second; ++it) seen.emplace_back(it->second.kind, it->second.pauseMs);
    EXPECT_EQ(seen, (std::vector<std::pair<testserver::ReplyKind, int>>{
                        {testserver::ReplyKind::Frame, 0}, {testserver::ReplyKind::Pause, 1500}, {testserver::ReplyKind::Frame, 0}}));
    // In turn: no time, a time over the limit, a word instead of a number, and one value too many.
    for (const char* bad : {"on 6 14 pause", "on 6 14 pause 10001", "on 6 14 pause soon", "on 6 14 pause 5 6"}) {
        std::map<std::string, Scenario> s;
        EXPECT_FALSE(testserver::parseScenarios(std::string(bad) + "\n", s, error)) << bad;
    }
}

TEST(ScenarioFile, EveryFaultLineAndBadLinesNamingTheirLine) {
    std::map<std::string, Scenario> out;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios("# faults\n"
                                           "mask 0x01020304\n"
                                           "xorkey ABCDEFGHIJKLMNOP\n"
                                           "fault split 1\nfault key-delay 10\nfault key-short 5\n"
                                           "fault key-split 4\nfault drop-after 2\nfault stall-after 3\n"
                                           "fault wrong-key\nfault key-extra 2\n"
                                           "server login\nfault refuse\n"
                                           "on 1 6 drop   # comment\non 1 7 oversize\non 1 8 bad-size 1 8 u8:1\n"
                                           "on 1 9 short\non 1 10 urgent\n",
                                           out, error))
        << error;
    // The lines before the first server line belong to game, and those after "server login" only
    // to login.
    const Scenario& game = out["game"];
    EXPECT_EQ(game.mask, 0x01020304u);
    EXPECT_EQ(game.xorKey, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(game.faults.splitBytes, 1);
    EXPECT_EQ(game.faults.keyDelayMs, 10);
    EXPECT_EQ(game.faults.keyShortBytes, 5);
    EXPECT_EQ(game.faults.keySplitBytes, 4);
    EXPECT_EQ(game.faults.dropAfterFrames, 2);
    EXPECT_EQ(game.faults.stallAfterFrames, 3);
    EXPECT_TRUE(game.faults.wrongKey);
    EXPECT_EQ(game.faults.keyExtraBytes, 2);
    // The refuse fault stands under login, so it must not reach game.
    EXPECT_FALSE(game.faults.refuse);
    const Scenario& login = out["login"];
    EXPECT_TRUE(login.faults.refuse);
    // Five on lines, five answers; the comment behind the drop line is cut off and does not
    // disturb it.
    ASSERT_EQ(login.replies.size(), 5u);
    EXPECT_EQ(login.replies.find(testserver::messageKey(1, 10))->second.kind, testserver::ReplyKind::Urgent);
    EXPECT_EQ(login.replies.find(testserver::messageKey(1, 9))->second.kind, testserver::ReplyKind::Short);
    EXPECT_EQ(login.replies.find(testserver::messageKey(1, 6))->second.kind, testserver::ReplyKind::Drop);
    EXPECT_EQ(login.replies.find(testserver::messageKey(1, 7))->second.kind, testserver::ReplyKind::Oversize);
    EXPECT_EQ(login.replies.find(testserver::messageKey(1, 8))->second.kind, testserver::ReplyKind::BadInnerSize);

    const char* bad[] = {
        "mask 0x100000000", "xorkey SHORT", "greet 1 256", "greet 1 1 u8:300", "on 1 6 reply 1",
        "on 1 6 frob", "on 1 x reply 1 6", "fault split 0", "fault key-short 32", "fault refuse 1",
        "fault drop-after", "fault explode 1", "server", "hello", "fault wrong-key 1", "fault key-extra 0",
    };
    for (const char* line : bad) {
        std::map<std::string, Scenario> s;
        // Emptied each time, so that the text of the previous line cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(testserver::parseScenarios(std::string("mask 1\n\n") + line + "\n", s, error)) << line;
        // rfind with position 0 looks only at the start of the text, so the message has to begin
        // with the line number.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << line << " -> " << error;
    }
    EXPECT_FALSE(testserver::loadScenarioFile("/nonexistent/scenario.txt", out, error));
}

// A client on a bare socket: reads the key block and sends frames built by hand.
class RawClient {
public:
    // The server speaks first: its key block is DES-encrypted with the shared key and, once
    // deciphered, yields the mask and the XOR key that the later frames need. The result is false
    // when the connect fails, the block comes up short or ReadKeyBlock rejects it.
    bool connect(uint16_t port) {
        // Close-on-exec keeps this socket out of any child process started while it is open.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return false;
        uint8_t block[NP_KeyBlockLen];
        if (readExactly(block, sizeof block) != static_cast<int>(sizeof block)) return false;
        unsigned char key[8] = {0};
        // Only the seven characters are copied; the eighth byte stays zero from the initializer.
        std::memcpy(key, kKey, 7);
        // ecb_crypt works in place, so block holds the plain bytes from here on.
        ecb_crypt(key, block, sizeof block, DES_DECRYPT_MODE);
        return ReadKeyBlock(block, mask_, xorKey_);
    }
    // The object owns fd_ and closes it even when an ASSERT leaves the test early, so keep one
    // object per connection and do not copy it.
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A well-formed frame of sequence seq; the callers spoil it afterwards.
    std::vector<uint8_t> frame(uint8_t type, uint8_t id, int n, uint32_t seq) const {
        // A client frame is 14 bytes longer than its payload. Its length field leaves out its own
        // two bytes, so for n = 8 the frame has 22 bytes and the field says 20 before masking.
        std::vector<uint8_t> payload(static_cast<size_t>(n), 0x42), out(static_cast<size_t>(n + 14));
        FormatSendFrame(type, id, payload.data(), n, mask_, seq, xorKey_, out.data(), n + 14);
        return out;
    }
    bool send(const std::vector<uint8_t>& bytes) const {
        // MSG_NOSIGNAL turns a write to a closed connection into a false result instead of a
        // SIGPIPE that would end the test program. A partial write counts as false too.
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // True when the server closes within the wait.
    bool closedByServer(int ms) const {
        // One deadline for the whole wait: data that keeps arriving does not extend it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
            uint8_t b[256];
            const ssize_t r = ::recv(fd_, b, sizeof b, 0);
            // Both an orderly close (0) and an error such as a reset (-1) count as closed. Bytes
            // that arrive before that are read and dropped.
            if (r <= 0) return true;
        }
    }
    // One server frame as type, id and payload (empty when none came in time).
    std::vector<uint8_t> serverFrame() {
        uint8_t len[2];
        if (readExactly(len, 2) != 2) return {};
        // The server's length is read as it stands, without a mask, and counts the bytes after
        // itself.
        std::vector<uint8_t> body(readLE16(len));
        if (readExactly(body.data(), static_cast<int>(body.size())) != static_cast<int>(body.size())) return {};
        // The XOR covers the body alone, so this has to wait until the whole body is in.
        XORDecrypt(body.data(), body.size(), xorKey_);
        // The body starts with id, type and a two-byte inner size. At least 4 bytes must be there
        // before the inner size is read, and 4 + inner size must fit in the body, or the copy
        // below would run past its end.
        if (body.size() < 4 || readLE16(body.data() + 2) + 4u > body.size()) return {};
        // The body carries the id before the type; the result swaps them, so tests can write type
        // first.
        std::vector<uint8_t> out{body[1], body[0]};
        out.insert(out.end(), body.begin() + 4, body.begin() + 4 + readLE16(body.data() + 2));
        return out;
    }
    uint32_t mask() const { return mask_; }
    const char* xorKey() const { return xorKey_; }

private:
    // Returns fewer than n bytes when the peer closes, an error occurs or no data comes for
    // kWaitMs. The limit applies to each wait, so a peer sending slowly can take longer in total.
    int readExactly(uint8_t* out, int n) {
        int got = 0;
        while (got < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, kWaitMs) <= 0) break;
            const ssize_t r = ::recv(fd_, out + got, static_cast<size_t>(n - got), 0);
            if (r <= 0) break;
            got += static_cast<int>(r);
        }
        return got;
    }
    int fd_ = -1;
    uint32_t mask_ = 0;
    // Sixteen characters and a closing zero, so that xorKey() can be compared as a C string.
    char xorKey_[17] = {0};
};

// Frames that fail the server's checks end the connection; the record says which check failed.
TEST(TestServerChecks, BadClientFramesCloseTheConnection) {
    // The checksum table has to be ready before the first frame is built or checked.
    initCRC32Table();
    enum Spoil { None, Length, Sequence, Checksum, Oversize };
    struct Case {
        const char* what;
        Spoil spoil;
        // What the server's record should say about the bad frame. For Oversize only lengthOk is
        // compared, because a refused length leaves nothing to judge the other two by.
        bool lengthOk, sequenceOk, checksumOk;
    } cases[] = {
        {"masked length off by one", Length, false, true, false},
        {"sequence skips one", Sequence, true, false, true},
        {"checksum flipped", Checksum, true, true, false},
        {"length over the largest frame", Oversize, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server for each case, so the connection is number 0 and its sequence starts at
        // 0.
        TestServer server(kKey, Scenario());
        ASSERT_TRUE(server.start());
        RawClient client;
        ASSERT_TRUE(client.connect(server.port()));
        // One good frame first: the connection is alive until the bad one.
        ASSERT_TRUE(client.send(client.frame(2, 7, 3, 0)));
        ASSERT_TRUE(server.waitForFrames(0, 1, kWaitMs));
        // The good frame had sequence 0, so 1 is expected next and 2 skips one.
        std::vector<uint8_t> f = client.frame(6, 1, 8, c.spoil == Sequence ? 2 : 1);
        // The length field is masked with the low 16 bits of the mask, so a false length must be
        // masked the same way to reach the server as intended.
        const uint16_t maskLow = static_cast<uint16_t>(client.mask());
        // The right value is 8 + 12 = 20; this writes 19.
        if (c.spoil == Length) writeLE16(f.data(), static_cast<uint16_t>((8 + 12 - 1) ^ maskLow));
        // One flipped bit in the last byte leaves the length and sequence intact, so the checksum
        // is the only check that can fail.
        if (c.spoil == Checksum) f[f.size() - 1] ^= 0x01;
        if (c.spoil == Oversize) writeLE16(f.data(), static_cast<uint16_t>(5000 ^ maskLow));
        if (c.spoil == Length) f.pop_back();  // the frame is as long as its length field says
        ASSERT_TRUE(client.send(f));
        EXPECT_TRUE(client.closedByServer(kWaitMs));
        auto conns = server.connections();
        ASSERT_EQ(conns.size(), 1u);
        // The bad frame is recorded as well before the connection ends, which makes two.
        ASSERT_EQ(conns[0].frames.size(), 2u);
        const testserver::ReceivedFrame& first = conns[0].frames[0];
        EXPECT_TRUE(first.lengthOk && first.sequenceOk && first.checksumOk);
        const testserver::ReceivedFrame& bad = conns[0].frames[1];
        EXPECT_EQ(bad.lengthOk, c.lengthOk);
        if (c.spoil != Oversize) {
            EXPECT_EQ(bad.sequenceOk, c.sequenceOk);
            EXPECT_EQ(bad.checksumOk, c.checksumOk);
        }
        server.stop();
    }
}

// The executable: prints its ports, serves the key block and its greeting, ends with stdin.
class Child {
public:
    // Starts the executable with its stdin and stdout on pipes and DM_NET_KEY set to key, or unset
    // when key is empty. args is taken by value because the program name is put in front and argv
    // needs writable strings.
    bool spawn(std::vector<std::string> args, const std::string& key) {
        int in[2], out[2];
        // Close-on-exec matters for the parent's pipe ends: a child that inherited the write end
        // of its own stdin would not see it close. The copies made by adddup2 do not carry the
        // flag, so they survive the exec.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        args.insert(args.begin(), DM_TESTSERVER_EXE);
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change after this; the program
        // name is inserted beforehand for that reason.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The inherited environment is copied without DM_NET_KEY, so a value set in the tester's
        // shell cannot stand in for the key under test.
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DM_NET_KEY=", 11) != 0) envText.push_back(*e);
        if (!key.empty()) envText.push_back("DM_NET_KEY=" + key);
        // Filled only once envText is complete, since a growing vector may move its strings and
        // leave these pointers dangling.
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int r = ::posix_spawn(&pid_, DM_TESTSERVER_EXE, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        // The parent keeps the write end of the child's stdin and the read end of its stdout.
        stdin_ = in[1];
        stdout_ = out[0];
        // posix_spawn returns the error number itself, and 0 on success.
        return r == 0;
    }
    // One line of its stdout, waiting at most ms.
    std::string line(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            // The buffer is searched before reading: one read may have brought two lines, and the
            // second is then served from here without waiting.
            const size_t nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            pollfd p{stdout_, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return "";
            char b[256];
            const ssize_t n = ::read(stdout_, b, sizeof b);
            // End of output or a read error gives an empty string, just like a timeout; an
            // unfinished last line stays in the buffer.
            if (n <= 0) return "";
            buffer_.append(b, static_cast<size_t>(n));
        }
    }
    void closeStdin() {
        if (stdin_ >= 0) ::close(stdin_);
        // Marks the pipe as closed, so that the destructor does not close a number that may belong
        // to another file by then.
        stdin_ = -1;
    }
    // The exit status, or -1 when it did not end in time (it is then killed).
    int wait(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // Once the child is reaped its pid can be reused, so it is forgotten here and the
                // destructor sends no signal.
                pid_ = -1;
                // A child ended by a signal gives 128, which differs from the statuses the tests
                // expect.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            if (std::chrono::steady_clock::now() > end) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // pid_ keeps its value after a timeout, and the destructor uses it to kill and reap the
        // child.
        return -1;
    }
    ~Child() {
        closeStdin();
        // Reached with a live pid only when wait was not called or ran out of time.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) ::close(stdout_);
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1, stdout_ = -1;
    // Output read but not yet returned by line(); it has to outlive a call, because reads do not
    // stop at line ends.
    std::string buffer_;
};

TEST(TestServerExecutable, ServesUntilStdinCloses) {
    initCRC32Table();
    dmtest::TempDir dir;
    const std::string scenario = dir.path() + "/scenario.txt";
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the child opens it.
    std::ofstream(scenario) << "server game\nxorkey ABCDEFGHIJKLMNOP\ngreet 10 4 u8:7\n";
    Child child;
    ASSERT_TRUE(child.spawn({"--scenario", scenario, "--stdin"}, kKey));
    // The two calls run from left to right, so the child has to print the login port before the
    // game port.
    const std::string login = child.line(kWaitMs), game = child.line(kWaitMs);
    ASSERT_EQ(login.rfind("login ", 0), 0u) << login;
    ASSERT_EQ(game.rfind("game ", 0), 0u) << game;
    RawClient client;
    // substr(5) skips "game " and leaves the port number.
    ASSERT_TRUE(client.connect(static_cast<uint16_t>(std::stoi(game.substr(5)))));
    EXPECT_STREQ(client.xorKey(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(client.serverFrame(), (std::vector<uint8_t>{10, 4, 7})) << "the greeting";
    // The client is still connected at this point, so the child must end with status 0 even with
    // an open connection.
    child.closeStdin();
    EXPECT_EQ(child.wait(kWaitMs), 0);
}

TEST(TestServerExecutable, RefusesBadStarts) {
    dmtest::TempDir dir;
    const std::string scenario = dir.path() + "/bad.txt";
    std::ofstream(scenario) << "fault explode 1\n";
    struct Case {
        std::vector<std::string> args;
        // An empty key means that DM_NET_KEY is not set at all.
        const char* key;
        // Status 2 stands for a bad argument or key, 1 for a scenario that does not parse.
        int status;
    } cases[] = {
        {{"--stdin"}, "", 2},                                 // no key
        {{"--stdin"}, "lowercase", 2},                        // not a key-block key
        {{"--host", "0.0.0.0"}, kKey, 2},                     // loopback only
        {{"--login-port", "70000"}, kKey, 2},
        {{"--scenario", scenario, "--stdin"}, kKey, 1},       // bad scenario line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " key " + c.key);
        Child child;
        ASSERT_TRUE(child.spawn(c.args, c.key));
        // The child's stdin is still open here, so it ends because it refused to start and not
        // because its input closed. A child that kept running would give -1 after the wait.
        EXPECT_EQ(child.wait(kWaitMs), c.status);
    }
}

}  // namespace
