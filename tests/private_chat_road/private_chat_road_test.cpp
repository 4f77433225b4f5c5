// The private chat road through the real host and the test server (scripts/roads/private-chat.txt
// on the private-chat scenario): the friend list's chat button opens the window; a typed line
// goes out as (10,1) of 128 bytes; the server's (10,1) from Aldric shows in the open window; the
// confirmed exit leaves "<writable folder>/90001.bin" with both messages, and a second run on the
// same folder shows both when the window first opens.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;

uint32_t le32(const Bytes& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint64_t le64(const Bytes& b, size_t at) { return le32(b, at) | (static_cast<uint64_t>(le32(b, at + 4)) << 32); }

// The file's messages as (direction and text), times checked to be set.
struct SSavedFriend {
    uint64_t id = 0;
    std::vector<std::string> texts;
};
std::vector<SSavedFriend> readHistory(const Bytes& b) {
    std::vector<SSavedFriend> out;
    if (b.size() < 4) return out;
    size_t at = 4;
    for (uint32_t f = 0; f < le32(b, 0) && at + 12 <= b.size(); ++f) {
        SSavedFriend saved;
        saved.id = le64(b, at);
        const uint32_t n = le32(b, at + 8);
        at += 12;
        for (uint32_t m = 0; m < n && at + 8 <= b.size(); ++m) {
            EXPECT_GT(le32(b, at), 1700000000u) << "the time of a message";
            const uint32_t length = le32(b, at + 4);
            at += 8;
            if (at + length > b.size()) break;
            saved.texts.emplace_back(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + length));
            at += length;
        }
        out.push_back(saved);
    }
    EXPECT_EQ(at, b.size()) << "nothing after the last message";
    return out;
}

class PrivateChatRoad : public dmtest::HostRoadTest {};

TEST_F(PrivateChatRoad, ALineGoesOutTheAnswerShowsAndBothSurviveTheExit) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("private-chat", "private-chat", "--exit-confirm");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[13] CFriendRankLayer", "{CFriendMessageLayer}: create now!",
                      "CFriendMessageLayer:Len=15", "player dump begin", "finish the uninitialized steps!"}));
    EXPECT_EQ(run.console.find("CFriendMessageLayer:Len=15,"), std::string::npos) << "the length only";

    ASSERT_EQ(run.count(10, 1), 1);
    Bytes expected;
    for (int i = 0; i < 8; ++i) expected.push_back(static_cast<uint8_t>(70001ull >> (8 * i)));
    const std::string text = "Well_met_Aldric";
    expected.insert(expected.end(), text.begin(), text.end());
    expected.resize(128, 0);
    EXPECT_EQ(run.find(10, 1)->payload, expected);

    // The answer shows in the open window, under the player's own line.
    const size_t dumped = run.console.find("player dump begin");
    const std::string screen = run.console.substr(0, dumped);
    EXPECT_NE(screen.find("Hello_from_Aldric"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Well_met_Aldric"), std::string::npos) << screen;
    const std::vector<dmtest::PlayerDump> dumps = dmtest::playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dmtest::lineOf(dumps[0], "player chat friend "), "player chat friend 70001 messages 2");
    EXPECT_EQ(dmtest::lineOf(dumps[0], "player friend "), "player friend id 70001 kind 0 unread 0 give 1 gift 0");

    std::ifstream in(dir_.file("writable/90001.bin"), std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<SSavedFriend> saved = readHistory(file);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].id, 70001u);
    EXPECT_EQ(saved[0].texts, (std::vector<std::string>{"sWell_met_Aldric", "rHello_from_Aldric"}));

    // A second run on the same folder: the window shows both at its first opening.
    const std::string again = dir_.file("again.txt");
    std::ofstream(again) << "until open the interface[1] CLoginLayer 20\npress name=EnterGame\n"
                            "until open the interface[7] SelectServerLayer 10\npress name=Close\npress name=Button_2344\n"
                            "until open the interface[16] CHomePageLayer 10\nwait 0.2s\npress name=Next\npress name=Next\n"
                            "wait 0.2s\npress name=Btn_Friends\nuntil open the interface[13] CFriendRankLayer 10\n"
                            "wait 0.5s\npress name=FriendChatBtn\nuntil {CFriendMessageLayer}: create now! 5\n"
                            "wait 0.5s\ndump screen\ndump player\n";
    const RoadRun second = playScript(again, scenarioText("private-chat"), "console-again.txt");
    expectNoFaultLines(second);
    EXPECT_EQ(second.count(10, 1), 0);
    const size_t opened = second.console.find("{CFriendMessageLayer}: create now!");
    ASSERT_NE(opened, std::string::npos) << second.console;
    const std::string shown = second.console.substr(opened);
    EXPECT_NE(shown.find("Well_met_Aldric"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Hello_from_Aldric"), std::string::npos) << shown;
    const std::vector<dmtest::PlayerDump> secondDumps = dmtest::playerDumps(second.console);
    ASSERT_EQ(secondDumps.size(), 1u);
    EXPECT_EQ(dmtest::lineOf(secondDumps[0], "player chat friend "), "player chat friend 70001 messages 2");
}

}  // namespace
