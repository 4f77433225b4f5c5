// The replies through the real network front: the test server pushes a batch of them right
// after the key block, the network thread queues them, the frame's network step dispatches
// them, and the model shows each one.
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "Data/doc/MyseriousTreasureData.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/Network.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "UI/Common/CommonFunc.h"
#include "replies_fixture.h"
#include "scenario.h"
#include "test_server.h"

using namespace replytest;

namespace {

const char kKey[] = "R3PL13S";

// Item 60001 x 4; GM gold 4321; boxes 1 and 3 (state 2); the extra-charge steps (bytes 1..);
// a stage enter with two drop ids and its result; the month card's 50 shop currency and 30 days.
const char kScenario[] = R"(server game
greet 11 18 u8:1 u8:2 u16:60001 u32:4 u64:77
greet 3 3 u8:3 u32:4321
greet 14 4 u8:2 u8:1 u8:2 zero:13 u8:3 u8:2 zero:13
greet 14 8 u8:1 u8:2 u8:3 u8:4 zero:492
greet 6 1 u8:2 u16:5 u16:6
greet 6 2 u32:120 u32:340
greet 11 7 u8:1 u8:9 u16:0 u32:50 u64:0 u32:2592000
)";

class RepliesLoopbackTest : public RepliesTest {
protected:
    void SetUp() override {
        RepliesTest::SetUp();
        std::map<std::string, testserver::Scenario> scenarios;
        std::string error;
        ASSERT_TRUE(testserver::parseScenarios(kScenario, scenarios, error)) << error;
        Net::initializeNetwork();
        ASSERT_TRUE(Net::setKeyBlockKey(kKey));
        server_ = std::make_unique<testserver::TestServer>(kKey, scenarios["game"]);
        ASSERT_TRUE(server_->start(0, "127.0.0.1"));
        GameNet::initializeGameNetwork();
        GameNet::initializeGameMsgTypeHandle();
        Net::NetTcpUnit* unit = GameNet::getTcpUnit();
        ASSERT_NE(unit, nullptr);
        unit->InitializeIpAdderss("127.0.0.1", server_->port());
        unit->Start();
    }
    void TearDown() override {
        GameNet::uninitializeGameNetwork();
        Net::uninitializeNetwork();
        Net::clearKeyBlockKey();
        if (server_) server_->stop();
        RepliesTest::TearDown();
    }
    // Runs the frame's network step until done() holds, at most 5 s.
    template <typename Done>
    bool tickUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            GameNet::tickGameNetwork(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::unique_ptr<testserver::TestServer> server_;
};

TEST_F(RepliesLoopbackTest, APushedBatchLandsInTheModel) {
    g_iMissionID = 10101;
    g_iPVEOrPVP = 1;
    Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_Checkpoint);
    Dunmarrow::Data::g_player.SetCurTili(50);
    bool winScreen = false;
    RegisterPopupFactory(Battle::kBattleWinPopup, [&winScreen](const std::any&) { winScreen = true; });
    ASSERT_TRUE(tickUntil([] { return Dunmarrow::Data::g_player.GetGameFlag(4); }))
        << "the batch did not arrive; console: " << (console.empty() ? "" : console.back());
    EXPECT_EQ(ItemPile(60001), 4);
    EXPECT_EQ(role().dwGold, 4321u);
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    EXPECT_EQ(treasure->getBox(0)->cState, 2);
    EXPECT_EQ(treasure->getBox(2)->cState, 2);
    uint8_t record[GameNet::_SSCPlayerData::kSize] = {};
    ASSERT_TRUE(Dunmarrow::Data::WriteRecord(role(), record, sizeof record));
    EXPECT_EQ(std::vector<uint8_t>(record + 241, record + 245), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(role().dwMonthCardLeftTime, 2592000u);
    EXPECT_EQ(role().dwShopCurrency, 50u);
    // The stage: loaded with its drop ids, then answered.
    Battle::CBattleLayerData* battle = Battle::CBattleLayerData::SharedBattleBaseData();
    EXPECT_EQ(battle->DropIds()[0], 5);
    EXPECT_EQ(battle->DropIds()[1], 6);
    EXPECT_FALSE(battle->EffectIds().empty());
    EXPECT_EQ(battle->GetResultState(), 2);
    EXPECT_EQ(g_iRcvBattleExp, 120);
    EXPECT_EQ(g_iRcvBattleGold, 340);
    EXPECT_EQ(role().dwTili, 44u);
    EXPECT_TRUE(winScreen);
    battle->SetBattleType(Battle::BPT_None);
}

}  // namespace
