// The roads of scripts/play end to end: the real host binary in real time, playing the road
// scripts by taps and typing against the test server (in this process), on one writable folder
// and device key. Checked: the requests the server received with their payloads, the screens in
// order on the console, LoginInfo.bin, and that the password shows nowhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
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

constexpr const char* kPassword = "fern-pass";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string textAt(const std::vector<uint8_t>& payload, size_t offset, size_t field) {
    if (offset >= payload.size()) return std::string();
    const size_t end = std::min(payload.size(), offset + field);
    std::string text(payload.begin() + static_cast<long>(offset), payload.begin() + static_cast<long>(end));
    return text.substr(0, text.find('\0'));
}

template <class T>
T numberAt(const std::vector<uint8_t>& payload, size_t offset) {
    T value = 0;
    if (offset + sizeof value <= payload.size()) std::memcpy(&value, payload.data() + offset, sizeof value);
    return value;
}

struct Request {
    std::string server;
    size_t connection;
    int type, id;
    std::vector<uint8_t> payload;
};

struct RoadRun {
    int status = -1;
    std::string console;
    std::vector<Request> requests;
    const Request* find(int type, int id) const {
        for (const Request& r : requests)
            if (r.type == type && r.id == id) return &r;
        return nullptr;
    }
    std::vector<std::pair<int, int>> kinds() const {
        std::vector<std::pair<int, int>> out;
        for (const Request& r : requests) out.emplace_back(r.type, r.id);
        return out;
    }
};

class LoginRoads : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("res/assets/localization"));
        std::filesystem::create_directories(dir_.file("writable"));
        std::string key = readFile(std::string(DM_ASSETS) + "/netkey.txt");
        key = key.substr(0, key.find_first_of("\r\n "));
        desKey_ = key;
    }

    // Plays scripts/roads/<road>.txt against the scenario (a file of the test server's samples,
    // with `replace` swapping one line for another).
    RoadRun play(const std::string& road, const std::string& scenario,
                 std::pair<std::string, std::string> replace = {}) {
        RoadRun run;
        std::string text = readFile(std::string(DM_SOURCE) + "/tools/testserver/scenarios/" + scenario + ".txt");
        if (!replace.first.empty()) {
            const size_t at = text.find(replace.first);
            EXPECT_NE(at, std::string::npos) << replace.first;
            if (at != std::string::npos) text.replace(at, replace.first.size(), replace.second);
        }
        std::map<std::string, testserver::Scenario> scenarios;
        std::string error;
        EXPECT_TRUE(testserver::parseScenarios(text, scenarios, error)) << error;
        testserver::TestServer game(desKey_, scenarios["game"]);
        EXPECT_TRUE(game.start(0));
        testserver::fillGamePort(scenarios, game.port());
        testserver::TestServer login(desKey_, scenarios["login"]);
        EXPECT_TRUE(login.start(0));

        const std::string entry =
            "{\"Ip\": \"127.0.0.1\", \"host\": \"localhost\", \"Port\": " + std::to_string(login.port()) + "}";
        std::ofstream(dir_.file("res/assets/localization/login_ip.json"))
            << "{\"Ip_Port\": [" << entry << ", " << entry << "], \"Ip_Port_neiwang\": [" << entry << ", " << entry
            << "], \"Ip_Port_unknown\": [" << entry << ", " << entry << "]}\n";
        const std::string out = dir_.file("console-" + road + ".txt");
        const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS + "' --writable '" +
                                    dir_.file("writable") + "/' --local-res '" + dir_.file("res") + "' --key-file '" +
                                    dir_.file("keys/device.key") + "' --console --real-time --device-info dev-e2e" +
                                    " --script '" + DM_SOURCE + "/scripts/roads/" + road + ".txt' > '" + out + "' 2>&1";
        run.status = std::system(command.c_str());
        run.console = readFile(out);
        login.stop();
        game.stop();
        const struct {
            const char* name;
            const testserver::TestServer& server;
        } servers[] = {{"login", login}, {"game", game}};
        for (const auto& s : servers) {
            const auto records = s.server.connections();
            for (size_t c = 0; c < records.size(); ++c)
                for (const auto& f : records[c].frames) run.requests.push_back({s.name, c, f.type, f.id, f.payload});
        }
        return run;
    }

    static void expectInOrder(const std::string& console, const std::vector<std::string>& lines) {
        size_t from = 0;
        for (const std::string& line : lines) {
            const size_t at = console.find(line, from);
            ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << console;
            from = at + line.size();
        }
    }

    void expectCleanRun(const RoadRun& run) {
        EXPECT_EQ(run.status, 0) << run.console;
        for (const char* bad : {"layout json/", "TextureCache: cannot find the image", "ASSERT", "Assert failed"})
            EXPECT_EQ(run.console.find(bad), std::string::npos) << bad << "\n" << run.console;
        EXPECT_EQ(run.console.find(kPassword), std::string::npos) << "the password reached the console";
        EXPECT_EQ(readFile(dir_.file("gamelog.txt")).find(kPassword), std::string::npos);
        EXPECT_EQ(readFile(dir_.file("writable/LoginInfo.bin")).find(kPassword), std::string::npos);
    }

    dmtest::TempDir dir_;
    std::string desKey_;
};

TEST_F(LoginRoads, NewPlayerTypesInChoosesTheSecondServerAndCreatesARole) {
    const RoadRun run = play("new", "new");
    expectCleanRun(run);
    expectInOrder(run.console, {"open the interface[24] CLogoLayer", "open the interface[1] CLoginLayer",
                                "open the interface[7] SelectServerLayer", "open the interface[2] CLoginSelectServerLayer",
                                "open the interface[7] SelectServerLayer", "open the interface[6] CPlayerSelectLayer",
                                "open the interface[3] CCreateNameLayer", "open the interface[42] CStartArmatureLayer"});
    const std::vector<std::pair<int, int>> expected = {{1, 6}, {2, 29}, {2, 4}, {17, 1}};
    EXPECT_EQ(run.kinds(), expected);

    const Request* login = run.find(1, 6);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(textAt(login->payload, 16, 72), "fern");
    EXPECT_EQ(textAt(login->payload, 88, 24), kPassword);
    const Request* game = run.find(2, 29);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(textAt(game->payload, 0, 72), "fern");
    EXPECT_EQ(numberAt<uint64_t>(game->payload, 72), 0x0102030405060708u);
    EXPECT_EQ(numberAt<uint16_t>(game->payload, 84), 2) << "the second server";
    const Request* role = run.find(2, 4);
    ASSERT_NE(role, nullptr);
    ASSERT_EQ(role->payload.size(), 25u);
    EXPECT_EQ(textAt(role->payload, 0, 24), "Fernwood");
    EXPECT_EQ(role->payload[24], 1) << "gender 1";
    const Request* phone = run.find(17, 1);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(numberAt<uint16_t>(phone->payload, 0), 7);
    EXPECT_EQ(textAt(phone->payload, 2, 7), "dev-e2e");
    EXPECT_TRUE(std::filesystem::exists(dir_.file("writable/LoginInfo.bin")));
}

TEST_F(LoginRoads, ReturningPlayerFindsTheRememberedLoginAndServer) {
    ASSERT_EQ(play("new", "new").status, 0);
    const auto written = std::filesystem::last_write_time(dir_.file("writable/LoginInfo.bin"));
    const RoadRun run = play("returning", "returning");
    expectCleanRun(run);
    // dump screen lists the topmost widget first: the password field lies above the account label.
    expectInOrder(run.console, {"open the interface[1] CLoginLayer",
                                "Password | TextField | tag 6 | name Password | text *********",
                                "AccountText | Label | tag 1 | name AccountText | text fern",
                                "open the interface[7] SelectServerLayer", "name Label_name | text Old_Harbour",
                                "open the interface[16] CHomePageLayer"});
    ASSERT_FALSE(run.requests.empty());
    const Request* login = run.find(1, 6);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(textAt(login->payload, 16, 72), "fern");
    EXPECT_EQ(textAt(login->payload, 88, 24), kPassword) << "the remembered password was sent";
    const Request* game = run.find(2, 29);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(textAt(game->payload, 0, 72), "marsh") << "the account of the reply";
    EXPECT_EQ(numberAt<uint64_t>(game->payload, 72), 0x1122334455667788u);
    EXPECT_EQ(numberAt<uint16_t>(game->payload, 84), 2) << "the server chosen on the new road";
    EXPECT_EQ(run.find(2, 4), nullptr);
    EXPECT_GE(std::filesystem::last_write_time(dir_.file("writable/LoginInfo.bin")), written);
}

TEST_F(LoginRoads, ADroppedGameConnectionIsRetriedFromTheDisconnectBox) {
    ASSERT_EQ(play("new", "new").status, 0);
    const RoadRun run = play("reconnect", "returning", {"on 2 7 reply 2 7", "on 2 7 drop"});
    expectCleanRun(run);
    expectInOrder(run.console, {"open the interface[7] SelectServerLayer", "open the interface[16] CHomePageLayer", "system tip{网络连接异常",
                                "CNetDisconnectTipsLayer", "system tip{重新连接成功}"});
    const Request* heartbeat = run.find(2, 7);
    ASSERT_NE(heartbeat, nullptr);
    const Request* again = run.find(2, 31);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->server, "game");
    EXPECT_EQ(again->connection, heartbeat->connection + 1) << "on a new connection";
    EXPECT_EQ(numberAt<uint16_t>(again->payload, 84), 2);
    const size_t reconnected = run.console.find("system tip{重新连接成功}");
    EXPECT_EQ(run.console.find("open the interface[", reconnected), std::string::npos) << "no screen changes";
}

}  // namespace
