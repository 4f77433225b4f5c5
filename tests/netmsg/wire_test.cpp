// The catalogue's requests through the real network front, transport unit and network thread
// to the test server: what the server records is what the builders made, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/Network.h"
#include "test_server.h"

using namespace Dunmarrow;
using namespace Dunmarrow::GameNet;

namespace {

// The client side and the test server are given this same key; the connection counts as made once
// the key block is taken.
const char kKey[] = "C4TAL0G";
constexpr int kWaitMs = 5000;

// Polls about once a millisecond and tests the condition before the clock, so one that already
// holds succeeds at once. The steady clock keeps the limit right if the system time is changed.
template <typename Pred>
bool waitUntil(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class CatalogueOnTheWire : public ::testing::Test {
protected:
    // The order matters: the key is set before the unit starts, and the server listens first
    // because port 0 lets the system choose a port, known only afterwards. The wait at the end is
    // needed because a packet sent before the key has arrived is released instead of sent.
    void SetUp() override {
        Net::initializeNetwork();
        Net::setKeyBlockKey(kKey);
        server_ = std::make_unique<testserver::TestServer>(kKey, testserver::Scenario());
        ASSERT_TRUE(server_->start(0, "127.0.0.1"));
        initializeGameNetwork();
        Net::NetTcpUnit* unit = getTcpUnit();
        ASSERT_NE(unit, nullptr);
        unit->InitializeIpAdderss("127.0.0.1", server_->port());
        unit->Start();
        ASSERT_TRUE(waitUntil([] { return g_GameNetManager->IsConnect(); })) << "key block not taken";
    }
    // The delay hook goes first, since it refers to a local of the finished test body. The game
    // network is closed before the network layer it runs on, and the server last. GoogleTest also
    // calls this after a failed SetUp, hence the null check.
    void TearDown() override {
        setNetDelayHook(nullptr);
        uninitializeGameNetwork();
        Net::uninitializeNetwork();
        Net::clearKeyBlockKey();
        if (server_) server_->stop();
    }
    std::unique_ptr<testserver::TestServer> server_;
};

TEST_F(CatalogueOnTheWire, RequestsArriveAsBuilt) {
    int overlays = 0;
    setNetDelayHook([&](bool) { ++overlays; });
    const SNetRequest sent[] = {
        Build_NGL_GameLogin("acct", 0x0102030405060708ull, 0, 3, {1, 0, 0}, {2, 0, 0}),
        Build_NET_GS_BATTLE_WORLDBOSS_CHALLEGE(),  // empty payloads travel too
        Build_NGE_GS_EQUIP_SELL(std::vector<uint64_t>(255, 0x1111)),
        Build_NET_GM_SEND(("/gm " + std::string(4090, 'c')).c_str()),  // the largest payload
        Build_NET_GS_PHONE_INFO(std::string(3000, 'd').c_str()),
    };
    for (const SNetRequest& r : sent) ASSERT_TRUE(SendNetRequest(r, ENetWait::Spinner)) << NetRequestName(r.type, r.id);
    // The read-key callbacks' variant shares the queue.
    ASSERT_TRUE(PushNetRequest(*getTcpUnit(), Build_NLL_Login_Merge(13, {}, {}, "", "", "{}")));
    // One overlay for each of the five SendNetRequest calls; PushNetRequest adds none.
    EXPECT_EQ(overlays, 5);

    const size_t total = std::size(sent) + 1;
    // The frames are sent by another thread, so the test has to wait for all six (five in the
    // array and the pushed one) before it reads the record.
    ASSERT_TRUE(server_->waitForFrames(0, total, kWaitMs));
    const std::vector<testserver::ReceivedFrame> frames = server_->connections()[0].frames;
    ASSERT_EQ(frames.size(), total);
    // Comparing by index also checks the order: the requests have to arrive in the order they were
    // queued.
    for (size_t i = 0; i < std::size(sent); ++i) {
        EXPECT_EQ(frames[i].type, sent[i].type) << i;
        EXPECT_EQ(frames[i].id, sent[i].id) << i;
        EXPECT_EQ(frames[i].payload, sent[i].payload) << i;
        EXPECT_TRUE(frames[i].checksumOk && frames[i].lengthOk && frames[i].sequenceOk) << i;
    }
    EXPECT_EQ(frames.back().type, 1);
    EXPECT_EQ(frames.back().id, 6);
    // The payload is 1040 bytes long although two of the texts are empty.
    EXPECT_EQ(frames.back().payload.size(), 1040u);
}

}  // namespace
