// The game from launch to the login state with the sample assets: the application delegate,
// the start-up routine, the resource thread loading every table and the log file it leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Core/Random.h"
#include "Platform/JavaMethods.h"
#include "System/BattleEvent.h"
#include "System/WarFront.h"
#include "engine/application.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "java/java_side.h"
#include "test_support/game_launch.h"

namespace {

using namespace Dunmarrow;

TEST(Startup, LaunchRunsTheStartupStatesToLoginAndWritesTheLogFile) {
    dmtest::GameLaunch game;
    const std::string& console = game.console;
    ASSERT_TRUE(game.launch(7));
    srand48(7);
    EXPECT_EQ(Random::Next(), lrand48()) << "step 3 seeds the game's random source";
    eng::Director* director = eng::Director::getInstance();
    EXPECT_EQ(director->getRunningScene(), Game::CRootScene::Instance);

    // The tables load on the resource thread: frames run until the login state, bounded.
    ASSERT_TRUE(game.runToLogin(20)) << console;
    EXPECT_EQ(g_iThreadLoadResourceStatus.load(), 2);
    for (const char* line : {"[QUILLON]:swith to the statup status[1]", "[QUILLON]:swith to the statup status[2]",
                             "[QUILLON]:swith to the statup status[3]", "[QUILLON]:swith to the statup status[4]",
                             "open the interface[24] CLogoLayer", "open the interface[1] CLoginLayer"}) {
        EXPECT_NE(console.find(line), std::string::npos) << line;
    }

    // The battle's steps: the handlers registered at start-up, the queue drained and the front
    // ticked by the frame hook, a running battle stopped by the per-login release.
    std::vector<std::string> drained;
    setBattleEventObserver([&](const Event::strBaseEvent& e) { drained.push_back(Event::FormatEvent(e)); });
    Event::generaterTimeChangeEvent(3);
    Front::g_WarFront.SetState(Front::WFS_Fighting);
    Front::g_WarFront.SetHeatTime(0);
    director->mainLoop(1 / 60.0f);
    EXPECT_EQ(drained, std::vector<std::string>{"E29 3"});
    EXPECT_GT(Front::g_WarFront.GetHeatTime(), 0.f);
    Game::CleanOtherGlobalInfo();
    EXPECT_EQ(Front::g_WarFront.GetState(), Front::WFS_Init);
    setBattleEventObserver(nullptr);

    Engine::uninitializeRoutine();
    EXPECT_TRUE(director->isEndRequested());

    std::ifstream in(game.dir.file("gamelog.txt"), std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u) << "a new log file starts with the byte-order mark";
    for (const char* line : {"[I][TOLVE]: TIPS: Info{initialize Routine successful!} [func=initializeRoutine,line=",
                             "[I]Screen Offset[0.000000,0.000000], Policy[2]\n",
                             "[I]Screen Offset[0.000000,0.000000], Frame Size[768.000000,1280.000000]\n",
                             "[I][TOLVE]: TIPS: Info{start to uninitializing!} [func=uninitializeRoutine,line="}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }

}

}  // namespace
