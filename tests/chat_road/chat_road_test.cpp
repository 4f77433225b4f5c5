// The chat road through the real host and the test server (scripts/roads/chat.txt on the chat
// scenario): the side bar's chat button slides the chat screen in; a typed world line goes out
// as (10,2) with its 120-byte field; the server's line from another player shows in the world
// channel; the same line again at once gives the interval's tip and sends nothing; closing
// removes the screen.
#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class ChatRoad : public dmtest::HostRoadTest {};

TEST_F(ChatRoad, AWorldLineGoesOutTheServersLineShowsAndARepeatWaits) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("chat", "chat");
    expectNoFaultLines(run);
    ASSERT_EQ(run.count(10, 2), 1) << "the repeated line is held back";
    const dmtest::RoadRequest* line = run.find(10, 2);
    ASSERT_NE(line, nullptr);
    std::vector<uint8_t> field(120, 0);
    const std::string typed = "Hello_world";
    std::copy(typed.begin(), typed.end(), field.begin());
    EXPECT_EQ(line->payload, field);
    // A dump lists the topmost widget first: the newest line (Wren's) above the player's own.
    expectInOrder(run.console, {"{ChatMsgLayer}: create now", "text Good_morning_Marsh", "text Wren",
                                "text Hello_world", "text Marsh", "system tip{发言太快了",
                                "mute-length 0 last-world", "repeat-units 1", "{ChatMsgLayer}: destroy now"});
}

}  // namespace
