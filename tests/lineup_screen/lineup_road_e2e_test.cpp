// The lineup through the real host and the test server: the returning player opens it from
// the bottom bar; one-key enhance and all equipment on send their requests and the scenario's
// replies change the slots; a free cell, with every hero placed, only tells so.
#include <fstream>

#include "test_support/host_road.h"

namespace {

using dmtest::RoadRun;

class LineupRoad : public dmtest::HostRoadTest {};

TEST_F(LineupRoad, OpensFromTheBottomBarAndItsButtonsSendTheirRequests) {
    ASSERT_EQ(play("new", "new").status, 0);  // the remembered login the road reads
    const std::string script = dir_.file("lineup.txt");
    std::ofstream(script) << "until open the interface[1] CLoginLayer 20\n"
                             "press name=EnterGame\n"
                             "until open the interface[7] SelectServerLayer 10\n"
                             "press name=Close\n"
                             "press name=Button_2344\n"
                             "until open the interface[16] CHomePageLayer 10\n"
                             "wait 0.2s\n"
                             "press name=Next\n"
                             "press name=Next\n"
                             "wait 0.2s\n"
                             "press name=Button_sprite\n"
                             "until open the interface[9] CPartnerLayer 10\n"
                             "wait 0.2s\n"
                             "press name=EquipEhanceBtn\n"
                             "wait 1s\n"
                             "press name=AllEquipOnBtn\n"
                             "wait 1s\n"
                             "dump screen\n"
                             "press tag=11/3\n"
                             "wait 0.2s\n";
    // Enhance: the captain's blade (slot 1, level 3) to level 5; all equipment on: no payload.
    const std::string scenario = scenarioText("returning") +
                                 "on 4 10 reply 4 10 u16:5 u16:0 u16:0 u16:0\n"
                                 "on 15 8 reply 15 8\n";
    const RoadRun run = playScript(script, scenario, "console-lineup.txt");
    expectNoFaultLines(run);
    expectInOrder(run.console, {"{CPartnerLayer}: create now", "open the interface[9] CPartnerLayer",
                                // The mail now worn in slot 2, the enhance reply's level on slot 1 (the dump lists
                                // later widgets first).
                                "deckhero/17/4 | Label | tag 4 | name  | text Reed Mail", "deckhero/16/7 | Label | tag 7 | name  | text 5",
                                "system tip{" + std::string("没有可以上阵的英雄了") + "}"});
    const dmtest::RoadRequest* enhance = run.find(4, 10);
    ASSERT_NE(enhance, nullptr);
    EXPECT_EQ(enhance->payload, (std::vector<uint8_t>{0x89, 0x13, 0, 0, 0, 0, 0, 0})) << "the captain 5001";
    const dmtest::RoadRequest* allOn = run.find(15, 8);
    ASSERT_NE(allOn, nullptr);
    EXPECT_EQ(allOn->payload, (std::vector<uint8_t>{0x89, 0x13, 0, 0, 0, 0, 0, 0, 1, 0x5A, 0x1B, 0, 0, 0, 0, 0, 0}))
        << "the unworn mail 7002";
    EXPECT_EQ(run.find(4, 4), nullptr) << "both heroes are placed: a free cell only tells so";
}

}  // namespace
