// The prologue road of scripts/play end to end: the real host binary in real time plays
// scripts/roads/prologue.txt (a new role, the first-start screen, the prologue battle with its
// three dialogues, the request for the home screen) against the test server in this process.
// Checked: what the server received, the screens in order and the start-animation state and
// progress the game reports on the console.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scenario.h"
#include "test_server.h"
#include "test_support/temp_dir.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Frame {
    int type, id;
    std::vector<uint8_t> payload;
};

TEST(PrologueRoad, ANewRolePlaysThePrologueAndIsSentHome) {
    dmtest::TempDir dir;
    std::filesystem::create_directories(dir.file("res/assets/localization"));
    std::filesystem::create_directories(dir.file("writable"));
    std::string key = readFile(std::string(DM_ASSETS) + "/netkey.txt");
    key = key.substr(0, key.find_first_of("\r\n "));

    std::map<std::string, testserver::Scenario> scenarios;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios(
        readFile(std::string(DM_SOURCE) + "/tools/testserver/scenarios/prologue.txt"), scenarios, error))
        << error;
    testserver::TestServer game(key, scenarios["game"]);
    ASSERT_TRUE(game.start(0));
    testserver::fillGamePort(scenarios, game.port());
    testserver::TestServer login(key, scenarios["login"]);
    ASSERT_TRUE(login.start(0));
    const std::string entry =
        "{\"Ip\": \"127.0.0.1\", \"host\": \"localhost\", \"Port\": " + std::to_string(login.port()) + "}";
    std::ofstream(dir.file("res/assets/localization/login_ip.json"))
        << "{\"Ip_Port\": [" << entry << ", " << entry << "], \"Ip_Port_neiwang\": [" << entry << ", " << entry
        << "], \"Ip_Port_unknown\": [" << entry << ", " << entry << "]}\n";

    const std::string out = dir.file("console.txt");
    const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS + "' --writable '" +
                                dir.file("writable") + "/' --local-res '" + dir.file("res") + "' --key-file '" +
                                dir.file("keys/device.key") + "' --console --real-time --device-info dev-e2e" +
                                " --script '" + DM_SOURCE + "/scripts/roads/prologue.txt' > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string console = readFile(out);
    login.stop();
    game.stop();
    ASSERT_EQ(status, 0) << console;

    size_t from = 0;
    for (const char* line : {"open the interface[3] CCreateNameLayer", "open the interface[42] CStartArmatureLayer",
                             "CStartArmatureLayer: first lap over: start-animation state 1, mission 10000",
                             "open the interface[30] Battle::CBattleLayer", "{CStartArmatureLayer}: destroy now",
                             "CBattleLayer: the prologue is over: start-animation state 2, progress mission 10101",
                             "CHomePageLayer"}) {
        const size_t at = console.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << console;
        from = at;
    }
    for (const char* bad : {"ASSERT", "Assert failed", "layout json/"})
        EXPECT_EQ(console.find(bad), std::string::npos) << bad << "\n" << console;

    // The game server got the role creation, then the three plot reports in the prologue's
    // order, besides heartbeats; no battle request of type 6 (no result for the prologue).
    std::vector<Frame> frames;
    for (const auto& connection : game.connections())
        for (const auto& f : connection.frames) frames.push_back({f.type, f.id, f.payload});
    std::vector<uint32_t> plots;
    bool created = false;
    for (const Frame& f : frames) {
        EXPECT_NE(f.type, 6) << "a battle request (6," << f.id << ")";
        if (f.type == 2 && f.id == 4) created = true;
        if (f.type == 2 && f.id == 21) {
            ASSERT_EQ(f.payload.size(), 4u);
            EXPECT_TRUE(created) << "a report before the role exists";
            plots.push_back(f.payload[0] | f.payload[1] << 8 | f.payload[2] << 16 | uint32_t(f.payload[3]) << 24);
        }
    }
    EXPECT_EQ(plots, (std::vector<uint32_t>{1000041, 1000071, 1000061}));
}

}  // namespace
