// The real host binary on the build's sample assets, in real time: the start-up states 1 to 4
// pass, the logo screen opens and starts them, the login screen opens; with the test server of the test
// and a road script, the road runs to the home or first-start screen's open request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>
#include <fstream>
#include <sstream>
#include <string>

#include "scenario.h"
#include "test_server.h"
#include "test_support/temp_dir.h"

namespace {

// A file that cannot be opened gives an empty string, so callers that depend on the content have
// to check for that. Binary mode keeps the bytes of LoginInfo.bin unchanged.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostRun, RealTimeRunReachesTheLoginStateWithTheSampleAssets) {
    dmtest::TempDir dir;
    const std::string out = dir.file("console.txt");
    std::filesystem::create_directories(dir.file("res"));
    // The key file stays outside the writable folder (the host refuses it inside).
    const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS + "' --writable '" +
                                dir.file("writable") + "/' --local-res '" + dir.file("res") + "' --key-file '" +
                                dir.file("keys/device.key") + "' --console --real-time --seconds 3 > '" + out +
                                "' 2>&1";
    // The call returns only when the host has ended, so the redirected console text is complete
    // when it is read.
    const int status = std::system(command.c_str());
    const std::string console = readFile(out);
    ASSERT_EQ(status, 0) << console;

    // Each search starts where the previous line was found, so a line that occurs only earlier
    // counts as missing. This checks the order as well as the presence.
    size_t from = 0;
    for (const char* line : {"[QUILLON]:swith to the statup status[1]", "open the interface[24] CLogoLayer",
                             "[QUILLON]:swith to the statup status[2]", "[QUILLON]:swith to the statup status[3]",
                             "[QUILLON]:swith to the statup status[4]", "open the interface[1] CLoginLayer"}) {
        const size_t at = console.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << console;
        from = at;
    }
    // The log file lies next to the local resource folder.
    EXPECT_NE(readFile(dir.file("gamelog.txt")).find("initialize Routine successful!"), std::string::npos);
}

// The key-block key the host reads from the resources.
std::string netKey() {
    // Line ends and spaces after the key are cut off, since the test servers would otherwise work
    // with a different key from the host's. The empty check comes first because back() must not be
    // called on an empty string.
    std::string key = readFile(std::string(DM_ASSETS) + "/netkey.txt");
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
    return key;
}

// What one run leaves behind, copied out of the temporary folder and the servers so that a test
// can look at it after both are gone. The status stays -1 until the host has run.
struct HostRoad {
    int status = -1;
    std::string console, log, loginInfo;
    std::vector<testserver::ConnectionRecord> login, game;
};

// Serves a sample scenario, points the host at it through a login_ip.json under the local
// resource folder's assets/, and plays the script.
HostRoad playRoad(const std::string& scenario, const std::string& script) {
    HostRoad road;
    dmtest::TempDir dir;
    std::map<std::string, testserver::Scenario> scenarios;
    std::string error;
    EXPECT_TRUE(testserver::loadScenarioFile(std::string(DM_SOURCE) + "/tools/testserver/scenarios/" + scenario + ".txt",
                                             scenarios, error))
        << error;
    // The game server starts first because port 0 lets the system choose a free port, which is
    // known only after the start. That port has to be filled into the scenarios before the login
    // server is built from them.
    testserver::TestServer game(netKey(), scenarios["game"]);
    EXPECT_TRUE(game.start(0));
    testserver::fillGamePort(scenarios, game.port());
    testserver::TestServer login(netKey(), scenarios["login"]);
    EXPECT_TRUE(login.start(0));

    std::filesystem::create_directories(dir.file("res/assets/localization"));
    // The port is the one the login server was just given, so this file can be written only after
    // its start.
    const std::string entry = "{\"Ip\": \"127.0.0.1\", \"host\": \"localhost\", \"Port\": " + std::to_string(login.port()) + "}";
    const std::string list = "[" + entry + ", " + entry + "]";
    // All three lists hold the same local entry twice, so whichever list or entry the host picks,
    // it reaches the test server. The unnamed stream closes at the end of the statement, which
    // puts the file on disk before the host starts.
    std::ofstream(dir.file("res/assets/localization/login_ip.json"))
        << "{\"Ip_Port\": " << list << ", \"Ip_Port_neiwang\": " << list << ", \"Ip_Port_unknown\": " << list << "}\n";
    std::ofstream(dir.file("road.txt")) << script;

    const std::string out = dir.file("console.txt");
    // No number of seconds is passed, unlike in the plain start-up run: the script decides how
    // long the host runs.
    const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS + "' --writable '" +
                                dir.file("writable") + "/' --local-res '" + dir.file("res") + "' --key-file '" +
                                dir.file("keys/device.key") + "' --console --real-time --script '" +
                                dir.file("road.txt") + "' > '" + out + "' 2>&1";
    road.status = std::system(command.c_str());
    road.console = readFile(out);
    road.log = readFile(dir.file("gamelog.txt"));
    road.loginInfo = readFile(dir.file("writable/LoginInfo.bin"));
    // The records are fetched after the host has ended, so they cover the whole road.
    road.login = login.connections();
    road.game = game.connections();
    login.stop();
    game.stop();
    return road;
}

// Flattens all connections into one list of type and id pairs, in order of arrival within each
// connection. The borders between connections are lost: two connections with one frame each look
// like one connection with two.
std::vector<std::pair<int, int>> keys(const std::vector<testserver::ConnectionRecord>& records) {
    std::vector<std::pair<int, int>> out;
    for (const auto& r : records)
        for (const auto& f : r.frames) out.emplace_back(f.type, f.id);
    return out;
}

// An unusual text, so that finding it in an output can only mean the password was written there.
const char kPassword[] = "Host-road-pw7";

TEST(HostRun, TheReturningRoadReachesTheHomeScreen) {
    // A server index before any list: the call's assertion line, and the script goes on.
    const HostRoad road = playRoad("returning", std::string("until swith to the statup status[4] 20\n"
                                                            "server 5\n"
                                                            "login marsh ") + kPassword + "\n"
                                                            "until open the interface[7] 10\n"
                                                            "server 0\n"
                                                            "until open the interface[16] CHomePageLayer 10\n");
    ASSERT_EQ(road.status, 0) << road.console;
    EXPECT_NE(road.console.find("connectGameServer Index>= 0 && Index<g_gsServerList.size() "), std::string::npos);
    // The login side is compared whole: one frame, {1, 6}, over all connections. On the game side
    // only the first frame is fixed, so the traffic that follows on the way to the home screen may
    // change freely.
    const std::vector<std::pair<int, int>> login = {{1, 6}};
    EXPECT_EQ(keys(road.login), login);
    // Both levels are checked before the indexing below, which would be undefined on an empty
    // vector.
    ASSERT_FALSE(road.game.empty());
    ASSERT_FALSE(road.game[0].frames.empty());
    EXPECT_EQ(road.game[0].frames[0].type, 2);
    EXPECT_EQ(road.game[0].frames[0].id, 29);
    // This also gives the password search below something to search, as an empty file would pass
    // it without proving anything.
    EXPECT_FALSE(road.loginInfo.empty()) << "LoginInfo.bin in the writable folder";
    for (const std::string* text : {&road.console, &road.log, &road.loginInfo})
        EXPECT_EQ(text->find(kPassword), std::string::npos) << *text;
}

TEST(HostRun, TheNewPlayerRoadCreatesARoleAndReachesTheFirstStart) {
    // The script waits for each screen before giving the command that needs it: a server is picked
    // after interface 7 has opened, and the role is created after interface 6. Interface 42 is the
    // goal.
    const HostRoad road = playRoad("new", std::string("until swith to the statup status[4] 20\n"
                                                      "login fern ") + kPassword + "\n"
                                                      "until open the interface[7] 10\n"
                                                      "server 0\n"
                                                      "until open the interface[6] 10\n"
                                                      "create-role Fern 1\n"
                                                      "until open the interface[42] CStartArmatureLayer 10\n");
    ASSERT_EQ(road.status, 0) << road.console;
    // The whole game traffic is compared, in order, so an additional or repeated frame on this
    // road fails the test.
    const std::vector<std::pair<int, int>> game = {{2, 29}, {2, 4}, {17, 1}};
    EXPECT_EQ(keys(road.game), game);
    for (const std::string* text : {&road.console, &road.log, &road.loginInfo})
        EXPECT_EQ(text->find(kPassword), std::string::npos);
}

TEST(HostRun, AnUntilThatTimesOutStopsTheRunAndNamesItsText) {
    // The failed login keeps interface 7 from opening, so the last wait runs out after its 2 s. It
    // is the third script line, which is the number the message must name.
    const HostRoad road = playRoad("login-error", std::string("until swith to the statup status[4] 20\n"
                                                              "login marsh ") + kPassword + "\n"
                                                              "until Interface{7} 2\n");
    // A wait that runs out has to show in the exit status too, otherwise a broken road would look
    // like a finished one.
    EXPECT_NE(road.status, 0);
    EXPECT_NE(road.console.find("line 3: \"Interface{7}\" did not appear within 2 s"), std::string::npos) << road.console;
    EXPECT_NE(road.console.find("system tip{文本267}"), std::string::npos) << "error 3 shows string 267";
    EXPECT_EQ(road.console.find(kPassword), std::string::npos);
}

}  // namespace
