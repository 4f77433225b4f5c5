// The game from launch to the login state with the real resource thread: the activity UI data
// made by the first frame before the load starts (the load registers every row into them), or,
// in the late case (DM_LATE_UI_DATA), made while the load runs and published with the rows
// replayed once the load has ended. The frame loop ticks both all along.
#include <gtest/gtest.h>

#include "Data/doc/ActivityUIHooks.h"
#include "Engine/GameEngine.h"
#include "UI/LimitActivity/LimitUiData.h"
#include "UI/SevenDay/SevenDayUIData.h"
#include "engine/director.h"
#include "test_support/game_launch.h"

namespace {

using namespace Dunmarrow;

#ifdef DM_LATE_UI_DATA
#define DM_STARTUP_CASE MadeWhileTheTablesLoadRegisterEveryRowOnceAfterTheLoad
#else
#define DM_STARTUP_CASE MadeByTheFirstFrameBeforeTheLoadRegisterEveryRowOnce
#endif

TEST(ActivityUiDataStartup, DM_STARTUP_CASE) {
    dmtest::GameLaunch game;
    ASSERT_TRUE(game.launch(7));
#ifdef DM_LATE_UI_DATA
    // Nothing makes the objects early: neither the hook nor the ticks (which make them on use).
    Engine::SetFirstFrameHook({});
    Engine::SetFrameTick(Engine::EFrameTick::SevenDay, {});
    Engine::SetFrameTick(Engine::EFrameTick::LimitActivity, {});
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < 2000 && !Engine::isResourceThreadRunning() && g_iStartupStatus < Engine::SS_ResourceLoaded; ++i)
        director->mainLoop(1 / 60.0f);
    const bool loading = Engine::isResourceThreadRunning();
    CreateActivityUIData();
    Engine::SetFrameTick(Engine::EFrameTick::SevenDay, &TickSevenDayUIData);
    Engine::SetFrameTick(Engine::EFrameTick::LimitActivity, &TickLimitActivityCDTime);
    if (loading && CSevenDayUIData::GetInstance()->CreatedAs() == ERegistration::AfterLoad) {
        EXPECT_EQ(g_pSevenDayUIData, nullptr) << "never published while the resource thread registers rows";
        EXPECT_EQ(g_pLimitUiData, nullptr);
        EXPECT_TRUE(CSevenDayUIData::GetInstance()->IsWaitingForLoad());
    }
#endif
    ASSERT_TRUE(game.runToLogin(20)) << game.console;
    CSevenDayUIData* seven = CSevenDayUIData::GetInstance();
    CLimitUiData* limit = CLimitUiData::GetInstance();
#ifndef DM_LATE_UI_DATA
    EXPECT_EQ(seven->CreatedAs(), ERegistration::ByLoad) << "made before the resource thread started";
    EXPECT_EQ(limit->CreatedAs(), ERegistration::ByLoad);
#endif
    EXPECT_EQ(g_pSevenDayUIData, seven);
    EXPECT_EQ(g_pLimitUiData, limit);
    EXPECT_FALSE(seven->IsWaitingForLoad());
    // Registered exactly once: six tasks on day 1, page 1; three rewards of the arena kind.
    EXPECT_EQ(seven->getUIItemInfo(0, 0)->iCount, 6);
    EXPECT_EQ(seven->getTypeStartDay(ATT_RECHARGE), 7);
    EXPECT_EQ(limit->getSlot(9)->iCount, 3);

    // The frame loop's ticks: both countdowns fall.
    seven->setCDTime(100);
    limit->setLimitCDTime(9, 100);
    for (int i = 0; i < 70; ++i) eng::Director::getInstance()->mainLoop(1 / 60.0f);
    EXPECT_EQ(seven->getCDTime(), 99);
    EXPECT_EQ(limit->getSlot(9)->iCDTime, 99);
    Engine::uninitializeRoutine();
}

}  // namespace
