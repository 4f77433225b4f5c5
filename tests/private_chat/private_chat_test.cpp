// The private chat window on the sample assets over the friend screens: friends arrive through
// the real friend handlers, messages through the real chat handler, the history file lives in a
// temporary writable folder, every request is recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Config/GameString.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "Paths/PlatformPaths.h"
#include "Platform/PlatformBridge.h"
#include "UI/Chat/Private/FriendMessageItemLayer.h"
#include "UI/Chat/Private/FriendMessageLayer.h"
#include "UI/Chat/Private/PrivateChatHistory.h"
#include "UI/Chat/Private/PrivateChatLayouts.h"
#include "UI/Chat/Private/PrivateChatScreens.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendMailLayer.h"
#include "UI/Friend/FriendRankItemLayer.h"
#include "UI/Friend/FriendRankLayer.h"
#include "friend_screens/friend_fixture.h"
#include "java/java_side.h"
#include "test_support/layout_lookups.h"
#include "test_support/temp_dir.h"

namespace privatechattest {
namespace {

using namespace Dunmarrow;
using friendtest::Bytes;
using friendtest::put64;
using namespace FriendMessageLayout;

// Exercises the private chat window from outside: a test opens it as a popup, types and taps as a
// player would or hands a (10,1) packet to the receive handler, then compares the rows, the sent
// packets, the unread counts and the message store. The store is GameNet::g_chatMap, keyed by
// friend id, and its texts start with a direction byte, 's' for sent and 'r' for received. The
// window instance, the write path and that store outlive a single test, so SetUp and TearDown have
// to set and reset them around each one. Popups, closings and typed text are checked after a
// frame() has run.
class PrivateChat : public friendtest::FriendTest {
protected:
    void SetUp() override {
        FriendTest::SetUp();
        // The slash ends the folder part, so a role's file lands directly in dir_, where the tests
        // look for 90001.bin.
        std::snprintf(Platform::g_RootWritePath, sizeof Platform::g_RootWritePath, "%s/", dir_.path().c_str());
        RecordChatMsg();
        RegisterPrivateChatScreens();
        // The last value of the second entry is the friend's level, which the row test expects
        // back as "Lv.28".
        list(0, {{70001, "Aldric"}, {70002, "Brenna", 0, 0, 1, 28}});
    }
    void TearDown() override {
        // The window goes first and a frame runs while the fixture is still whole. The write path
        // is emptied after RecordChatMsg, so that call still has the temporary folder to work
        // with; dir_ itself lasts until the fixture is destroyed.
        if (CFriendMessageLayer* window = CFriendMessageLayer::Instance()) window->removeFromParentAndCleanup(true);
        frame(0.01f);
        RecordChatMsg();
        g_pFriendMessageLayer = nullptr;
        Platform::g_RootWritePath[0] = '\0';
        FriendTest::TearDown();
    }

    // Returns null when no window came up, which is how the test for an unknown friend sees the
    // refusal. The frame has to run before the instance is asked for.
    CFriendMessageLayer* open(uint64_t id, int opener = 1) {
        OpenPopup(kFriendMessagePopup, SFriendMessageOpen{opener, id});
        frame(0.01f);
        return CFriendMessageLayer::Instance();
    }
    static void typeText(CFriendMessageLayer* window, const std::string& text) { window->SetInputText(text); }
    static void press(CFriendMessageLayer* window, const char* path) {
        dmtest::tapCentre(LoginLayouts::FindWidget(window->getLayoutRoot(), path));
    }
    // (10,1) from a player: the id and the 120-byte text field.
    static void receiveMessage(uint64_t from, const std::string& text) {
        // The payload is 8 + 120 = 128 bytes. A shorter text is padded with zeros, so "news" gives
        // 4 bytes and 116 zeros, and anything past 120 bytes is cut.
        Bytes b;
        put64(b, from);
        for (size_t i = 0; i < 120; ++i) b.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
        dmtest::ReceivedPacket packet(GameNet::NMT_GS_CHAT, GameNet::NET_GS_CHAT_RECV, b);
        GameNet::Recv_NET_GS_CHAT_RECV(packet.get());
    }
    // Writes a history file with one friend and one message, replacing any earlier one. The text
    // must carry its direction byte: "rfrom the file" is 14 bytes, which makes a file of 4 + 8 +
    // 12 + 14 = 38. Call it before anything makes the game read the history, because that happens
    // once per login.
    void writeHistory(uint64_t friendId, uint32_t time, const std::string& text) const {
        Bytes b;
        for (uint32_t v : {1u}) for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        put64(b, friendId);
        // After the friend's id come the number of messages, the time and the text length, low
        // byte first.
        for (uint32_t v : {1u, time, static_cast<uint32_t>(text.size())})
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        b.insert(b.end(), text.begin(), text.end());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the game then reads a complete file.
        std::ofstream(dir_.file("90001.bin"), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    static unsigned rows(CFriendMessageLayer* window) { return window->numberOfCellsInTableView(window->table()); }
    // The tag picks the direction of the message. A hidden row counts as missing, so a test can
    // prove which side a message is on by getting a row for one tag and null for the other.
    static CFriendMessageItemLayer* rowAt(CFriendMessageLayer* window, unsigned idx, int tag) {
        eng::TableViewCell* cell = window->table()->cellAtIndex(idx);
        auto* row = cell ? dynamic_cast<CFriendMessageItemLayer*>(cell->getChildByTag(tag)) : nullptr;
        return row && row->isVisible() ? row : nullptr;
    }

    dmtest::TempDir dir_;
};

TEST_F(PrivateChat, TheLayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(PrivateChatLayouts::AllLayoutLookups()));
}

// The text field is 120 bytes and a sent text must leave room for a closing zero, so 119 bytes
// pass and 120 do not. In the malformed case, 0xC3 opens a two-byte character but "(" cannot
// continue it.
TEST_F(PrivateChat, SendTakesOneTo119BytesOfValidText) {
    struct Case {
        const char* what;
        std::string text;
        bool sent;
    } cases[] = {
        {"119 bytes", std::string(119, 'a'), true},
        {"one character", "hi", true},
        {"120 bytes", std::string(120, 'a'), false},
        {"empty", "", false},
        {"not UTF-8", "ab\xC3(", false},
    };
    for (const Case& c : cases) {
        CFriendMessageLayer* window = open(70001);
        ASSERT_NE(window, nullptr) << c.what;
        // Cleared after the window has opened, so requests made by the opening are not counted as
        // the send.
        sent_.clear();
        // Messages sent by earlier cases stay in the store, so the check is on growth and not on a
        // fixed size.
        const size_t before = GameNet::g_chatMap[70001].size();
        const std::string tipBefore = lastTip();
        now_ = 5000;
        typeText(window, c.text);
        press(window, kSendBtn);
        const auto sent = sentOf(GameNet::NMT_GS_CHAT, GameNet::NET_GS_CHAT_RECV);
        // A refused text stays in the input, so the player can correct it.
        if (!c.sent) {
            EXPECT_TRUE(sent.empty()) << c.what;
            EXPECT_EQ(GameNet::g_chatMap[70001].size(), before) << c.what;
            EXPECT_EQ(window->InputText(), c.text) << c.what;
            EXPECT_EQ(lastTip(), tipBefore) << c.what << ": no tip";
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.what;
        // The wire form is the 8-byte id, the bare text and zeros up to 128. The direction byte is
        // added in the store and is not sent: "hi" goes out as typed and is stored as "shi".
        Bytes expected;
        put64(expected, 70001);
        expected.insert(expected.end(), c.text.begin(), c.text.end());
        expected.resize(128, 0);
        EXPECT_EQ(sent[0].payload, expected) << c.what;
        ASSERT_EQ(GameNet::g_chatMap[70001].size(), before + 1) << c.what;
        EXPECT_EQ(GameNet::g_chatMap[70001].back().strText, "s" + c.text) << c.what;
        EXPECT_EQ(GameNet::g_chatMap[70001].back().dwTime, 5000u) << c.what;
        EXPECT_EQ(window->InputText(), "") << c.what;
        // The new message must be the last row and on the player's own side.
        EXPECT_NE(rowAt(window, rows(window) - 1, CFriendMessageItemLayer::kOwnTag), nullptr) << c.what;
    }
}

TEST_F(PrivateChat, WithTheConnectionDownNothingIsSentOrStored) {
    CFriendMessageLayer* window = open(70001);
    ASSERT_NE(window, nullptr);
    // Cut after the opening, so the send is the step that meets the dead connection.
    connected_ = false;
    typeText(window, "hello");
    press(window, kSendBtn);
    EXPECT_TRUE(sentOf(GameNet::NMT_GS_CHAT, GameNet::NET_GS_CHAT_RECV).empty());
    EXPECT_TRUE(GameNet::g_chatMap[70001].empty());
    EXPECT_EQ(window->InputText(), "hello");
}

// The cases sit on both sides of each limit, and the value is rounded down: 3599 / 60 gives 59
// minutes and 86399 / 3600 gives 23 hours. A negative age, from a message stamped later than the
// current time, is shown like one under a minute.
TEST_F(PrivateChat, TheAgeOfAMessageInDaysHoursOrMinutes) {
    struct Case {
        int64_t age;
        unsigned string;
        int value;
    } cases[] = {{0, 57, 0}, {59, 57, 0}, {60, 56, 1}, {3599, 56, 59}, {3600, 55, 1},
                 {86399, 55, 23}, {86400, 54, 1}, {-30, 57, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MessageAgeText(c.age), Game::FormatGameString(c.string, {c.value})) << c.age;
    // Without this, identical sample strings would let the checks pass with the wrong string
    // chosen.
    EXPECT_NE(Game::FormatGameString(57, {0}), Game::FormatGameString(56, {0})) << "the sample strings differ";
}

TEST_F(PrivateChat, RowsShowTheSenderOfEachDirectionAndTheTextWithoutItsDirectionByte) {
    now_ = 10000;
    // Stored newest first on purpose, to show that opening sorts them. The older one is 10000 -
    // 6400 = 3600 seconds old, which is the one hour expected in its row.
    GameNet::g_chatMap[70002] = {{"rlater", 9000}, {"searlier", 6400}};
    CFriendMessageLayer* window = open(70002);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(rows(window), 2u);
    // Sorted by time on entry: the older message first.
    CFriendMessageItemLayer* own = rowAt(window, 0, CFriendMessageItemLayer::kOwnTag);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(rowAt(window, 0, CFriendMessageItemLayer::kFriendTag), nullptr);
    EXPECT_EQ(labelText(own->getLayoutRoot(), FriendMessageRowLayout::kName), "Marsh");
    EXPECT_EQ(labelText(own->getLayoutRoot(), FriendMessageRowLayout::kLevel), "Lv.30");
    EXPECT_EQ(labelText(own->getLayoutRoot(), FriendMessageRowLayout::kMessage), "earlier");
    EXPECT_EQ(labelText(own->getLayoutRoot(), FriendMessageRowLayout::kAge), Game::FormatGameString(55, {1}));
    CFriendMessageItemLayer* theirs = rowAt(window, 1, CFriendMessageItemLayer::kFriendTag);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(labelText(theirs->getLayoutRoot(), FriendMessageRowLayout::kName), "Brenna");
    EXPECT_EQ(labelText(theirs->getLayoutRoot(), FriendMessageRowLayout::kLevel), "Lv.28");
    EXPECT_EQ(labelText(theirs->getLayoutRoot(), FriendMessageRowLayout::kMessage), "later");
    auto* portrait = LoginLayouts::Find<eng::ui::ImageView>(theirs->getLayoutRoot(), FriendMessageRowLayout::kPortrait);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getTextureFile(), "json/texture/monster/a/m_a_0006.png");
}

// Closing the window keeps the messages in memory. If an opening read the file again, the count
// would grow to 2 and then 3.
TEST_F(PrivateChat, TheHistoryIsReadOncePerLoginOverSeveralOpenings) {
    writeHistory(70001, 900, "rfrom the file");
    for (int i = 0; i < 3; ++i) {
        CFriendMessageLayer* window = open(70001);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(rows(window), 1u) << "opening " << i;
        window->OnClose();
        frame(0.01f);
        EXPECT_EQ(CFriendMessageLayer::Instance(), nullptr);
    }
}

TEST_F(PrivateChat, AMessageReadsTheHistoryFirstAndReachesTheOpenWindowOfItsSender) {
    writeHistory(70001, 900, "sfrom the file");
    now_ = 2000;
    receiveMessage(70001, "before any window");
    // The arriving message triggers the read of the file, and the stored message must come before
    // the new one although no window has asked for it.
    ASSERT_EQ(GameNet::g_chatMap[70001].size(), 2u);
    EXPECT_EQ(GameNet::g_chatMap[70001].front().strText, "sfrom the file");
    EXPECT_EQ(Data::g_player.GetFriend(70001)->GetUnreadChat(), 1);

    CFriendMessageLayer* window = open(70001);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Data::g_player.GetFriend(70001)->GetUnreadChat(), 0) << "shown: read";
    receiveMessage(70001, "while open");
    // One row from the file, one from before the opening and one just received. A message for the
    // friend on screen adds a row and leaves the unread count at 0.
    EXPECT_EQ(rows(window), 3u);
    EXPECT_EQ(Data::g_player.GetFriend(70001)->GetUnreadChat(), 0);
    // A message from someone else must not leak into this window; it raises that friend's own
    // unread count.
    receiveMessage(70002, "to another friend");
    EXPECT_EQ(rows(window), 3u);
    EXPECT_EQ(Data::g_player.GetFriend(70002)->GetUnreadChat(), 1);
}

TEST_F(PrivateChat, TheWindowOfAFriendTheServerDeletedCloses) {
    ASSERT_NE(open(70001), nullptr);
    // Gives the friend a stored message, so the deletion is tried with a conversation present.
    GameNet::g_chatMap[70001].push_back({"shello", 100});
    Bytes id;
    put64(id, 70001);
    receive(GameNet::NET_GS_FRIEND_DELETE, id);
    frame(0.01f);
    frame(0.01f);
    EXPECT_EQ(CFriendMessageLayer::Instance(), nullptr);
    EXPECT_TRUE(sentOf(GameNet::NMT_GS_CHAT, GameNet::NET_GS_CHAT_RECV).empty());
}

TEST_F(PrivateChat, AFriendNotInTheListOpensNothing) {
    EXPECT_EQ(open(123456), nullptr);
    EXPECT_TRUE(consoleHas("no friend 123456"));
}

TEST_F(PrivateChat, TheTypedTextReachesTheLabelOnTheNextFrameAndOnlyItsLengthIsLogged) {
    CFriendMessageLayer* window = open(70001);
    ASSERT_NE(window, nullptr);
    // Stands in for the Java side, which hands over the typed text when the callback asks for it.
    javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;",
                                           [](const javaside::Args&) { return javaside::Value::string("meet at dawn"); });
    press(window, kInputBtn);
    ASSERT_TRUE(Platform::hasInputInfoCallback());
    // Running the callback by hand plays the part of the platform's answer. The text must still be
    // absent right after it, because it is applied on the next frame.
    Platform::takeInputInfoCallback()();
    EXPECT_EQ(window->InputText(), "");
    frame(0.01f);
    EXPECT_EQ(window->InputText(), "meet at dawn");
    EXPECT_TRUE(consoleHas("CFriendMessageLayer:Len=12"));
    // A line may hold the window's name or the typed text but not both, so private text stays out
    // of the window's log lines.
    for (const std::string& l : console_)
        EXPECT_TRUE(l.find("CFriendMessageLayer") == std::string::npos || l.find("meet at dawn") == std::string::npos) << l;

    // This time the request is left unanswered, and closing the window has to drop the waiting
    // callback.
    press(window, kInputBtn);
    window->OnClose();
    frame(0.01f);
    EXPECT_FALSE(Platform::hasInputInfoCallback()) << "no answer reaches a closed window";
}

TEST_F(PrivateChat, TheFriendListsChatButtonOpensItAndClosingLeavesNothingBehind) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    Game::CRootScene::OpenInterface(Game::UILT_FriendRank);
    frame(0.01f);
    CFriendRankLayer* list = CFriendRankLayer::Instance();
    ASSERT_NE(list, nullptr);
    // Counted with the friend list already open, so an equal number after closing means the chat
    // window took its own touch handlers away.
    const size_t handlersBefore = touches->handlerCount();
    auto* row = FriendTest::rowAt<CFriendRankItemLayer>(list->table(), 0);
    ASSERT_NE(row, nullptr);
    // Read from the row itself, so the test does not depend on how the list is ordered.
    const uint64_t shown = row->shownFriend()->GetUniqueID();
    touchWidget(LoginLayouts::FindWidget(row->layoutRoot(), FriendRankRowLayout::kChatBtn));
    frame(0.01f);
    CFriendMessageLayer* window = CFriendMessageLayer::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->friendId(), shown);
    EXPECT_EQ(window->opener(), CFriendMessageLayer::kFromFriendList);
    EXPECT_TRUE(touches->hasHandler(window));
    press(window, kCloseBtn);
    frame(0.01f);
    EXPECT_EQ(CFriendMessageLayer::Instance(), nullptr);
    EXPECT_EQ(touches->handlerCount(), handlersBefore);
}

TEST_F(PrivateChat, ClosingFromTheMailBoxRedrawsItsUnreadTab) {
    receiveMessage(70001, "news");
    OpenFriendMailLayer();
    frame(0.01f);
    CFriendMailLayer* mail = CFriendMailLayer::Instance();
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(mail->list(CFriendMailLayer::kUnreadTab).size(), 1u);
    // Opening marks the message as read, but the mail box below still holds its old list. The
    // opener value tells the window to have that list rebuilt when it closes.
    CFriendMessageLayer* window = open(70001, CFriendMessageLayer::kFromMailBox);
    ASSERT_NE(window, nullptr);
    window->OnClose();
    frame(0.01f);
    EXPECT_TRUE(mail->list(CFriendMailLayer::kUnreadTab).empty());
}

TEST_F(PrivateChat, TheReleaseOfTheLoginsDataSavesTheStoreToTheRolesFile) {
    receiveMessage(70001, "keep me");
    Data::g_player.ReloadAllData();
    EXPECT_TRUE(GameNet::g_chatMap.empty());
    std::ifstream in(dir_.file("90001.bin"), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = "rkeep me";
    // 4 bytes for the number of friends, 12 for the id and message count, 8 for the time and
    // length, then 8 of text: 32 in total.
    ASSERT_EQ(file.size(), 4u + 12u + 8u + text.size());
    EXPECT_EQ(std::string(file.end() - static_cast<long>(text.size()), file.end()), text);
}

}  // namespace
}  // namespace privatechattest
