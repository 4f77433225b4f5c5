// A won battle's replies in the real host against the test server: the win screen opens from
// the result reply, shows the reply's gold and experience and the dropped item, and its back
// button closes it; the server hears nothing from the screen beyond the road's own requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scenario.h"
#include "test_server.h"
#include "test_support/temp_dir.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so a missing console shows up
// later as a missing line.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void expectInOrder(const std::string& console, const std::vector<std::string>& lines) {
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = console.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << console;
        // The search goes on behind the match, so one piece of the console cannot serve two
        // expected lines.
        from = at + line.size();
    }
}

TEST(WinRoad, AResultReplyOpensTheWinScreenAndBackClosesIt) {
    dmtest::TempDir dir;
    std::filesystem::create_directories(dir.file("res/assets/localization"));
    std::string key = readFile(std::string(DM_ASSETS) + "/netkey.txt");
    // Cuts the key at the first line end or space. Without one, find_first_of gives npos and the
    // whole text stays.
    key = key.substr(0, key.find_first_of("\r\n "));

    // The returning road, with a battle's drops (one item 60001) and result (exp 50, gold 700)
    // behind the answer to the game login.
    std::string text = readFile(std::string(DM_SOURCE) + "/tools/testserver/scenarios/returning.txt");
    // The drop goes before the result, so the item is already recorded when the result reply opens
    // the win screen.
    text += "on 2 29 reply 6 3 u8:1 u8:2 u16:60001 u32:1 u64:0\n";
    text += "on 2 29 reply 6 2 u32:50 u32:700\n";
    std::map<std::string, testserver::Scenario> scenarios;
    std::string error;
    ASSERT_TRUE(testserver::parseScenarios(text, scenarios, error)) << error;
    testserver::TestServer game(key, scenarios["game"]);
    // Port 0 lets the system pick a free one, so the real number is known only after the start.
    // The game server therefore starts first, and its port is filled into the scenarios before the
    // login server is made from them.
    ASSERT_TRUE(game.start(0));
    testserver::fillGamePort(scenarios, game.port());
    testserver::TestServer login(key, scenarios["login"]);
    ASSERT_TRUE(login.start(0));

    const std::string entry =
        "{\"Ip\": \"127.0.0.1\", \"host\": \"localhost\", \"Port\": " + std::to_string(login.port()) + "}";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // host starts. Three lists hold two entries each, and all six lead to the same login server.
    std::ofstream(dir.file("res/assets/localization/login_ip.json"))
        << "{\"Ip_Port\": [" << entry << ", " << entry << "], \"Ip_Port_neiwang\": [" << entry << ", " << entry
        << "], \"Ip_Port_unknown\": [" << entry << ", " << entry << "]}\n";
    const std::string out = dir.file("console.txt");
    // Paths are quoted for the shell, and error output joins the console file so that both are
    // searched together.
    const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS + "' --writable '" +
                                dir.file("writable") + "/' --local-res '" + dir.file("res") + "' --key-file '" +
                                dir.file("keys/device.key") + "' --console --real-time --script '" + DM_SOURCE +
                                "/tests/stage_results/win_road.txt' > '" + out + "' 2>&1";
    // Blocks until the host has ended; the servers are stopped after that, before their recorded
    // frames are read.
    const int status = std::system(command.c_str());
    const std::string console = readFile(out);
    login.stop();
    game.stop();

    ASSERT_EQ(status, 0) << console;
    expectInOrder(console, {"{CBattleWinLayer}: create now!", "name LabelGold | text 700", "{CBattleWinLayer}: destroy now!"});
    EXPECT_NE(console.find("name LabelExp | text 50"), std::string::npos) << console;
    // These lines tell of a layout, a picture or a check that failed without changing the exit
    // status.
    for (const char* bad : {"layout json/", "TextureCache: cannot find the image", "Assert failed"})
        EXPECT_EQ(console.find(bad), std::string::npos) << bad << "\n" << console;

    // The login server's frames are put first, whatever their times, so (1,6) at index 0 is the
    // login and (2,29) at index 1 opens the game connection.
    std::vector<std::pair<int, int>> received;
    for (const testserver::TestServer* server : {&login, &game})
        for (const auto& connection : server->connections())
            for (const auto& frame : connection.frames) received.emplace_back(frame.type, frame.id);
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0], std::make_pair(1, 6));
    EXPECT_EQ(received[1], std::make_pair(2, 29));
    // The stage requests have type 6, so a single one from the win screen would fail this.
    for (const auto& r : received) EXPECT_NE(r.first, 6) << "the win screen sends nothing: " << r.second;
}

}  // namespace
