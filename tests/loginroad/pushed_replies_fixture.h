#pragma once
// The real network front after the returning road against the test server, for tests that have
// the game server push a batch of replies: the console is gathered under a lock (the network
// thread logs too) and frames run until a line shows.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/login/LoginValues.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/Network.h"
#include "loginroad/road_fixture.h"
#include "loginroad/road_servers.h"

namespace roadtest {

class PushedRepliesTest : public RoadTest {
protected:
    explicit PushedRepliesTest(const char* key) : key_(key) {}

    void SetUp() override {
        RoadTest::SetUp();
        eng::Console::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> guard(lock_);
            console_.push_back(line);
        });
        Dunmarrow::GameNet::setNetRequestSink(nullptr);
        Dunmarrow::Logger::initializeLogger(dir_.file("gamelog.txt").c_str(), 0);
        Dunmarrow::Net::initializeNetwork();
        Dunmarrow::Net::setKeyBlockKey(key_);
        Dunmarrow::GameNet::initializeGameNetwork();
        Dunmarrow::GameNet::initializeGameMsgTypeHandle();
        if (!director()->hasFrameHook()) director()->setFrameHook(&Dunmarrow::Engine::appLoopEveyFrame);
    }
    // The model's own state is cleared between the servers' stop and the logger's close.
    virtual void clearModel() {}
    void TearDown() override {
        Dunmarrow::GameNet::uninitializeGameNetwork();
        Dunmarrow::Net::uninitializeNetwork();
        Dunmarrow::Net::clearKeyBlockKey();
        for (auto& s : servers_) s.second->stop();
        clearModel();
        Dunmarrow::Logger::uninitializeLogger();
        Dunmarrow::Config::resetGameConfig();
        RoadTest::TearDown();
    }
    bool seen(const std::string& text) {
        std::lock_guard<std::mutex> guard(lock_);
        for (const std::string& l : console_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    template <class Done>
    bool framesUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void playReturningRoad() {
        startRoadServers("returning", key_, servers_);
        if (::testing::Test::HasFatalFailure()) return;
        Dunmarrow::Data::initializeLoginInfo("marsh", "Pw-of-Marsh9");
        Dunmarrow::GameNet::connectLoginServer();
        ASSERT_TRUE(framesUntil([this] { return seen("Interface{7}"); }));
        Dunmarrow::GameNet::connectGameServer(0);
        ASSERT_TRUE(framesUntil([this] { return seen("Interface{16} CHomePageLayer is not available"); }));
    }

    static constexpr auto kWait = std::chrono::seconds(10);
    const char* key_;
    RoadServers servers_;
    std::mutex lock_;
};

}  // namespace roadtest
