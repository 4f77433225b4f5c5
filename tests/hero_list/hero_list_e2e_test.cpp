// The hero bag played by the real host in real time against the test server: the side bar
// opens it, the soul tab composes Pell's souls with (4,8), the reply's hero flies in and the
// hero tab counts it.
#include <string>
#include <vector>

#include "test_support/host_road.h"

namespace {

class HeroListRoad : public dmtest::HostRoadTest {};

TEST_F(HeroListRoad, TheSideBarOpensTheBagAndItsSoulTabComposes) {
    std::string text = scenarioText("returning");
    // Souls enough for any compose count; the server answers the compose with a 64-bit id.
    const std::string souls = "u16:30601 u8:7 u16:12";
    const size_t at = text.find(souls);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, souls.size(), "u16:30601 u8:7 u16:999");
    const std::string heartbeat = "on 2 7 reply 2 7\n";
    const size_t beat = text.find(heartbeat);
    ASSERT_NE(beat, std::string::npos);
    text.insert(beat + heartbeat.size(), "on 4 8 reply 4 8 u64:0x0102030405060708\n");

    const dmtest::RoadRun run =
        playScript(std::string(DM_SOURCE) + "/tests/hero_list/hero_list_road.txt", text, "console.txt");
    ASSERT_EQ(run.status, 0) << run.console;
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(
        run.console, {"CHeroListLayer}: create now!", "open the interface[11] CHeroListLayer",
                      "name CountLabel | text 2", "CDropItemFlyLayer}: create now!", "CDropItemFlyLayer}: destroy now!",
                      "name CountLabel | text 3"}))
        << "the count shows the composed hero";
    EXPECT_EQ(run.console.find("Interface{11}"), std::string::npos) << "interface 11 is registered";

    ASSERT_EQ(run.count(4, 8), 1);
    EXPECT_EQ(run.find(4, 8)->payload, (std::vector<uint8_t>{0x89, 0x77})) << "Pell's family, 30601";
}

}  // namespace
