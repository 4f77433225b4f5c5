// The home pop-ups played by the real host in real time against the test server (in this
// process): an item box pushed after the login opens the award fly-in, and the unlock check
// reports the level and leads to the arena. Checked: the requests the server received and the
// pop-ups' lines on the console.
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

// Five awards: four tonics and the hero Pell, after the login's last reply.
constexpr const char kItemBox[] =
    "on 2 29 reply 12 1 u8:5 u8:2 u16:60001 u32:1 u64:0 u8:2 u16:60001 u32:2 u64:0 u8:1 u16:30601 u32:1 u64:5003"
    " u8:2 u16:60001 u32:3 u64:0 u8:2 u16:60001 u32:4 u64:0\n";

TEST(HomePopupsRoad, TheFlyInAndTheUnlockNoticeOpenAndCloseAgainstTheServer) {
    dmtest::TempDir dir;
    std::filesystem::create_directories(dir.file("res/assets/localization"));
    std::filesystem::create_directories(dir.file("writable"));
    std::string key = readFile(std::string(DM_ASSETS) + "/netkey.txt");
    key = key.substr(0, key.find_first_of("\r\n "));

    std::string text = readFile(std::string(DM_SOURCE) + "/tools/testserver/scenarios/returning.txt");
    const std::string tasks = "on 2 29 reply 2 11 @TASKS\n";
    const size_t at = text.find(tasks);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + tasks.size(), kItemBox);
    std::map<std::string, testserver::Scenario> scenarios;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios(text, scenarios, error)) << error;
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
                                dir.file("keys/device.key") + "' --console --real-time" + " --script '" + DM_SOURCE +
                                "/tests/home_popups/popups_road.txt' > '" + out + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string console = readFile(out);
    login.stop();
    game.stop();
    ASSERT_EQ(status, 0) << console;
    for (const char* bad : {"layout json/", "TextureCache: cannot find the image", "ASSERT", "Assert failed"})
        EXPECT_EQ(console.find(bad), std::string::npos) << bad << "\n" << console;

    const std::vector<std::string> inOrder = {
        "CDropItemFlyLayer", "name Slot4", "name OkBtn", "name Slot1", "CDropItemFlyLayer}: destroy now!",
        "Popup{CCallOnePreviewLayer} is not available", "COpenFunctionLayer}: create now!", "function unlock: 2",
        "text Test your lineup against other players.", "COpenFunctionLayer}: destroy now!", "function unlock: 1"};
    size_t from = 0;
    for (const std::string& line : inOrder) {
        const size_t found = console.find(line, from);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << console;
        from = found + line.size();
    }

    std::vector<Frame> frames;
    const auto records = game.connections();
    for (const auto& connection : records)
        for (const auto& f : connection.frames) frames.push_back({f.type, f.id, f.payload});
    // The pop-ups' requests among the login's (the hero award reports a new battle value).
    std::vector<std::pair<int, int>> afterLogin;
    for (const Frame& f : frames)
        if ((f.type == 2 && f.id == 23) || f.type == 13) afterLogin.emplace_back(f.type, f.id);
    const std::vector<std::pair<int, int>> expected = {{2, 23}, {13, 3}, {13, 4}};
    EXPECT_EQ(afterLogin, expected) << "one unlock report, then the arena's two lists";
    for (const Frame& f : frames) {
        if (f.type == 2 && f.id == 23) {
            EXPECT_EQ(f.payload, (std::vector<uint8_t>{12, 0}));
        }
        if (f.type == 13) {
            EXPECT_TRUE(f.payload.empty());
        }
    }
}

}  // namespace
