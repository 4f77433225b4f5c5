// The quiz road through the real host and the test server (scripts/roads/quiz.txt on the quiz
// scenario): a daily task's Go opens the quiz entry page, whose Begin sends the enter request;
// its reply opens the matching box, the robot match closes it and opens the duel; after the
// tenth number the client sends the robot result, the server's result opens the board, whose
// exit returns to the entry page and adds one quiz try. With one seed the duel repeats exactly.
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;

// The console's duel lines, in order: each answer start and the robot's draws show in them.
std::vector<std::string> duelLines(const std::string& console) {
    std::vector<std::string> out;
    for (size_t at = console.find("quiz question "); at != std::string::npos; at = console.find("quiz question ", at + 1))
        out.push_back(console.substr(at, console.find('\n', at) - at));
    return out;
}

class QuizRoad : public dmtest::HostRoadTest {};

TEST_F(QuizRoad, ARobotDuelFromTheEnterRequestToTheResultBoardsExit) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("quiz", "quiz", "--seed 11");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"open the interface[16] CHomePageLayer", "player dump begin", "{CEveryDayTaskLayer}: create now!",
                      "open the interface[28] CEventPKToEndLayer", "name LabelNum | text 8",
                      "{CPkToTheEndWaitLayer}: create now!", "{CPkToTheEndWaitLayer}: destroy now!",
                      "open the interface[18] CPkToTheEndLayer", "quiz question 1: the player answers",
                      "quiz question 1: the opponent answers", "quiz question 10: the opponent answers",
                      "{CPkEndLayer}: create now!", "open the interface[28] CEventPKToEndLayer",
                      "{CPkEndLayer}: destroy now!",
                      "player dump begin"}));

    // One enter request; the robot result once, two bytes: a result 1..3 and the right count.
    EXPECT_EQ(run.count(6, 14), 1);
    ASSERT_EQ(run.count(6, 17), 1) << run.console;
    const Bytes result = run.find(6, 17)->payload;
    ASSERT_EQ(result.size(), 2u);
    EXPECT_GE(result[0], 1);
    EXPECT_LE(result[0], 3);
    EXPECT_LE(result[1], 10);

    // The board shows the server's 7 + 5; the exit adds one try to the 2 used; the score 40 + 12.
    const std::vector<dmtest::PlayerDump> dumps = dmtest::playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 2u) << run.console;
    EXPECT_EQ(dmtest::lineOf(dumps[0], "player quiz "), "player quiz tries 2 score 40");
    EXPECT_EQ(dmtest::lineOf(dumps[1], "player quiz "), "player quiz tries 3 score 52");
    EXPECT_NE(run.console.find("name Label1 | text 7"), std::string::npos);
    EXPECT_NE(run.console.find("name label2 | text 5"), std::string::npos);

    // The same seed plays the same duel and sends the same result.
    const RoadRun again = play("quiz", "quiz", "--seed 11");
    ASSERT_EQ(again.count(6, 17), 1) << again.console;
    EXPECT_EQ(again.find(6, 17)->payload, result);
    EXPECT_EQ(duelLines(again.console), duelLines(run.console));
}

}  // namespace
