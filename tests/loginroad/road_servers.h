#pragma once
// Starts the two test servers of a road scenario on free ports: the game server first, so that
// the login reply carries its port, then the login server, and points every login entry at it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "Config/GameConfig.h"
#include "Data/login/LoginValues.h"
#include "test_server.h"

namespace roadtest {

using RoadServers = std::map<std::string, std::unique_ptr<testserver::TestServer>>;

inline void startRoadServers(const std::string& scenario, const char* key, RoadServers& servers) {
    std::map<std::string, testserver::Scenario> scenarios;
    std::string error;
    const std::string file = std::string(DM_SOURCE) + "/tools/testserver/scenarios/" + scenario + ".txt";
    ASSERT_TRUE(testserver::loadScenarioFile(file, scenarios, error)) << error;
    servers["game"] = std::make_unique<testserver::TestServer>(key, scenarios["game"]);
    ASSERT_TRUE(servers["game"]->start(0));
    testserver::fillGamePort(scenarios, servers["game"]->port());
    servers["login"] = std::make_unique<testserver::TestServer>(key, scenarios["login"]);
    ASSERT_TRUE(servers["login"]->start(0));
    for (Dunmarrow::Data::SLoginServerEntry& e : Dunmarrow::Data::g_LoginInfo) {
        std::snprintf(e.szIp, sizeof e.szIp, "127.0.0.1");
        std::snprintf(e.szHost, sizeof e.szHost, "localhost");
        e.wPort = servers["login"]->port();
    }
    Dunmarrow::Data::g_bIsHost = 0;
}

}  // namespace roadtest
