// The training road through the real host and the test server (scripts/roads/training.txt on
// the training scenario): the lineup's train button opens the training screen on Bram; the
// level-up tab sends (4,2) for one level and for ten; the skills tab buys points (7,4) and raises
// a skill (4,3); the ShengGe tab takes one step (4,9); the evolution tab evolves (4,1) and plays
// the spiral; the breakthrough tab makes the next form (4,7). The test reads the requests the
// server received, the player dumps after each step and the screen dumps around each tap.
#include <cstdlib>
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

// The screen dumps of a run, in order: each a run of consecutive "widget " lines (the road puts
// a player dump between two screen dumps).
std::vector<std::string> screenDumps(const std::string& console) {
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = console.find("widget ", at)) != std::string::npos) {
        // A dump is a run of consecutive "widget " lines.
        const size_t lineStart = console.rfind('\n', at) == std::string::npos ? 0 : console.rfind('\n', at) + 1;
        if (lineStart != at) {
            at += 7;
            continue;
        }
        size_t end = at;
        while (console.compare(end, 7, "widget ") == 0) {
            const size_t nl = console.find('\n', end);
            end = nl == std::string::npos ? console.size() : nl + 1;
        }
        out.push_back(console.substr(at, end - at));
        at = end;
    }
    return out;
}

// The hero line's part from "base" to " pos" (base, level, evolution, ShengGe, skills).
std::string heroState(const Dump& dump, const std::string& id) {
    const std::string line = lineOf(dump, "player hero id " + id + " ");
    const size_t from = line.find("base "), to = line.find(" pos ");
    return from == std::string::npos || to == std::string::npos ? line : line.substr(from, to - from);
}

class TrainRoad : public dmtest::HostRoadTest {};

TEST_F(TrainRoad, EveryTabChangesThePlayerModelAsItsRequestGoesOrItsReplyComes) {
    ASSERT_EQ(play("new", "new").status, 0);  // writes the remembered login the road reads
    const RoadRun run = play("training", "training");
    expectNoFaultLines(run);
    ASSERT_NO_FATAL_FAILURE(expectInOrder(run.console, {"open the interface[9] CPartnerLayer", "{CHeroTrainLayer}: create now!",
                                                        "open the interface[10] CHeroTrainLayer", "{CEnhanceLayer}: create now!",
                                                        "player dump begin", "player dump begin", "player dump begin",
                                                        "{SkillLayer}: create now!", "{CBuySkillPointsTipsLayer}: create now!",
                                                        "{CBuySkillPointsTipsLayer}: destroy now!", "player dump begin",
                                                        "player dump begin", "{CShengGeProLayer}: create now!",
                                                        "player dump begin", "player dump begin", "player dump begin",
                                                        "player dump begin", "player dump begin",
                                                        // Back to the lineup; the hero list's train button and back to it.
                                                        "open the interface[9] CPartnerLayer", "open the interface[11] CHeroListLayer",
                                                        "open the interface[10] CHeroTrainLayer", "player dump begin",
                                                        "open the interface[11] CHeroListLayer"}));
    const std::vector<Dump> dumps = playerDumps(run.console);
    ASSERT_EQ(dumps.size(), 11u) << run.console;
    // The screen, kept since, opened again from the hero list.
    EXPECT_EQ(lineOf(dumps[10], "player interface "), "player interface 10");
    const Dump &opened = dumps[0], &oneLevel = dumps[1], &tenLevels = dumps[2], &bought = dumps[3], &skilled = dumps[4],
               &stepped = dumps[5], &evolved = dumps[6], &spiralClosed = dumps[7],
               &broken = dumps[8], &panelClosed = dumps[9];

    // As the server gave it: level 35, gold 100,000, diamonds 100, no skill points, the next in
    // (about) 65 s, no purchase; Bram at level 10 on position 1 wearing both pieces.
    const std::string role = lineOf(opened, "player role ");
    EXPECT_EQ(role.rfind("player role level 35 gold 100000 diamond 100 ", 0), 0u) << role;
    EXPECT_NE(role.find(" skill-points 0 "), std::string::npos) << role;
    EXPECT_NE(role.find(" skill-buys 0 "), std::string::npos) << role;
    const size_t clock = role.find(" skill-countdown ");
    ASSERT_NE(clock, std::string::npos) << role;
    const int countdown = std::atoi(role.c_str() + clock + 17);
    EXPECT_LE(countdown, 65) << role;
    EXPECT_GT(countdown, 50) << role;
    EXPECT_EQ(lineOf(opened, "player deck pos 1 "), "player deck pos 1 hero 5002");
    EXPECT_EQ(heroState(opened, "5002"), "base 30101 level 10 evo 0 shengge 0 progress 0 skills 1,1,1,1");
    EXPECT_NE(lineOf(opened, "player hero id 5002 ").find(" pos 1 equip 7001,7002,0,0 "), std::string::npos);
    EXPECT_EQ(lineOf(opened, "player soul "), "player soul kind 7 id 30101 pile 20");
    EXPECT_EQ(lineOf(opened, "player item id 8001 "), "player item id 8001 base 60101 pile 2");
    EXPECT_EQ(lineOf(opened, "player item id 8003 "), "player item id 8003 base 60104 pile 1");
    EXPECT_EQ(lineOf(opened, "player item id 8002 "), "player item id 8002 base 201 pile 20");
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

    // Skills: no points, so the buy button; Yes sends (7,4) with kind 7 and the reply gives 20
    // points and counts one purchase.
    ASSERT_EQ(run.count(7, 4), 1);
    ASSERT_FALSE(run.find(7, 4)->payload.empty());
    EXPECT_EQ(run.find(7, 4)->payload[0], 7);
    EXPECT_NE(lineOf(bought, "player role ").find(" skill-points 20 "), std::string::npos) << lineOf(bought, "player role ");
    EXPECT_NE(lineOf(bought, "player role ").find(" skill-buys 1 "), std::string::npos) << lineOf(bought, "player role ");
    // The first skill's level-up: (4,3) with position 0; its level 2 and 19 points at once.
    ASSERT_EQ(run.count(4, 3), 1);
    EXPECT_EQ(run.find(4, 3)->payload, cat({le64(5002), {0}}));
    EXPECT_EQ(heroState(skilled, "5002"), "base 30101 level 21 evo 0 shengge 0 progress 0 skills 2,1,1,1");
    EXPECT_NE(lineOf(skilled, "player role ").find(" skill-points 19 "), std::string::npos) << lineOf(skilled, "player role ");

    // ShengGe: one step, (4,9) with mode 0: progress 1 of level 1's steps, 3 of the 20 jade spent.
    ASSERT_EQ(run.count(4, 9), 1);
    EXPECT_EQ(run.find(4, 9)->payload, cat({le64(5002), {0}}));
    EXPECT_EQ(heroState(stepped, "5002"), "base 30101 level 21 evo 0 shengge 0 progress 1 skills 2,1,1,1");
    EXPECT_EQ(lineOf(stepped, "player item id 8002 "), "player item id 8002 base 201 pile 17");

    // Evolution: (4,1) with Bram's id; after the reply evolution 1 and both materials used up.
    ASSERT_EQ(run.count(4, 1), 1);
    EXPECT_EQ(run.find(4, 1)->payload, le64(5002));
    EXPECT_EQ(heroState(evolved, "5002"), "base 30101 level 21 evo 1 shengge 0 progress 1 skills 2,1,1,1");
    EXPECT_EQ(lineOf(evolved, "player item id 8001 "), "");
    EXPECT_EQ(lineOf(evolved, "player item id 8003 "), "");
    EXPECT_EQ(lineOf(evolved, "player item id 8002 "), "player item id 8002 base 201 pile 17");
    const std::vector<std::string> screens = screenDumps(run.console);
    ASSERT_EQ(screens.size(), 5u) << run.console;
    // The spiral's result panel is up before the tap and gone after it.
    EXPECT_NE(screens[1].find("/ResultPanel"), std::string::npos) << screens[1];
    EXPECT_EQ(screens[2].find("/ResultPanel"), std::string::npos) << screens[2];
    // The tap changes no model (the role line's skill clock runs on).
    EXPECT_EQ(Dump(spiralClosed.begin() + 1, spiralClosed.end()), Dump(evolved.begin() + 1, evolved.end()));

    // Breakthrough: (4,7) with Bram's id; the reply's id is the new form 30102 on position 1
    // (lineup entry and hero) owning both pieces; the old hero and the souls are gone.
    ASSERT_EQ(run.count(4, 7), 1);
    EXPECT_EQ(run.find(4, 7)->payload, le64(5002));
    const std::string next = "723685415333072913";  // 0x0A0B0C0D0E0F1011
    EXPECT_EQ(lineOf(broken, "player hero id 5002 "), "");
    EXPECT_EQ(lineOf(broken, "player deck pos 1 "), "player deck pos 1 hero " + next);
    const std::string formed = lineOf(broken, "player hero id " + next + " ");
    EXPECT_NE(formed.find(" base 30102 level 21 "), std::string::npos) << formed;
    EXPECT_NE(formed.find(" pos 1 equip 7001,7002,0,0 "), std::string::npos) << formed;
    EXPECT_EQ(lineOf(broken, "player equip id 7001 "), "player equip id 7001 base 40001 enhance 0 refine 0 owner " + next);
    EXPECT_EQ(lineOf(broken, "player equip id 7002 "), "player equip id 7002 base 40002 enhance 0 refine 0 owner " + next);
    EXPECT_EQ(lineOf(broken, "player soul "), "");
    // The result panel is up before the tap and gone after it.
    EXPECT_NE(screens[3].find("/OldName"), std::string::npos) << screens[3];
    EXPECT_EQ(screens[4].find("/OldName"), std::string::npos) << screens[4];
    EXPECT_EQ(Dump(panelClosed.begin() + 1, panelClosed.end()), Dump(broken.begin() + 1, broken.end()));
}

}  // namespace
