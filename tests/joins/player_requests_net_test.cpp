// The player's own requests through the real network front, its transport unit and network
// thread, to the test server: the bytes the server receives are the payloads the model built.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/Network.h"
#include "player/role_fixture.h"
#include "System/BattleLayerData.h"
#include "System/WarFront.h"
#include "UI/Common/CommonFunc.h"
#include "test_server.h"

namespace {

using namespace roletest;

// Starts a test server and the client's network in one process, lets the game code send its
// requests, and compares the frames the server received byte by byte. The key is given to both
// ends before the connection starts, and a test body runs only once the client reports itself
// connected. Sending happens on another thread, so results are read after a bounded wait.
const char kKey[] = "J01NK3Y";
// Upper limit in milliseconds for each wait, both for the connection and for the frames; a wait
// ends as soon as its condition holds.
constexpr int kWaitMs = 5000;

// Tests the condition before the clock, so one that already holds returns at once and it is tried
// at least once. The steady clock keeps changes of the system time from stretching or cutting the
// limit.
template <typename Pred>
bool waitUntil(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Lowest byte first, four bytes a value: 1 becomes 01 00 00 00. The unsigned cast makes the shift
// well defined for negative values too.
std::vector<uint8_t> le32(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

class PlayerRequestsOnTheWire : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        SetPlayerRequestSink(nullptr);  // the network manager this time
        Net::initializeNetwork();
        Net::setKeyBlockKey(kKey);
        server_ = std::make_unique<testserver::TestServer>(kKey, testserver::Scenario());
        // Port 0 lets the system choose a free port, so the real number is asked for only after
        // the start.
        ASSERT_TRUE(server_->start(0, "127.0.0.1"));
        GameNet::initializeGameNetwork();
        Net::NetTcpUnit* unit = GameNet::getTcpUnit();
        ASSERT_NE(unit, nullptr);
        unit->InitializeIpAdderss("127.0.0.1", server_->port());
        unit->Start();
        ASSERT_TRUE(waitUntil([] { return GameNet::g_GameNetManager->IsConnect(); })) << "key block not taken";
    }
    void TearDown() override {
        // This also runs when an assertion in SetUp ended it early. The client side is taken down
        // before the server it talks to.
        GameNet::uninitializeGameNetwork();
        Net::uninitializeNetwork();
        Net::clearKeyBlockKey();
        if (server_) server_->stop();
        RoleTest::TearDown();
    }
    std::unique_ptr<testserver::TestServer> server_;
};

TEST_F(PlayerRequestsOnTheWire, BattleValuesAndDeckPlacementArriveAsBuilt) {
    g_player.InitializeActorData(Role());
    ASSERT_NE(PutHeroRecord(2001, 1, 0), nullptr);
    ASSERT_NE(PutHeroRecord(1001, 2, 1), nullptr);
    const int32_t first = static_cast<int32_t>(g_player.GetDeckHero(0)->GetHeroBattleStrength());
    const int32_t second = static_cast<int32_t>(g_player.GetDeckHero(1)->GetHeroBattleStrength());
    // With equal strengths a swapped order would produce the same bytes and go unnoticed.
    ASSERT_NE(first, second) << "the order must show on the wire";

    Game::SendHeroBattleValToServer(false);
    g_player.ClearAutoBattleHero();
    g_player.BeginAutoBattleHero();
    // The eight bytes of the unique id all differ, so any wrong byte order shows in the payload.
    ASSERT_NE(g_player.AddNewHero(3001, 0x0102030405060708ull), nullptr);
    g_player.EndAutoBattleHero();
    g_player.AutoBattleHeroInDeck();

    ASSERT_TRUE(server_->waitForFrames(0, 2, kWaitMs));
    const std::vector<testserver::ReceivedFrame> frames = server_->connections()[0].frames;
    ASSERT_EQ(frames.size(), 2u);
    const struct {
        uint8_t type, id;
        std::vector<uint8_t> payload;
    } expected[] = {
        {2, 10, le32({first, second})},  // position order, no count field
        {4, 4, {2, 8, 7, 6, 5, 4, 3, 2, 1}},  // position 2, then the unique id, little-endian
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].type, expected[i].type) << i;
        EXPECT_EQ(frames[i].id, expected[i].id) << i;
        EXPECT_EQ(frames[i].payload, expected[i].payload) << i;
        EXPECT_TRUE(frames[i].checksumOk && frames[i].lengthOk && frames[i].sequenceOk) << i;
    }
}

// A won stage's end: the pick-up report, then the result, as the server receives them.
TEST_F(PlayerRequestsOnTheWire, ABattleEndArrivesAsBuilt) {
    Battle::CBattleLayerData& data = *Battle::CBattleLayerData::SharedBattleBaseData();
    g_iPVEOrPVP = 1;
    g_iMissionID = 10101;
    data.SetBattleType(Battle::BPT_Checkpoint);
    // AddGold takes a difference, so subtracting the present amount brings the total to 1234
    // whatever was there before.
    data.AddGold(1234 - data.GetGold());
    data.SetBoxes(2);
    Front::g_WarFront.SetResult(1);
    Front::g_WarFront.SetDeadNum(2);
    data.sendMsg();

    ASSERT_TRUE(server_->waitForFrames(0, 2, kWaitMs));
    const std::vector<testserver::ReceivedFrame> frames = server_->connections()[0].frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].type, 6);
    EXPECT_EQ(frames[0].id, 23);
    // 1234 is 0x04D2, sent low byte first as D2 04 00 00; the box count of 2 follows.
    EXPECT_EQ(frames[0].payload, (std::vector<uint8_t>{0xD2, 0x04, 0, 0, 2, 0}));
    EXPECT_EQ(frames[1].type, 6);
    EXPECT_EQ(frames[1].id, 2);
    // Mission 10101 is 0x2775, hence 75 27 00 00.
    EXPECT_EQ(frames[1].payload, (std::vector<uint8_t>{0x75, 0x27, 0, 0, 1, 1})) << "mission, won, 2 stars";
    for (const auto& f : frames) EXPECT_TRUE(f.checksumOk && f.lengthOk && f.sequenceOk);
    Front::g_WarFront.SetDeadNum(0);
    data.SetBattleType(Battle::BPT_None);
}

}  // namespace
