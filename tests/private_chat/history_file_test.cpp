// The per-role private chat history file in a temporary writable folder: what each damaged or
// odd file leaves in the store, what a save writes, and the release between two roles.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Data/role/Player.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "Paths/PlatformPaths.h"
#include "UI/Chat/Private/PrivateChatHistory.h"
#include "test_support/temp_dir.h"

namespace {

using namespace Dunmarrow;
using Bytes = std::vector<uint8_t>;
using Store = PrivateChat::Store;

// Goes through unsigned before shifting, so a negative count is stored as its two's complement
// bytes: -5 becomes FB FF FF FF.
void i32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
void u64(Bytes& b, uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The length counts bytes and no terminator follows: "shello" takes 4 + 4 + 6 = 14 bytes. The
// first byte of the text is the direction, 's' or 'r', and is part of the length.
void message(Bytes& b, int32_t time, const std::string& text) {
    i32(b, time);
    i32(b, static_cast<int32_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

// (id, [(time, text)]) per friend, as the file and the store hold them.
struct SFriendMessages {
    uint64_t id;
    std::vector<std::pair<uint32_t, std::string>> messages;
};
using Expected = std::vector<SFriendMessages>;

// Keeps the store's own iteration order and its friends without messages, so an expected list has
// to name friends in that order and include the empty ones.
Expected contentOf(const Store& store) {
    Expected out;
    for (const auto& entry : store) {
        SFriendMessages f{entry.first, {}};
        for (const auto& m : entry.second) f.messages.emplace_back(m.dwTime, m.strText);
        out.push_back(std::move(f));
    }
    return out;
}

bool operator==(const SFriendMessages& a, const SFriendMessages& b) { return a.id == b.id && a.messages == b.messages; }
// Lets a failed comparison print ids and texts; without it the test library would fall back to raw
// bytes.
std::ostream& operator<<(std::ostream& os, const SFriendMessages& f) {
    os << f.id << ":[";
    for (const auto& m : f.messages) os << m.first << " \"" << m.second << "\" ";
    return os << "]";
}

// Each test runs as role 90001 in its own folder. RecordChatMsg serves as save and as release: it
// writes the store, then empties it and clears the read flag and the path, so the fixture also
// uses it to start and end clean.
class HistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The closing slash matters: the expected path is the folder, the slash and "90001.bin".
        std::snprintf(Platform::g_RootWritePath, sizeof Platform::g_RootWritePath, "%s/", dir_.path().c_str());
        RecordChatMsg();  // a clean store, flag and path
        setRole(90001);
    }
    void TearDown() override {
        RecordChatMsg();
        GameNet::g_chatMap.clear();
        setRole(0);
        Platform::g_RootWritePath[0] = '\0';
    }
    static void setRole(uint64_t id) { Data::g_player.GetMutablePlayerData().qwRoleID = id; }
    std::string fileOf(uint64_t role) const { return dir_.file(std::to_string(role) + ".bin"); }
    void writeFile(const std::string& path, const Bytes& bytes) const {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before the next read opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that cannot be opened gives an empty vector, not an error.
    Bytes readFile(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Writes straight to the store as a receive handler would leave it, and creates the friend's
    // entry when there is none.
    static void add(uint64_t id, uint32_t time, const std::string& text) { GameNet::g_chatMap[id].push_back({text, time}); }

    dmtest::TempDir dir_;
};

TEST_F(HistoryFile, EachFileLeavesInTheStoreWhatItHoldsUpToItsDamage) {
    const std::string longText = "r" + std::string(1023, 'x');  // 1024 bytes: one too many
    struct Case {
        const char* what;
        std::function<Bytes()> file;  // none: no file at all
        Expected store;
    } cases[] = {
        {"no file", nullptr, {}},
        {"two friends",
         [] {
             Bytes b;
             i32(b, 2);
             u64(b, 70001);
             i32(b, 2);
             message(b, 100, "shello");
             message(b, 105, "rhi");
             u64(b, 70002);
             i32(b, 1);
             // Four characters but six bytes, which is the length that gets written.
             message(b, 110, "r\xC3\xA9t\xC3\xA9");
             return b;
         },
         {{70001, {{100, "shello"}, {105, "rhi"}}}, {70002, {{110, "r\xC3\xA9t\xC3\xA9"}}}}},
        {"a block of length 1024 stops reading before it",
         [&longText] {
             Bytes b;
             i32(b, 2);
             u64(b, 70001);
             i32(b, 2);
             message(b, 100, "sfirst");
             message(b, 101, longText);
             // Friend 70002 has a count of 0 and would appear as an empty entry if reading went
             // on. Its absence from the expected store shows that the oversized block ends the
             // whole read, not just this friend.
             u64(b, 70002);
             i32(b, 0);
             return b;
         },
         {{70001, {{100, "sfirst"}}}}},
        {"a file cut short inside a message",
         [] {
             Bytes b;
             i32(b, 1);
             u64(b, 70001);
             i32(b, 2);
             message(b, 100, "sfirst");
             message(b, 101, "rsecond");
             // The length field still says 7, but four bytes of the text are left, so this message
             // is dropped and the complete one before it stays.
             b.resize(b.size() - 3);
             return b;
         },
         {{70001, {{100, "sfirst"}}}}},
        {"a 0-length message skipped, a 1-byte 'r' held",
         [] {
             Bytes b;
             i32(b, 1);
             u64(b, 70001);
             i32(b, 3);
             message(b, 100, "");
             // The direction byte alone is a whole message with an empty text, unlike the 0-length
             // block above, which has no direction at all.
             message(b, 101, "r");
             message(b, 102, "sok");
             return b;
         },
         {{70001, {{101, "r"}, {102, "sok"}}}}},
        {"a friend count of 2^31 - 1 with nothing after it",
         [] {
             Bytes b;
             // The count promises over two billion friends in a 4-byte file, so the reader has to
             // stop at the end of the data and not trust the number.
             i32(b, 0x7fffffff);
             return b;
         },
         {}},
        {"a negative message count",
         [] {
             Bytes b;
             i32(b, 1);
             u64(b, 70001);
             // The friend leaves no entry here, whereas a count of 0 does leave an empty one, as
             // the save test shows.
             i32(b, -5);
             return b;
         },
         {}},
        {"a bad direction, a zero inside and invalid UTF-8 skipped; reading goes on",
         [] {
             Bytes b;
             i32(b, 1);
             u64(b, 70001);
             i32(b, 5);
             message(b, 100, "xhello");
             // The length is given because building the string from the literal alone would stop
             // at the zero and leave a valid "rab".
             message(b, 101, std::string("rab\0cd", 6));
             // 0xC3 opens a two-byte sequence, and '(' is not a continuation byte.
             message(b, 102, "r\xC3(");
             message(b, 103, std::string("\0abc", 4));
             // Comes after four rejected messages, so it shows that each was skipped by its stated
             // length and the reader stayed in step.
             message(b, 104, "rkept");
             return b;
         },
         {{70001, {{104, "rkept"}}}}},
    };
    for (const Case& c : cases) {
        // Clears the flag the previous case set; otherwise ReadChatMsg would return without
        // looking at this case's file.
        RecordChatMsg();
        std::filesystem::remove(fileOf(90001));
        if (c.file) writeFile(fileOf(90001), c.file());
        ReadChatMsg();
        // The flag is set whatever the file held, and also when there was none.
        EXPECT_TRUE(PrivateChat::HistoryRead()) << c.what;
        EXPECT_EQ(Platform::g_ChatMsgPath, fileOf(90001)) << c.what;
        EXPECT_EQ(contentOf(GameNet::g_chatMap), c.store) << c.what;
        // Emptied before the next pass releases, so that this case's messages are not saved.
        GameNet::g_chatMap.clear();
    }
}

TEST_F(HistoryFile, ASaveWritesFriendsInAscendingIdOrderAndReadsBackTheSame) {
    ReadChatMsg();
    add(70009, 300, "rlast friend");
    add(70001, 100, "shello");
    add(70001, 101, "r");
    // The lookup itself creates the entry, so the save has to write this friend with a count of 0,
    // and the count of friends is 3, not 2.
    GameNet::g_chatMap[70005];  // looked up, no messages
    RecordChatMsg();
    EXPECT_TRUE(GameNet::g_chatMap.empty());
    EXPECT_FALSE(PrivateChat::HistoryRead());
    EXPECT_STREQ(Platform::g_ChatMsgPath, "");

    Bytes expected;
    i32(expected, 3);
    u64(expected, 70001);
    i32(expected, 2);
    message(expected, 100, "shello");
    message(expected, 101, "r");
    u64(expected, 70005);
    i32(expected, 0);
    u64(expected, 70009);
    i32(expected, 1);
    message(expected, 300, "rlast friend");
    EXPECT_EQ(readFile(fileOf(90001)), expected);
    EXPECT_FALSE(std::filesystem::exists(fileOf(90001) + ".tmp"));

    // A temporary file a crash left behind is neither read nor in the way.
    writeFile(fileOf(90001) + ".tmp", Bytes{1, 2, 3});
    ReadChatMsg();
    EXPECT_EQ(contentOf(GameNet::g_chatMap),
              (Expected{{70001, {{100, "shello"}, {101, "r"}}}, {70005, {}}, {70009, {{300, "rlast friend"}}}}));
}

TEST_F(HistoryFile, TheFilesMessagesGoBeforeAMessageStoredAheadOfTheFirstRead) {
    Bytes b;
    i32(b, 1);
    u64(b, 70001);
    i32(b, 1);
    message(b, 100, "sold");
    writeFile(fileOf(90001), b);
    // Stored under the same friend as the file's message, so the read has to merge the two lists
    // and neither may replace the other.
    add(70001, 200, "rnew");  // the receive handler stores, then the seam reads
    ReadChatMsg();
    EXPECT_EQ(contentOf(GameNet::g_chatMap), (Expected{{70001, {{100, "sold"}, {200, "rnew"}}}}));
}

TEST_F(HistoryFile, TheHistoryIsReadOncePerLogin) {
    ReadChatMsg();
    add(70001, 100, "sonce");
    ReadChatMsg();  // the flag is set: the store is not read again over itself
    EXPECT_EQ(GameNet::g_chatMap[70001].size(), 1u);
    // The release saves the message and clears the flag, so the next read is a real one and takes
    // it back from the file.
    RecordChatMsg();
    ReadChatMsg();
    EXPECT_EQ(contentOf(GameNet::g_chatMap), (Expected{{70001, {{100, "sonce"}}}}));
}

TEST_F(HistoryFile, AnEmptyStoreLeavesAnExistingFileUnchanged) {
    // A count of 1 followed by two bytes of an id: not a readable history, and still it must stay
    // byte for byte the same.
    const Bytes old{1, 0, 0, 0, 9, 9};
    writeFile(fileOf(90001), old);
    ReadChatMsg();
    GameNet::g_chatMap.clear();  // the per-login reset ran first
    RecordChatMsg();
    EXPECT_EQ(readFile(fileOf(90001)), old);
    EXPECT_FALSE(PrivateChat::HistoryRead());
}

TEST_F(HistoryFile, RoleIdZeroReadsAndWritesNothing) {
    setRole(0);
    // A file that matches the name for role 0 is put there on purpose, so both reading it and
    // overwriting it would show.
    writeFile(fileOf(0), Bytes{1, 0, 0, 0});
    ReadChatMsg();
    EXPECT_FALSE(PrivateChat::HistoryRead());
    EXPECT_STREQ(Platform::g_ChatMsgPath, "");
    add(70001, 100, "slost");
    RecordChatMsg();
    EXPECT_EQ(readFile(fileOf(0)), (Bytes{1, 0, 0, 0}));
    // The message is dropped rather than kept for the next role.
    EXPECT_TRUE(GameNet::g_chatMap.empty());
    // Once a role is there, its own file is read.
    setRole(90001);
    ReadChatMsg();
    EXPECT_TRUE(PrivateChat::HistoryRead());
}

TEST_F(HistoryFile, APathThatDoesNotFitIsRefusedAndNothingIsWritten) {
    std::string longDir = dir_.path() + "/" + std::string(240, 'd');
    std::snprintf(Platform::g_RootWritePath, sizeof Platform::g_RootWritePath, "%s/", longDir.c_str());
    ReadChatMsg();
    EXPECT_STREQ(Platform::g_ChatMsgPath, "");
    add(70001, 100, "snowhere");
    RecordChatMsg();
    EXPECT_TRUE(GameNet::g_chatMap.empty());
    // The test never creates this folder, so its absence shows that the save did not create it
    // either.
    EXPECT_FALSE(std::filesystem::exists(dir_.file(std::string(240, 'd'))));
}

TEST_F(HistoryFile, ASaveThatFailsAtAReloginLeavesTheNextRolesStoreAndPathClean) {
    ReadChatMsg();
    add(70001, 100, "sfirst role");
    // The release has to clean up even though the write cannot succeed; otherwise the next role
    // would inherit the message, the flag and the path.
    std::filesystem::create_directory(fileOf(90001));  // a directory where the file goes: the save fails
    RecordChatMsg();  // the relogin's release
    EXPECT_TRUE(GameNet::g_chatMap.empty());
    EXPECT_STREQ(Platform::g_ChatMsgPath, "");
    EXPECT_FALSE(PrivateChat::HistoryRead());

    setRole(90002);
    ReadChatMsg();
    EXPECT_EQ(Platform::g_ChatMsgPath, fileOf(90002));
    EXPECT_TRUE(GameNet::g_chatMap.empty());
    add(70003, 200, "ssecond role");
    RecordChatMsg();
    // Holds friend 70003 alone, so a message of the first role carried over into the second role's
    // file would fail the comparison.
    Bytes expected;
    i32(expected, 1);
    u64(expected, 70003);
    i32(expected, 1);
    message(expected, 200, "ssecond role");
    EXPECT_EQ(readFile(fileOf(90002)), expected);
}

TEST_F(HistoryFile, TheWriterKeepsTheNewestMessagesOfEachFriend) {
    ReadChatMsg();
    const size_t cap = PrivateChat::kMaxMessagesPerFriend;
    // The texts run from "s0" to "s" followed by cap + 4. Keeping the newest cap messages drops
    // the first five, so the list read back starts at "s5".
    for (size_t i = 0; i < cap + 5; ++i) add(70001, static_cast<uint32_t>(1000 + i), "s" + std::to_string(i));
    RecordChatMsg();
    ReadChatMsg();
    const auto& kept = GameNet::g_chatMap[70001];
    ASSERT_EQ(kept.size(), cap);
    EXPECT_EQ(kept.front().strText, "s5");
    EXPECT_EQ(kept.back().strText, "s" + std::to_string(cap + 4));
    EXPECT_LE(readFile(fileOf(90001)).size(), PrivateChat::kMaxHistoryFileBytes);
}

TEST(HistoryOrder, MessagesCompareByTime) {
    const GameNet::SRecordChatMsg early{"sa", 10}, late{"rb", 20};
    EXPECT_TRUE(CompareMsgByTime(early, late));
    EXPECT_FALSE(CompareMsgByTime(late, early));
    // Equal times must compare as false both ways, since a sort needs a strict order.
    EXPECT_FALSE(CompareMsgByTime(early, early));
}

}  // namespace
