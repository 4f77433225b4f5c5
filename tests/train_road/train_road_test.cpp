// The training road through the real host and the test server (scripts/roads/training.txt on
// the training scenario): the lineup's train button opens the training screen on Bram; the
// level-up tab sends (4,2) for one level and for ten. The test reads the requests the server
// received and the player dumps the road takes after each step.
#include <string>
#include <vector>

#include "test_support/host_road.h"
#include "test_support/player_dumps.h"

namespace {

using dmtest::RoadRun;
using Bytes = std::vector<uint8_t>;
using Dump = dmtest::PlayerDump;
using dmtest::lineOf;
using dmtest::playerDumps;

Bytes le64(uint64_t v) {
    Bytes out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<Bytes> payloadsOf(const RoadRun& run, int type, int id) {
    std::vector<Bytes> out;
    for (const auto& r : run.requests)
        if (r.type == type && r.id == id) out.push_back(r.payload);
    return out;
}

// The hero line's part from "base" to " pos" (base, level, evolution, ShengGe, skills).
std::string heroState(const Dump& dump, const std::string& id) {
    const std::string line = lineOf(dump, "player hero id " + id + " ");
    const size_t from = line.find("base "), to = line.find(" pos ");
    return from == std::string::npos || to == std::string::npos ? line : line.substr(from, to - from);
}

class TrainRoad : public dmtest::HostRoadTest {};

TEST_F(TrainRoad, TheLevelUpTabRaisesBramByOneAndByTheTenLevelScan) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("training", "training");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(run.console, {"open the interface[9] CPartnerLayer", "{CHeroTrainLayer}: create now!",
                                                        "open the interface[10] CHeroTrainLayer", "{CEnhanceLayer}: create now!",
                                                        "player dump begin", "player dump begin", "player dump begin"}));
    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 3u) << run.console;
    const Dump &opened = dumps[0], &oneLevel = dumps[1], &tenLevels = dumps[2];

    // As the server gave it: level 35, gold 100,000, diamonds 100, no skill points, the next in
    // (about) 65 s, no purchase; Bram at level 10 on position 1 wearing both pieces.
    const std::string role = lineOf(opened, "player role ");
    EXPECT_EQ(role.rfind("player role level 35 gold 100000 diamond 100 ", 0), 0u) << role;
    EXPECT_NE(role.find(" skill-points 0 "), std::string::npos) << role;
    EXPECT_NE(role.find(" skill-buys 0 "), std::string::npos) << role;
    EXPECT_EQ(lineOf(opened, "player deck pos 1 "), "player deck pos 1 hero 5002");
    EXPECT_EQ(heroState(opened, "5002"), "base 30101 level 10 evo 0 shengge 0 progress 0 skills 1,1,1,1");
    EXPECT_NE(lineOf(opened, "player hero id 5002 ").find(" pos 1 equip 7001,7002,0,0 "), std::string::npos);
    EXPECT_EQ(lineOf(opened, "player soul "), "player soul kind 7 id 30101 pile 20");
    EXPECT_EQ(lineOf(opened, "player interface "), "player interface 10");

    // One level: (4,2) with Bram's id and ten-flag 0; level 11 at once; the server's gold.
    const std::vector<Bytes> levelUps = payloadsOf(run, 4, 2);
    ASSERT_EQ(levelUps.size(), 2u);
    EXPECT_EQ(levelUps[0], cat({le64(5002), {0}}));
    EXPECT_EQ(heroState(oneLevel, "5002"), "base 30101 level 11 evo 0 shengge 0 progress 0 skills 1,1,1,1");
    EXPECT_EQ(lineOf(oneLevel, "player role ").rfind("player role level 35 gold 98700 ", 0), 0u) << lineOf(oneLevel, "player role ");

    // Ten levels from 11: every one of 11..20 is below the player's 35 and their 30,820 gold is
    // within the 98,700 held, so the scan gives ten levels: ten-flag 1 and level 21.
    EXPECT_EQ(levelUps[1], cat({le64(5002), {1}}));
    EXPECT_EQ(heroState(tenLevels, "5002"), "base 30101 level 21 evo 0 shengge 0 progress 0 skills 1,1,1,1");
    EXPECT_EQ(lineOf(tenLevels, "player role ").rfind("player role level 35 gold 67880 ", 0), 0u) << lineOf(tenLevels, "player role ");
    EXPECT_EQ(lineOf(tenLevels, "player interface "), "player interface 10");
    // The rest of the model stands.
    for (const char* prefix : {"player hero id 5001 ", "player equip id 7001 ", "player equip id 7002 ", "player soul "})
        EXPECT_EQ(lineOf(tenLevels, prefix), lineOf(opened, prefix)) << prefix;
}

}  // namespace
