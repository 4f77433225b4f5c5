// The replies through the real network front: after the returning road against the test
// server, the game server pushes a batch of them, the network thread queues them, the frame's
// network step dispatches them, and the model shows each one, the stage's result moving the
// story progress.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <mutex>
#include <thread>

#include "Core/Logger.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Bag.h"
#include "Data/role/Item.h"
#include "Data/role/RecordIO.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/Network.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "UI/Seams/PopupRegistry.h"
#include "loginroad/road_fixture.h"
#include "loginroad/road_servers.h"
#include "test_server.h"

namespace replytest {
namespace {

using namespace Dunmarrow;
using roadtest::Bytes;

// Given both to the client's key setting and to the test servers; the two ends have to agree for
// the frames to be readable.
const char kKey[] = "R3PL13S";
// The limit for each wait on its own, not for the whole test.
constexpr auto kWait = std::chrono::seconds(10);
// The returning road's progress mission, the story chapter's third; the result opens the fourth.
constexpr uint32_t kStage = 10103;

class RepliesOnTheWire : public roadtest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        eng::Console::setSink([this](const std::string& line) {
            // Console lines can come from the network thread while the test thread searches them,
            // so both sides take the lock.
            std::lock_guard<std::mutex> guard(lock_);
            console_.push_back(line);
        });
        // With no sink set, requests are not diverted to a recorder; this test needs them to go
        // out over the connection.
        GameNet::setNetRequestSink(nullptr);
        Logger::initializeLogger(dir_.file("gamelog.txt").c_str(), 0);
        Net::initializeNetwork();
        Net::setKeyBlockKey(kKey);
        GameNet::initializeGameNetwork();
        GameNet::initializeGameMsgTypeHandle();
        // The frame hook is what runs the network step. Without it the frames below would pass and
        // the queued replies would stay undispatched.
        if (!director()->hasFrameHook()) director()->setFrameHook(&Engine::appLoopEveyFrame);
    }
    void TearDown() override {
        // The client side closes first and the servers stop after it, so the client is not left
        // running against servers that are gone.
        GameNet::uninitializeGameNetwork();
        Net::uninitializeNetwork();
        Net::clearKeyBlockKey();
        for (auto& s : servers_) s.second->stop();
        Battle::CBattleLayerData::SharedBattleBaseData()->SetBattleType(Battle::BPT_None);
        CMyseriousTreasureUIData::getInstance()->ReleaseLoginData();
        // The win pop-up's factory refers to a local variable of the test body, which no longer
        // exists at this point.
        ClearPopupFactories();
        g_iMissionID = 0;
        g_iPVEOrPVP = 0;
        Logger::uninitializeLogger();
        Config::resetGameConfig();
        RoadTest::TearDown();
    }
    bool seen(const std::string& text) {
        std::lock_guard<std::mutex> guard(lock_);
        for (const std::string& l : console_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Runs frames on the calling thread until the condition holds, and returns false after kWait.
    // The condition is checked before the first frame, so one that already holds costs no frame.
    template <class Done>
    bool framesUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Each pass reports a sixtieth of a second to the game, however little real time went
            // by, so game time runs apart from the clock that limits the wait.
            frame(1.0f / 60.0f);
            // Gives the network thread a chance to receive and queue before the next frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void playReturningRoad() {
        roadtest::startRoadServers("returning", kKey, servers_);
        // A fatal failure inside startRoadServers returns only from that function, so it has to be
        // checked here before connecting to servers that may not be running.
        if (::testing::Test::HasFatalFailure()) return;
        Data::initializeLoginInfo("marsh", "Pw-of-Marsh9");
        GameNet::connectLoginServer();
        // Progress is read from console text: interface 7 must be announced before the game server
        // is chosen.
        ASSERT_TRUE(framesUntil([this] { return seen("Interface{7}"); }));
        GameNet::connectGameServer(0);
        // The home page has no screen in this test, so the line saying it is not available marks
        // the end of the road.
        ASSERT_TRUE(framesUntil([this] { return seen("Interface{16} CHomePageLayer is not available"); }));
    }
    static const GameNet::_SSCPlayerData& role() { return Data::g_player.GetPlayerData(); }

    roadtest::RoadServers servers_;
    std::mutex lock_;
};

TEST_F(RepliesOnTheWire, APushedBatchLandsInTheModelAndTheStageResultMovesTheStory) {
    playReturningRoad();
    ASSERT_EQ(Data::g_PassMissionInfo.dwMissionId, kStage) << "the road's task info";
    const SMissionBaseData* stage = GGameDataMgr->m_MissionBaseData.GetMissionBaseByID(kStage);
    ASSERT_NE(stage, nullptr);
    const uint32_t stamina = role().dwTili;
    // Guards the unsigned subtraction at the end: with less stamina than the stage costs, the
    // expected value would wrap to a huge number.
    ASSERT_GE(stamina, static_cast<uint32_t>(stage->GetStaminaCost()));

    // The stage screen's choice, as it sets it before it asks to enter.
    g_iMissionID = static_cast<int32_t>(kStage);
    g_iPVEOrPVP = 1;
    Battle::CBattleLayerData* battle = Battle::CBattleLayerData::SharedBattleBaseData();
    battle->SetBattleType(Battle::BPT_Checkpoint);
    // A plain bool is enough, as the pop-up opens during a frame and frames run on this thread.
    bool winScreen = false;
    RegisterPopupFactory(Battle::kBattleWinPopup, [&winScreen](const std::any&) { winScreen = true; });

    // A block of 496 bytes that starts 1, 2, 3, 4 and is zero after that, so a copy shifted by
    // even one byte would not compare equal.
    std::vector<uint8_t> steps(GameNet::SSExtraChargeData::kSize, 0);
    for (uint8_t i = 0; i < 4; ++i) steps[i] = static_cast<uint8_t>(i + 1);
    // The order matters: the stage has to be entered before its result, and the result comes last
    // because its pop-up ends the wait. The month card's second part is 30 x 86400 = 2592000
    // seconds.
    const std::vector<std::pair<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>>> batch = {
        // An award list: item 60001 x 4.
        {{GameNet::NMT_GS_AWARD, GameNet::NET_GS_AWARD_CHARGETOTALEXTRA},
         Bytes().u8(1).u8(2).u16(60001).u32(4).u64(77).out},
        // A GM data set: gold 4321.
        {{GameNet::NMT_GS_GM, GameNet::NET_GS_GM_DATA}, Bytes().u8(3).u32(4321).out},
        // Treasure boxes 1 and 3, both state 2.
        {{GameNet::NMT_GS_ACTIVITY, GameNet::NET_GS_ACTIVITY_TREASURY_INFO},
         Bytes().u8(2).u8(1).u8(2).zeros(13).u8(3).u8(2).zeros(13).out},
        {{GameNet::NMT_GS_ACTIVITY, GameNet::NET_GS_ACTIVITY_EXTRA_CHARGE}, steps},
        // The month card: 50 shop currency, then 30 days left.
        {{GameNet::NMT_GS_AWARD, GameNet::NET_GS_AWARD_MONTHCARD},
         Bytes().u8(1).u8(9).u16(0).u32(50).u64(0).u32(2592000).out},
        // The stage: entered with two drop ids, then won.
        {{GameNet::NMT_GS_BATTLE, GameNet::NET_GS_BATTLE_ENTER}, Bytes().u8(2).u16(5).u16(6).out},
        {{GameNet::NMT_GS_BATTLE, GameNet::NET_GS_BATTLE_RESULT}, Bytes().u32(120).u32(340).out},
    };
    testserver::TestServer& game = *servers_["game"];
    // All frames go out before the client runs another frame, so they can pile up in the queue and
    // must be handled in the order they were pushed.
    for (const auto& m : batch) ASSERT_TRUE(game.pushFrame(m.first.first, m.first.second, m.second));
    ASSERT_TRUE(framesUntil([&winScreen] { return winScreen; })) << "the result, the batch's last message, arrived";

    Data::CItem* item = Data::g_player.GetBag().getItemInBagById(60001);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetPileNum(), 9) << "the road's five tonics and the four awarded";
    // Still exactly 4321 after the stage result reported 340 gold: that amount is held in
    // g_iRcvBattleGold, checked below, and not added to the role here.
    EXPECT_EQ(role().dwGold, 4321u);
    CMyseriousTreasureUIData* treasure = CMyseriousTreasureUIData::getInstance();
    // Boxes 1 and 3 of the message are indices 0 and 2.
    EXPECT_EQ(treasure->getBox(0)->cState, 2);
    EXPECT_EQ(treasure->getBox(2)->cState, 2);
    uint8_t record[GameNet::_SSCPlayerData::kSize] = {};
    ASSERT_TRUE(Data::WriteRecord(role(), record, sizeof record));
    // The block sits at bytes 241 to 736 of the role record, 737 - 241 = 496 bytes, so this checks
    // its place as well as its content.
    EXPECT_EQ(std::vector<uint8_t>(record + 241, record + 737), steps);
    EXPECT_EQ(role().dwMonthCardLeftTime, 2592000u);
    EXPECT_EQ(role().dwShopCurrency, 50u);
    EXPECT_TRUE(Data::g_player.GetGameFlag(4));

    // The stage: its loading started with the drop ids, then the result answered it.
    EXPECT_EQ(battle->DropIds()[0], 5);
    EXPECT_EQ(battle->DropIds()[1], 6);
    EXPECT_FALSE(battle->EffectIds().empty());
    EXPECT_EQ(battle->GetResultState(), 2);
    EXPECT_EQ(g_iRcvBattleExp, 120);
    EXPECT_EQ(g_iRcvBattleGold, 340);
    // The cost is taken once over the whole of entering and winning.
    EXPECT_EQ(role().dwTili, stamina - static_cast<uint32_t>(stage->GetStaminaCost()));
    const Data::SPassMissionInfo& progress = Data::g_PassMissionInfo;
    // Winning 10103 moves the mission on to 10104, while the story id is 10103 / 100 = 101 and the
    // mission number is 3, the last digits of the stage just won.
    EXPECT_EQ(progress.dwMissionId, kStage + 1);
    EXPECT_EQ(progress.dwStoryId, kStage / 100);
    EXPECT_EQ(progress.dwMissionNum, 3u);
    const GameNet::SMissionChallengeDataInfo* tries =
        CGmameResetBuyTimesData::ShareData()->getMissionChallengeInfoByID(kStage);
    ASSERT_NE(tries, nullptr);
    EXPECT_EQ(tries->cTimes, 1) << "the won stage's try is counted (none before, by the road's task info)";
}

}  // namespace
}  // namespace replytest
