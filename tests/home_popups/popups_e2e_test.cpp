// The home pop-ups played by the real host in real time against the test server (in this
// process): an item box pushed after the login opens the award fly-in, and the unlock check
// reports the level and leads to the arena. Checked: the requests the server received and the
// pop-ups' lines on the console.
#include <string>
#include <utility>
#include <vector>

#include "test_support/host_road.h"

namespace {

// Five awards: four tonics and the hero Pell, after the login's last reply.
constexpr const char kItemBox[] =
    "on 2 29 reply 12 1 u8:5 u8:2 u16:60001 u32:1 u64:0 u8:2 u16:60001 u32:2 u64:0 u8:1 u16:30601 u32:1 u64:5003"
    " u8:2 u16:60001 u32:3 u64:0 u8:2 u16:60001 u32:4 u64:0\n";

class HomePopupsRoad : public dmtest::HostRoadTest {};

TEST_F(HomePopupsRoad, TheFlyInAndTheUnlockNoticeOpenAndCloseAgainstTheServer) {
    std::string text = scenarioText("returning");
    const std::string tasks = "on 2 29 reply 2 11 @TASKS\n";
    const size_t at = text.find(tasks);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + tasks.size(), kItemBox);
    const dmtest::RoadRun run =
        playScript(std::string(DM_SOURCE) + "/tests/home_popups/popups_road.txt", text, "console.txt");
    ASSERT_EQ(run.status, 0) << run.console;
    expectNoFaultLines(run);

    const std::vector<std::string> inOrder = {
        "CDropItemFlyLayer", "name Slot4", "name OkBtn", "name Slot1", "CDropItemFlyLayer}: destroy now!",
        "CCallOnePreviewLayer}: create now!", "CCallOnePreviewLayer}: destroy now!",
        "COpenFunctionLayer}: create now!", "function unlock: 2",
        "text Test your lineup against other players.", "COpenFunctionLayer}: destroy now!", "function unlock: 1"};
    ASSERT_NO_FATAL_FAILURE(expectInOrder(run.console, inOrder));

    std::vector<dmtest::RoadRequest> frames;
    for (const dmtest::RoadRequest& r : run.requests)
        if (r.server == "game") frames.push_back(r);
    // The pop-ups' requests among the login's (the hero award reports a new battle value).
    std::vector<std::pair<int, int>> afterLogin;
    for (const dmtest::RoadRequest& f : frames)
        if ((f.type == 2 && f.id == 23) || f.type == 13) afterLogin.emplace_back(f.type, f.id);
    const std::vector<std::pair<int, int>> expected = {{2, 23}, {13, 3}, {13, 4}};
    EXPECT_EQ(afterLogin, expected) << "one unlock report, then the arena's two lists";
    for (const dmtest::RoadRequest& f : frames) {
        if (f.type == 2 && f.id == 23) {
            EXPECT_EQ(f.payload, (std::vector<uint8_t>{12, 0}));
        }
        if (f.type == 13) {
            EXPECT_TRUE(f.payload.empty());
        }
    }
}

}  // namespace
