// The friends road through the real host and the test server (scripts/roads/friends.txt on the
// friends scenario): the side bar's friends button opens the friend list; give sends (9,7) with
// Aldric's id and his button goes; the mail box's "All" accepts both requests with (9,6) 02 and
// the reply makes them friends; the search button sends (9,3), whose two-part answer fills the
// pop-up, and "add" sends (9,1); a row's chat button asks for the private chat window.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;
using Dump = dmtest::PlayerDump;
using dmtest::playerDumps;

Bytes u64(uint64_t v) {
    Bytes b;
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
}

std::vector<std::string> linesWith(const Dump& dump, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : dump)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

class FriendsRoad : public dmtest::HostRoadTest {};

TEST_F(FriendsRoad, TheFriendScreensSendWhatTheirButtonsAskAndShowTheAnswers) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("friends", "friends");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[13] CFriendRankLayer", "player dump begin", "player dump begin",
                      "{CFriendMailLayer}: create now!", "{CNetDelayLayer}: destroy now!", "player dump begin",
                      "{CFriendMailLayer}: destroy now!", "{CFriendSearchLayer}: create now!",
                      "{CNetDelayLayer}: destroy now!", "player dump begin", "player dump begin",
                      "{CFriendSearchLayer}: destroy now!", "Popup{CFriendMessageLayer} is not available",
                      "player dump begin"}));

    ASSERT_EQ(run.count(9, 7), 1);
    EXPECT_EQ(run.find(9, 7)->payload, u64(70001));
    ASSERT_EQ(run.count(9, 6), 1);
    Bytes all{2};
    for (uint64_t id : {70003u, 70004u}) {
        const Bytes b = u64(id);
        all.insert(all.end(), b.begin(), b.end());
    }
    EXPECT_EQ(run.find(9, 6)->payload, all);
    ASSERT_EQ(run.count(9, 3), 1);
    EXPECT_TRUE(run.find(9, 3)->payload.empty());
    ASSERT_EQ(run.count(9, 1), 1);
    const Bytes added = run.find(9, 1)->payload;
    EXPECT_TRUE(added == u64(80001) || added == u64(80002));

    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 6u) << run.console;
    const Dump &opened = dumps[0], &given = dumps[1], &accepted = dumps[2], &found = dumps[3], &asked = dumps[4];
    EXPECT_EQ(linesWith(opened, "player friend "),
              (std::vector<std::string>{"player friend id 70001 kind 0 unread 0 give 1 gift 0",
                                        "player friend id 70002 kind 0 unread 0 give 0 gift 1",
                                        "player friend id 70003 kind 1 unread 0 give 0 gift 0",
                                        "player friend id 70004 kind 1 unread 0 give 0 gift 0"}));
    EXPECT_EQ(dmtest::lineOf(opened, "player interface "), "player interface 13");
    EXPECT_EQ(linesWith(given, "player friend ")[0], "player friend id 70001 kind 0 unread 0 give 0 gift 0");
    EXPECT_EQ(linesWith(accepted, "player friend ")[2], "player friend id 70003 kind 0 unread 0 give 1 gift 0");
    EXPECT_EQ(linesWith(accepted, "player friend ")[3], "player friend id 70004 kind 0 unread 0 give 1 gift 0");
    EXPECT_EQ(linesWith(found, "player search "),
              (std::vector<std::string>{"player search id 80001 sent 0", "player search id 80002 sent 0"}));
    const std::vector<std::string> marked = linesWith(asked, "player search ");
    EXPECT_EQ(std::count_if(marked.begin(), marked.end(), [](const std::string& l) { return l.find("sent 1") != std::string::npos; }), 1);
    EXPECT_TRUE(linesWith(dumps[5], "player search ").empty()) << "closing the search empties the results";

    // The list shows both friends and Aldric's give button; the search pop-up both candidates.
    const size_t listShown = run.console.find("open the interface[13] CFriendRankLayer");
    const size_t firstDump = run.console.find("player dump begin", listShown);
    const std::string listScreen = run.console.substr(listShown, firstDump - listShown);
    EXPECT_NE(listScreen.find("| name FriendGiveBtn |"), std::string::npos) << listScreen;
    EXPECT_NE(listScreen.find("Aldric"), std::string::npos);
    EXPECT_NE(listScreen.find("Brenna"), std::string::npos);
    EXPECT_NE(listScreen.find("2/20"), std::string::npos);
    // After the give the button is gone; after the accept-all the list holds all four friends.
    const size_t firstDumpEnd = run.console.find("player dump end", firstDump);
    const std::string givenScreen =
        run.console.substr(firstDumpEnd, run.console.find("player dump begin", firstDumpEnd) - firstDumpEnd);
    EXPECT_NE(givenScreen.find("| name FriendChatBtn |"), std::string::npos) << givenScreen;
    EXPECT_EQ(givenScreen.find("| name FriendGiveBtn |"), std::string::npos) << givenScreen;
    const size_t mailGone = run.console.find("{CFriendMailLayer}: destroy now!");
    const std::string afterMail = run.console.substr(mailGone, run.console.find("{CFriendSearchLayer}: create now!") - mailGone);
    EXPECT_NE(afterMail.find("4/20"), std::string::npos) << afterMail;
    EXPECT_NE(afterMail.find("Corwin"), std::string::npos);
    EXPECT_NE(afterMail.find("Daria"), std::string::npos);
    const size_t searchShown = run.console.find("{CFriendSearchLayer}: create now!");
    const std::string searchScreen = run.console.substr(searchShown, run.console.find("player dump begin", searchShown) - searchShown);
    EXPECT_NE(searchScreen.find("Eadric"), std::string::npos) << searchScreen;
    EXPECT_NE(searchScreen.find("Fenna"), std::string::npos);
}

}  // namespace
