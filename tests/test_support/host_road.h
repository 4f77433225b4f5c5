#pragma once
// Plays a road script of scripts/roads (or any host script) through the real host binary in
// real time against the two test servers of a scenario (in this process), on one writable
// folder and device key; gives the console and every frame the servers received. For tests
// linked with dm_testserver that define DM_HOST_BINARY, DM_ASSETS and DM_SOURCE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

namespace dmtest {

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RoadRequest {
    std::string server;
    size_t connection;
    int type, id;
    std::vector<uint8_t> payload;
};

struct RoadRun {
    int status = -1;
    std::string console;
    std::vector<RoadRequest> requests;
    const RoadRequest* find(int type, int id) const {
        for (const RoadRequest& r : requests)
            if (r.type == type && r.id == id) return &r;
        return nullptr;
    }
    // (type, id) of every request, login server's first, each server's in arrival order.
    std::vector<std::pair<int, int>> kinds() const {
        std::vector<std::pair<int, int>> out;
        for (const RoadRequest& r : requests) out.emplace_back(r.type, r.id);
        return out;
    }
    // The payloads of the requests of one kind, in the order the servers received them.
    std::vector<std::vector<uint8_t>> payloads(int type, int id) const {
        std::vector<std::vector<uint8_t>> out;
        for (const RoadRequest& r : requests)
            if (r.type == type && r.id == id) out.push_back(r.payload);
        return out;
    }
    int count(int type, int id) const {
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [&](const RoadRequest& r) { return r.type == type && r.id == id; }));
    }
};

class HostRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("res/assets/localization"));
        std::filesystem::create_directories(dir_.file("writable"));
        std::string key = readWholeFile(std::string(DM_ASSETS) + "/netkey.txt");
        desKey_ = key.substr(0, key.find_first_of("\r\n "));
    }

    // The text of a sample scenario of the test server, for a test that adds lines to it.
    static std::string scenarioText(const std::string& scenario) {
        return readWholeFile(std::string(DM_SOURCE) + "/tools/testserver/scenarios/" + scenario + ".txt");
    }
    static std::string roadScript(const std::string& road) {
        return std::string(DM_SOURCE) + "/scripts/roads/" + road + ".txt";
    }

    // Plays scripts/roads/<road>.txt against the scenario. `hostArgs`: further options of the
    // host, as shell words (e.g. "--seed 7").
    RoadRun play(const std::string& road, const std::string& scenario, const std::string& hostArgs = "") {
        return playScript(roadScript(road), scenarioText(scenario), "console-" + road + ".txt", hostArgs);
    }

    // The same with `replace` swapping one line of the scenario for another.
    RoadRun playReplacing(const std::string& road, const std::string& scenario,
                          const std::pair<std::string, std::string>& replace, const std::string& hostArgs = "") {
        std::string text = scenarioText(scenario);
        const size_t at = text.find(replace.first);
        EXPECT_NE(at, std::string::npos) << replace.first;
        if (at != std::string::npos) text.replace(at, replace.first.size(), replace.second);
        return playScript(roadScript(road), text, "console-" + road + ".txt", hostArgs);
    }

    // Plays any host script against a scenario given as text; a scenario that does not parse or
    // a server that does not start fails the test and plays nothing (status stays -1).
    RoadRun playScript(const std::string& script, const std::string& scenarioText, const std::string& consoleName,
                       const std::string& hostArgs = "") {
        RoadRun run;
        std::map<std::string, testserver::Scenario> scenarios;
        std::string error;
        if (!testserver::parseScenarios(scenarioText, scenarios, error)) {
            ADD_FAILURE() << error;
            return run;
        }
        testserver::TestServer game(desKey_, scenarios["game"]);
        if (!game.start(0)) {
            ADD_FAILURE() << "the game server did not start";
            return run;
        }
        testserver::fillGamePort(scenarios, game.port());
        testserver::TestServer login(desKey_, scenarios["login"]);
        if (!login.start(0)) {
            ADD_FAILURE() << "the login server did not start";
            game.stop();
            return run;
        }

        const std::string entry =
            "{\"Ip\": \"127.0.0.1\", \"host\": \"localhost\", \"Port\": " + std::to_string(login.port()) + "}";
        std::ofstream(dir_.file("res/assets/localization/login_ip.json"))
            << "{\"Ip_Port\": [" << entry << ", " << entry << "], \"Ip_Port_neiwang\": [" << entry << ", " << entry
            << "], \"Ip_Port_unknown\": [" << entry << ", " << entry << "]}\n";
        const std::string out = dir_.file(consoleName);
        const std::string command = std::string("'") + DM_HOST_BINARY + "' --assets '" + DM_ASSETS + "' --writable '" +
                                    dir_.file("writable") + "/' --local-res '" + dir_.file("res") + "' --key-file '" +
                                    dir_.file("keys/device.key") + "' --console --paced --device-info dev-e2e" +
                                    " --script '" + script + "' " + hostArgs + " > '" + out + "' 2>&1";
        run.status = std::system(command.c_str());
        run.console = readWholeFile(out);
        login.stop();
        game.stop();
        const std::pair<const char*, const testserver::TestServer*> servers[] = {{"login", &login}, {"game", &game}};
        for (const auto& s : servers) {
            const auto records = s.second->connections();
            for (size_t c = 0; c < records.size(); ++c)
                for (const auto& f : records[c].frames) run.requests.push_back({s.first, c, f.type, f.id, f.payload});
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

    static void expectNoFaultLines(const RoadRun& run) {
        EXPECT_EQ(run.status, 0) << run.console;
        for (const char* bad : {"layout json/", "TextureCache: cannot find the image", "ASSERT", "Assert failed"})
            EXPECT_EQ(run.console.find(bad), std::string::npos) << bad << "\n" << run.console;
    }

    TempDir dir_;
    std::string desKey_;
};

}  // namespace dmtest
