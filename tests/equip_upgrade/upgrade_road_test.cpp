// The enhance and refine pop-ups through the real host and the test server, on the equipment
// scenario: the bag row of the worn Reed Blade (7001, enhance 3, quality 2) opens the enhance
// pop-up; Enhance sends (15,4) flag 0 and the dump shows enhance 4 at once; Auto add sends flag 1
// and the dump shows the levels the 25000 gold pays for (5 to 22); the row's Refine opens the
// refine pop-up, Refine sends (15,3) and after the reply the dump shows refine 1 and two stones
// fewer. Both pop-ups close and leave nothing behind.
#include <fstream>
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using Bytes = std::vector<uint8_t>;

class UpgradeRoad : public dmtest::HostRoadTest {};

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
press name=Btn_EquipList
until open the interface[19] CEquipListLayer 5
wait 0.5s
press name=EnhanceBtn
wait 0.3s
dump screen
press name=EnhanceBtn
wait 0.3s
dump player
wait 1.5s
press name=AutoAddBtn
wait 0.3s
dump player
wait 1.5s
press name=CloseBtn
wait 0.3s
dump screen
press name=RefineBtn
until {EquipRefineLayer}: create now! 5
wait 0.3s
press name=RefineBtn
wait 0.5s
dump player
wait 1.5s
press name=CloseBtn
until {EquipRefineLayer}: destroy now! 5
)";

Bytes withId(Bytes head, uint64_t id) {
    for (int i = 0; i < 8; ++i) head.push_back(static_cast<uint8_t>(id >> (8 * i)));
    return head;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(UpgradeRoad, EnhanceAutoAddAndRefineFromTheBagRow) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const std::string script = dir_.file("upgrade-road.txt");
    std::ofstream(script) << kScript;
    const dmtest::RoadRun run = playScript(script, scenarioText("equipment"), "console-upgrade.txt");
    ASSERT_EQ(run.status, 0) << run.console;
    expectNoFaultLines(run);

    std::vector<const dmtest::RoadRequest*> enhances;
    for (const dmtest::RoadRequest& r : run.requests)
        if (r.type == 15 && r.id == 4) enhances.push_back(&r);
    ASSERT_EQ(enhances.size(), 2u) << run.console;
    EXPECT_EQ(enhances[0]->payload, withId({0}, 7001));
    EXPECT_EQ(enhances[1]->payload, withId({1}, 7001));
    ASSERT_EQ(run.count(15, 3), 1);
    EXPECT_EQ(run.find(15, 3)->payload, withId({}, 7001));

    const std::vector<dmtest::PlayerDump> dumps = dmtest::playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;
    EXPECT_EQ(dmtest::lineOf(dumps[0], "player equip id 7001 "), "player equip id 7001 base 40001 enhance 4 refine 0 owner 5002");
    EXPECT_EQ(dmtest::lineOf(dumps[1], "player equip id 7001 "), "player equip id 7001 base 40001 enhance 22 refine 0 owner 5002")
        << "levels 5..22 cost 24300 of the 25000 gold; level 23 would pass it";
    EXPECT_EQ(dmtest::lineOf(dumps[2], "player equip id 7001 "), "player equip id 7001 base 40001 enhance 22 refine 1 owner 5002");
    EXPECT_EQ(dmtest::lineOf(dumps[2], "player item id 8001 "), "player item id 8001 base 60201 pile 18");
    EXPECT_EQ(dmtest::lineOf(dumps[2], "player role ").rfind("player role level 30 gold 25000 ", 0), 0u)
        << "the gold comes with the server's values";

    // The enhance pop-up's widgets are in the screen dump before the first player dump and gone
    // from the one after its Close (between the second and the third player dumps).
    const std::string& c = run.console;
    const size_t first = c.find("player dump begin");
    const size_t second = c.find("player dump end", c.find("player dump begin", first + 1));
    const size_t third = c.find("player dump begin", second);
    ASSERT_NE(third, std::string::npos);
    EXPECT_EQ(countOf(c.substr(0, first), "name AutoAddBtn"), 1) << c;
    EXPECT_EQ(countOf(c.substr(second, third - second), "name AutoAddBtn"), 0);
    EXPECT_GT(countOf(c.substr(second, third - second), "name EquipListRoot"), 0) << "the bag is still there";
}

}  // namespace
