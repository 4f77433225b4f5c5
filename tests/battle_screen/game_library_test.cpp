// The game as the host runs it (application delegate, start-up routine, the resource thread
// loading the sample tables, the game's frame hook): the enter reply's handler starts a stage
// battle through CBattleLayerData::initialize, the battle screen opens in the root scene and
// plays it, and the result request goes out. Its own process: the start-up runs once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Core/Random.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetMsgId.h"
#include "NetWork/NetPacket.h"
#include "Data/role/RoleRecords.h"
#include "Platform/JavaMethods.h"
#include "System/BattleLayerData.h"
#include "System/BattleScreen.h"
#include "System/WarFront.h"
#include "UI/Battle/BattleLayer.h"
#include "UI/Common/CommonFunc.h"
#include "engine/application.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "java/java_side.h"
#include "test_support/game_launch.h"

namespace {

using namespace Dunmarrow;

struct SentRequest {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

// The starter deck of the sample lineup, built as the server's hero records are.
void putStarterDeck() {
    Data::CPlayer& player = Data::g_player;
    player.Release();
    player.Init();
    player.GetMutablePlayerData().wLevel = 10;
    player.GetMutablePlayerData().byGender = 0;
    const int ids[] = {20001, 30101, 30302, 30601, 30204};
    for (int place = 0; place < 5; ++place) {
        GameNet::SSCHero record;
        record.wHeroId = static_cast<uint16_t>(ids[place]);
        record.qwUniqueId = 500 + static_cast<uint64_t>(place);
        record.wLevel = 10;
        for (uint16_t& level : record.wSkillLvl) level = 3;
        Data::CHero* hero = Data::CHero::ConstructBreakHero(record);
        ASSERT_NE(hero, nullptr) << ids[place];
        ASSERT_TRUE(player.PutHero(hero)) << ids[place];
        player.ChangeHeroPos(hero, static_cast<unsigned short>(place));
    }
    player.InitPassive_AddAll_SkillProVal();
}

TEST(GameLibraryBattle, TheEnterReplyPlaysAStageOnTheScreenToItsResultRequest) {
    dmtest::GameLaunch game;
    const std::string& console = game.console;
    ASSERT_TRUE(game.launch(7));
    eng::Director* director = eng::Director::getInstance();
    ASSERT_TRUE(game.runToLogin(30)) << console;

    // What the road and the mission list leave before the enter reply arrives.
    putStarterDeck();
    g_GuideId = 65530;  // the guide is over
    g_iPVEOrPVP = 1;
    g_iMissionID = 10101;
    Battle::CBattleLayerData* battle = Battle::CBattleLayerData::SharedBattleBaseData();
    battle->SetBattleType(Battle::BPT_Checkpoint);
    battle->SetAutoMode(Battle::BAM_FullAuto);
    std::vector<SentRequest> sent;
    GameNet::setNetRequestSink([&](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        sent.push_back({type, id, payload});
    });

    // The enter reply with one drop id, through the game's handler table.
    const std::vector<uint8_t> payload = {1, 0x39, 0x30};
    std::vector<uint8_t> block(Net::NM_PacketHeaderLen + payload.size() + 1, 0);
    auto* packet = reinterpret_cast<Net::_SNetPacket*>(block.data());
    packet->MsgType = GameNet::NMT_GS_BATTLE;
    packet->MsgId = GameNet::NET_GS_BATTLE_ENTER;
    packet->DataLen = static_cast<uint16_t>(payload.size());
    std::copy(payload.begin(), payload.end(), packet->Data());
    GameNet::NetMsgHandler enter = GameNet::netHandlerOf(GameNet::NMT_GS_BATTLE, GameNet::NET_GS_BATTLE_ENTER);
    ASSERT_NE(enter, nullptr);
    enter(packet);
    EXPECT_EQ(battle->DropIds()[0], 12345);

    // Frames of the game's loop until the result request, bounded in wall time and frames.
    bool shown = false;
    const auto playDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto resultSent = [&] {
        for (const SentRequest& r : sent)
            if (r.type == GameNet::NMT_GS_BATTLE && r.id == GameNet::NET_GS_BATTLE_RESULT) return true;
        return false;
    };
    int fightingFrames = 0;
    for (int frame = 0; frame < 60 * 600 && !resultSent() && std::chrono::steady_clock::now() < playDeadline; ++frame) {
        director->mainLoop(1 / 60.0f);
        if (Battle::g_pBattleLayer && Battle::g_pBattleLayer->isRunning() &&
            Battle::GetBattleScreen() == Battle::g_pBattleLayer)
            shown = true;
        if (Front::g_WarFront.GetState() == Front::WFS_Fighting) ++fightingFrames;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the loader's worker
    }
    EXPECT_TRUE(shown) << "interface 30 played the battle";
    EXPECT_GT(fightingFrames, 60) << "the waves were fought, not skipped";
    ASSERT_TRUE(resultSent()) << console;
    const SentRequest& result = sent.back();
    ASSERT_EQ(result.payload.size(), 6u);
    // Mission 10101 (little-endian), won, the front's stars.
    EXPECT_EQ(std::vector<uint8_t>(result.payload.begin(), result.payload.begin() + 5),
              (std::vector<uint8_t>{0x75, 0x27, 0x00, 0x00, 0x01}));
    EXPECT_EQ(result.payload[5], Front::g_WarFront.GetWarStartNum());

    GameNet::setNetRequestSink(nullptr);
    Game::CRootScene::ReleaseInterface(Game::UILT_Battle);
    director->mainLoop(1 / 60.0f);
    EXPECT_EQ(Battle::GetBattleScreen(), nullptr);
    Engine::uninitializeRoutine();
}

}  // namespace
