// The equipment picker through the real host and the test server: on the heroes scenario the
// lineup's empty armour slot of Torvik opens the picker, a tick and OK send the move (15,5), and
// after the server's reply the player dump shows the Reed Mail on him.
#include <fstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"
#include "test_support/road_bytes.h"

namespace {

using dmtest::cat;
using dmtest::le64;

class PickerRoad : public dmtest::HostRoadTest {};

const char kScript[] = R"(until open the interface[1] CLoginLayer 20
press name=EnterGame
until open the interface[7] SelectServerLayer 10
press name=Close
press name=Button_2344
until open the interface[16] CHomePageLayer 10
wait 0.2s
press name=Next
press name=Next
wait 0.2s
press name=Button_sprite
until open the interface[9] CPartnerLayer 10
wait 0.5s
press tag=11/2
wait 0.5s
press tag=17
until {CEquipSelectListLayer}: create now! 5
wait 0.5s
press name=ChooseBox
wait 0.2s
press name=OkBtn
until {CEquipSelectListLayer}: destroy now! 5
wait 0.5s
dump player
press name=Button_friends
until open the interface[16] CHomePageLayer 10
wait 0.5s
press name=Btn_HeroList
until open the interface[11] CHeroListLayer 5
wait 0.5s
press name=HeroPic
until {RHeroInfoLayer}: create now! 5
wait 0.5s
press name=Slot3
until {CEquipSelectListLayer}: create now! 5
wait 0.5s
press name=ChooseBox
wait 0.2s
press name=OkBtn
until {CEquipSelectListLayer}: destroy now! 5
wait 0.5s
dump player
press name=Close
until {RHeroInfoLayer}: destroy now! 5
)";

TEST_F(PickerRoad, TheLineupsAndTheHeroDetailsEmptySlotsPutPiecesOnThroughThePicker) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const std::string scenario = scenarioText("heroes") + "\n# The equipment move: nothing in the reply.\non 15 5 reply 15 5\n";
    const std::string script = dir_.file("picker-road.txt");
    std::ofstream(script) << kScript;
    const dmtest::RoadRun run = playScript(script, scenario, "console-picker.txt");
    ASSERT_EQ(run.status, 0) << run.console;
    expectNoFaultLines(run);
    ASSERT_EQ(run.count(15, 5), 2) << run.console;
    const dmtest::RoadRequest* move = run.find(15, 5);
    EXPECT_EQ(move->payload, cat({{1, 2}, le64(5002), le64(7002)}));
    const std::vector<dmtest::PlayerDump> dumps = dmtest::playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 2u) << run.console;
    EXPECT_EQ(dmtest::lineOf(dumps[0], "player equip id 7002 "), "player equip id 7002 base 40002 enhance 0 refine 0 owner 5002");
    const std::string torvik = dmtest::lineOf(dumps[0], "player hero id 5002 ");
    EXPECT_NE(torvik.find(" equip 7001,7002,0,0 "), std::string::npos) << torvik;

    // The hero detail's empty helm slot: the Reed Helm onto the hero the pop-up shows.
    const dmtest::Bytes second = run.payloads(15, 5).back();
    ASSERT_EQ(second.size(), 18u);
    EXPECT_EQ(second[0], 1);
    EXPECT_EQ(second[1], 3);
    uint64_t hero = 0, piece = 0;
    for (int i = 7; i >= 0; --i) {
        hero = hero << 8 | second[2 + i];
        piece = piece << 8 | second[10 + i];
    }
    EXPECT_EQ(piece, 7003u);
    EXPECT_EQ(dmtest::lineOf(dumps[1], "player equip id 7003 "),
              "player equip id 7003 base 40003 enhance 0 refine 0 owner " + std::to_string(hero));
}

}  // namespace
