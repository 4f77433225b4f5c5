// Chat replies: the world, guild and notice histories, private messages from friends, the GM
// notice and the chat ban; texts that fail the UTF-8 check go nowhere.
#include "Data/role/Friend.h"
#include "social_fixture.h"

namespace socialtest {
namespace {

using namespace Dunmarrow::GameNet;

// Feeds chat packets through the fixture's receive and checks where they end up: the world and
// guild histories, the notice history, the private history by role id, and the UI calls that
// seams_ records in order. The recorded calls are compared as whole lists where an extra call
// would be wrong. Set-up packets can record calls too, so tests clear the list before the step
// they judge. Time comes from now_, which makes stored times exact.
class ChatReplies : public SocialTest {
protected:
    // The friend is made by a one-record friend list sent through the normal handler, not by
    // building the object directly. The ASSERT leaves this helper alone and not the calling test.
    void addFriend(uint64_t roleId) {
        receive(NMT_GS_FRIEND, NET_GS_FRIEND_LIST, Join({Bytes().u8(0).u16(1).out, FriendRecord(roleId, "Pell")}));
        ASSERT_NE(Data::g_player.GetFriend(roleId), nullptr);
    }
    // The payload is the 8-byte sender id and a fixed 120-byte text field, 128 bytes in all
    // whatever the length of the text.
    std::vector<uint8_t> privateMessage(uint64_t roleId, const std::string& text) {
        return Bytes().u64(roleId).text(text, 120).out;
    }
};

TEST_F(ChatReplies, TheTwentyFirstWorldLinePushesOutTheFirst) {
    seams_.InstallAll();
    for (int n = 1; n <= 21; ++n) receive(NMT_GS_CHAT, NET_GS_CHAT_WORLD, ChatLine(100 + n, "Ana", "line " + std::to_string(n)));
    const SAllChatWorlMsg& world = g_AllChatMsg[CHAT_WORLD];
    ASSERT_EQ(world.byCount, 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(std::string(world.sLines[i].szText), "line " + std::to_string(i + 2));
    EXPECT_EQ(g_AllChatMsg[CHAT_GUILD].byCount, 0);
    EXPECT_TRUE(seams_.Called("UpdateTableViewByServer 0"));
    EXPECT_TRUE(seams_.Called("PushOneChatMsg line 21"));
}

TEST_F(ChatReplies, AGuildLineGoesToTheGuildHistoryWithoutTheTicker) {
    seams_.InstallAll();
    receive(NMT_GS_CHAT, NET_GS_CHAT_GUILD, ChatLine(7, "Ana", "to the guild"));
    ASSERT_EQ(g_AllChatMsg[CHAT_GUILD].byCount, 1);
    EXPECT_STREQ(g_AllChatMsg[CHAT_GUILD].sLines[0].szText, "to the guild");
    // Comparing the full list also proves that nothing was pushed to the ticker. The argument is 1
    // for the guild; the world line above gave 0 and a notice gives 2.
    EXPECT_EQ(seams_.calls, std::vector<std::string>({"UpdateTableViewByServer 1"}));
}

TEST_F(ChatReplies, ThePlayersOwnEchoIsStoredOnce) {
    // The request stored the line already.
    SChatWorld own;
    own.qwRoleId = kRoleId;
    std::snprintf(own.szText, sizeof own.szText, "%s", "hello all");
    g_AllChatMsg[CHAT_WORLD].PushBackData(own);
    receive(NMT_GS_CHAT, NET_GS_CHAT_WORLD, ChatLine(kRoleId, "Marsh", "hello all"));
    // Nothing was stored for the guild beforehand, yet the echo is still dropped: the sender's id
    // decides, not a comparison with stored text.
    receive(NMT_GS_CHAT, NET_GS_CHAT_GUILD, ChatLine(kRoleId, "Marsh", "hello guild"));
    EXPECT_EQ(g_AllChatMsg[CHAT_WORLD].byCount, 1);
    EXPECT_EQ(g_AllChatMsg[CHAT_GUILD].byCount, 0);
}

TEST_F(ChatReplies, APrivateMessageCountsOnlyFromAFriend) {
    seams_.InstallAll();
    now_ = 1700000123.5;
    receive(NMT_GS_CHAT, NET_GS_CHAT_RECV, privateMessage(555, "who am I"));
    EXPECT_TRUE(g_chatMap.empty()) << "not a friend";
    EXPECT_TRUE(seams_.calls.empty());

    addFriend(555);
    seams_.calls.clear();
    receive(NMT_GS_CHAT, NET_GS_CHAT_RECV, privateMessage(555, "hi there"));
    // Indexing the map creates a missing entry, so emptiness is checked with empty() before the
    // map is first indexed.
    ASSERT_EQ(g_chatMap[555].size(), 1u);
    // The history keeps the message with an "r" put in front of it, so code that reads it back
    // must allow for that character.
    EXPECT_EQ(g_chatMap[555].front().strText, "rhi there");
    // The clock stood at 1700000123.5; the stored time drops the fraction.
    EXPECT_EQ(g_chatMap[555].front().dwTime, 1700000123u);
    EXPECT_EQ(Data::g_player.GetFriend(555)->GetUnreadChat(), 1);
    EXPECT_EQ(seams_.calls, std::vector<std::string>({"RefreshFriendMessageLayer 555", "UpdateMailFlag 1", "ShowFriendRedLabel"}));
}

TEST_F(ChatReplies, TextsThatFailTheUtf8CheckAreDropped) {
    addFriend(555);
    seams_.InstallAll();
    seams_.calls.clear();
    // 0xFF cannot occur anywhere in UTF-8.
    receive(NMT_GS_CHAT, NET_GS_CHAT_RECV, privateMessage(555, "bad \xFF byte"));
    // An empty message is dropped as well, although it holds no bad byte.
    receive(NMT_GS_CHAT, NET_GS_CHAT_RECV, privateMessage(555, ""));
    // 0xE2 opens a three-byte sequence, but the text ends after two of its bytes.
    receive(NMT_GS_CHAT, NET_GS_CHAT_WORLD, ChatLine(7, "Ana", "cut \xE2\x82"));
    // Here the text is fine and the name is not: 0xC3 needs a following byte. One bad field is
    // enough to drop the whole line.
    receive(NMT_GS_CHAT, NET_GS_CHAT_WORLD, ChatLine(7, "A\xC3", "fine text"));
    // The byte after 0xE2 has to be a continuation byte, and "(" is not one.
    receive(NMT_GS_CHAT, NET_GS_CHAT_GUILD, ChatLine(7, "Ana", "\xE2(x"));
    receive(NMT_GS_CHAT, NET_GS_WORLD_NOTICE, Bytes().u8(1).text("N\xFFme", 24).u16(3).out);
    receive(NMT_GS_CHAT, NET_GS_GM_NOTICE, Bytes().u32(30).text("gm \xFE", 300).out);
    EXPECT_TRUE(g_chatMap.empty());
    EXPECT_EQ(Data::g_player.GetFriend(555)->GetUnreadChat(), 0);
    EXPECT_EQ(g_AllChatMsg[CHAT_WORLD].byCount, 0);
    EXPECT_EQ(g_AllChatMsg[CHAT_GUILD].byCount, 0);
    EXPECT_EQ(g_WholeWorldNoticeMsg.byCount, 0);
    EXPECT_EQ(g_fGmMsgRunTime, 0.f);
    EXPECT_TRUE(seams_.calls.empty());
}

TEST_F(ChatReplies, AWorldNoticeJoinsItsHistoryAndTheSideBar) {
    seams_.InstallAll();
    const std::string full24(24, 'n');  // no terminator in the field
    receive(NMT_GS_CHAT, NET_GS_WORLD_NOTICE, Bytes().u8(2).text("Bram", 24).u16(9).out);
    receive(NMT_GS_CHAT, NET_GS_WORLD_NOTICE, Bytes().u8(3).text(full24, 24).u16(4).out);
    ASSERT_EQ(g_WholeWorldNoticeMsg.byCount, 2);
    EXPECT_EQ(g_WholeWorldNoticeMsg.sNotices[0].byKind, 2);
    EXPECT_STREQ(g_WholeWorldNoticeMsg.sNotices[0].szName, "Bram");
    EXPECT_EQ(g_WholeWorldNoticeMsg.sNotices[0].wValue, 9);
    // The field's 24 bytes are all letters, so the last one gives way to the terminator and 23
    // remain.
    EXPECT_EQ(std::string(g_WholeWorldNoticeMsg.sNotices[1].szName), std::string(23, 'n')) << "ends inside its field";
    EXPECT_TRUE(seams_.Called("UpdateTableViewByServer 2"));
    EXPECT_TRUE(seams_.Called("PushOneNoticeMsg Bram"));
    for (int n = 0; n < 25; ++n) receive(NMT_GS_CHAT, NET_GS_WORLD_NOTICE, Bytes().u8(1).text("X", 24).u16(n).out);
    EXPECT_EQ(g_WholeWorldNoticeMsg.byCount, 20);
    // Two notices plus 25 make 27, of which the newest 20 stay. The values sent in the loop run
    // from 0 to 24, so the last slot holds 24.
    EXPECT_EQ(g_WholeWorldNoticeMsg.sNotices[19].wValue, 24);
}

TEST_F(ChatReplies, AGmNoticeNeedsTheSideBar) {
    const std::vector<uint8_t> notice = Bytes().u32(45).text("server restarts soon", 300).out;
    receive(NMT_GS_CHAT, NET_GS_GM_NOTICE, notice);
    // The run time is left alone too, so no message time runs without a side bar to show the text.
    EXPECT_EQ(g_fGmMsgRunTime, 0.f) << "dropped without the side bar";
    seams_.InstallSideBar();
    receive(NMT_GS_CHAT, NET_GS_GM_NOTICE, notice);
    EXPECT_EQ(seams_.calls, std::vector<std::string>({"ShowGmMsg server restarts soon"}));
    EXPECT_EQ(g_fGmMsgRunTime, 45.f);
}

TEST_F(ChatReplies, TheBanStoresItsEndTimeAndSecondValue) {
    now_ = 1700000000.0;
    receive(NMT_GS_CHAT, NET_GS_CHAT_FORBID, Bytes().u32(600).u32(3600).out);
    const std::vector<uint8_t> record = RoleBytesOf(role());
    // The end time is the current time plus the first value: 1700000000 + 600. Reading the raw
    // record also pins the layout, with the second value directly behind the first, four bytes on.
    EXPECT_EQ(Word(record, 745), 1700000600u);
    EXPECT_EQ(Word(record, 749), 3600u);
}

TEST_F(ChatReplies, ShortPayloadsChangeNothing) {
    addFriend(555);
    seams_.InstallAll();
    seams_.calls.clear();
    // A value other than zero, so that a reset would be noticed as well as an overwrite.
    role().dwChatBanEnd = 77;
    const std::vector<uint8_t> line = ChatLine(7, "Ana", "hello");
    // Several rows miss their full size by a single byte, such as a text of 119 instead of 120 or
    // a notice of 26 bytes instead of 27; others are empty or cut far earlier. A size check that
    // is off by one would let the near misses through.
    const struct {
        uint8_t id;
        std::vector<uint8_t> payload;
    } cases[] = {
        {NET_GS_CHAT_RECV, Bytes().u64(555).text("hi", 119).out},
        {NET_GS_CHAT_RECV, {}},
        {NET_GS_CHAT_WORLD, std::vector<uint8_t>(line.begin(), line.end() - 1)},
        {NET_GS_CHAT_GUILD, std::vector<uint8_t>(line.begin(), line.begin() + 40)},
        {NET_GS_WORLD_NOTICE, Bytes().u8(1).text("Bram", 24).u8(0).out},
        {NET_GS_GM_NOTICE, Bytes().u32(45).text("gm", 299).out},
        {NET_GS_CHAT_FORBID, Bytes().u32(600).u16(1).out},
    };
    for (const auto& c : cases) receive(NMT_GS_CHAT, c.id, c.payload);
    EXPECT_TRUE(g_chatMap.empty());
    EXPECT_EQ(g_AllChatMsg[CHAT_WORLD].byCount + g_AllChatMsg[CHAT_GUILD].byCount, 0);
    EXPECT_EQ(g_WholeWorldNoticeMsg.byCount, 0);
    EXPECT_EQ(g_fGmMsgRunTime, 0.f);
    EXPECT_EQ(role().dwChatBanEnd, 77u);
    EXPECT_TRUE(seams_.calls.empty());
}

TEST_F(ChatReplies, TheLoginsReleaseEmptiesTheNoticesAndThePrivateHistory) {
    addFriend(555);
    receive(NMT_GS_CHAT, NET_GS_CHAT_RECV, privateMessage(555, "hi"));
    receive(NMT_GS_CHAT, NET_GS_WORLD_NOTICE, Bytes().u8(2).text("Bram", 24).u16(9).out);
    // Both stores were filled just before, so finding them empty afterwards is the work of this
    // call.
    Game::CleanOtherGlobalInfo();
    EXPECT_TRUE(g_chatMap.empty());
    EXPECT_EQ(g_WholeWorldNoticeMsg.byCount, 0);
}

}  // namespace
}  // namespace socialtest
