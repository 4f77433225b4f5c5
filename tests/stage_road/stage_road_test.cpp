// The stage road through the real host and the test server (scripts/roads/stage.txt on the
// stage scenario): the remembered login, the home screen's stage button, the chapter map, node
// 101, mission 10101, Begin; the battle plays and its result goes out as the battle's trace has
// it; the win screen's back button returns to the map with the progress moved on; two sweeps;
// the home screen's top bar shows the stamina they all took.
#include <sstream>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class StageRoad : public dmtest::HostRoadTest {
protected:
    // The payload of the trace's last queued request (type, id): "FRAME Q TYPE ID HEX".
    std::vector<uint8_t> tracedRequest(int type, int id) const {
        std::istringstream trace(dmtest::readWholeFile(dir_.file("battle-trace.txt")));
        std::vector<uint8_t> bytes;
        std::string line;
        while (std::getline(trace, line)) {
            std::istringstream words(line);
            std::string frame, kind, hex;
            int t = 0, i = 0;
            if (!(words >> frame >> kind >> t >> i) || kind != "Q" || t != type || i != id) continue;
            words >> hex;
            bytes.clear();
            for (size_t k = 0; k + 1 < hex.size(); k += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(k, 2), nullptr, 16)));
        }
        return bytes;
    }
};

TEST_F(StageRoad, FromTheLoginThroughTheMapAndTheMissionListIntoTheBattle) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("stage", "stage", "--seed 7 --battle-trace '" + dir_.file("battle-trace.txt") + "'");
    // The road's first tap is on the home screen's bottom bar.
    if (run.console.find("Interface{16} CHomePageLayer is not available") != std::string::npos)
        GTEST_SKIP() << "the home screen (interface 16) is not built in this tree";
    expectNoFaultLines(run);
    expectInOrder(run.console,
                  {"open the interface[16] CHomePageLayer", "open the interface[4] COrdinaryLevelLayer", "name Node_101",
                   "{EnterGameLayer}: create now", "name MissionName | text Rat Creek 1", "name Tries | text 10/10",
                   "name NewMark", "open the interface[30] Battle::CBattleLayer", "{CBattleWinLayer}: create now",
                   // Back on the map, the list of node 101 again: 10102 is the new progress mission.
                   "open the interface[4] COrdinaryLevelLayer", "name MissionName | text Rat Creek 2", "name NewMark",
                   "name MissionName | text Rat Creek 1", "name Tries | text 9/10",
                   // Two sweeps of one run each, then their tries.
                   "{CSaoDangEndLayer}: create now", "text 第1次扫荡", "{CSaoDangEndLayer}: create now",
                   "name Tries | text 7/10",
                   // Stamina 80 less the battle's 6 and the sweeps' 12.
                   "open the interface[16] CHomePageLayer", "name Tili | text 62/"});

    const dmtest::RoadRequest* enter = run.find(6, 1);
    ASSERT_NE(enter, nullptr) << "Begin sent the enter request";
    EXPECT_EQ(enter->payload, (std::vector<uint8_t>{0x75, 0x27, 0, 0}));
    EXPECT_EQ(run.count(6, 1), 1);
    // The pick-up report, then the result, as the battle's trace queued them.
    size_t pickup = run.requests.size(), result = run.requests.size();
    for (size_t i = 0; i < run.requests.size(); ++i) {
        if (run.requests[i].type == 6 && run.requests[i].id == 23 && pickup == run.requests.size()) pickup = i;
        if (run.requests[i].type == 6 && run.requests[i].id == 2) result = i;
    }
    ASSERT_LT(pickup, result) << "(6,23) before (6,2)";
    const std::vector<uint8_t>& sent = run.requests[result].payload;
    EXPECT_EQ(sent, tracedRequest(6, 2)) << "the result of the trace";
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 4), (std::vector<uint8_t>{0x75, 0x27, 0, 0}));
    EXPECT_EQ(sent[4], 1) << "won";
    EXPECT_GE(sent[5], 1) << "stars";

    ASSERT_EQ(run.count(6, 10), 2) << "two sweeps";
    for (const dmtest::RoadRequest& r : run.requests) {
        if (r.type == 6 && r.id == 10) {
            EXPECT_EQ(r.payload, (std::vector<uint8_t>{1, 0x75, 0x27, 0, 0})) << "one run of 10101";
        }
    }
}

TEST_F(StageRoad, ALostBattleShowsTheFailScreenWhoseOkReturnsToTheMap) {
    ASSERT_EQ(play("new", "new").status, 0);
    const RoadRun run = play("stage-fail", "stage-fail", "--seed 7");
    if (run.console.find("Interface{16} CHomePageLayer is not available") != std::string::npos)
        GTEST_SKIP() << "the home screen (interface 16) is not built in this tree";
    expectNoFaultLines(run);
    expectInOrder(run.console, {"open the interface[4] COrdinaryLevelLayer", "open the interface[30] Battle::CBattleLayer",
                                "CBattleFailLayer", "name BtnOk", "open the interface[4] COrdinaryLevelLayer",
                                "name MissionName | text Rat Creek 1"});
    const dmtest::RoadRequest* result = run.find(6, 2);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->payload.size(), 6u);
    EXPECT_EQ(result->payload[4], 0) << "lost";
    EXPECT_EQ(run.console.find("{CBattleWinLayer}: create now"), std::string::npos);
}

}  // namespace
