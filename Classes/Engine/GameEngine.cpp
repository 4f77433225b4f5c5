#include "Engine/GameEngine.h"

#include <pthread.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "Config/AudioConfig.h"
#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Config/LoginInfoFile.h"
#include "Core/CharBuffer.h"
#include "Core/Logger.h"
#include "Core/Random.h"
#include "Data/db/QuizSchema.h"
#include "Data/db/Sqlite3DB.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/MyseriousTreasureData.h"
#include "Data/doc/TableSettings.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Data/role/PlayerRequests.h"
#include "Engine/GameScene.h"
#include "Engine/Resolution.h"
#include "Engine/ShellHooks.h"
#include "Event/EventMsg.h"
#include "Event/GuiSystem.h"
#include "Event/NetSystem.h"
#include "Event/RoutineSystem.h"
#include "Event/cb/GameSound.h"
#include "GameLogic/Net/ChatHandlers.h"
#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/LoginRoad.h"
#include "GameLogic/Net/PlayerDataHandlers.h"
#include "NetWork/Network.h"
#include "Paths/PlatformPaths.h"
#include "Platform/PlatformBridge.h"
#include "System/BattleEvent.h"
#include "System/BattleLayerData.h"
#include "System/BattleShell.h"
#include "System/WarFront.h"
#include "UI/Seams/HomeBarSeam.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Tips/NetDisconnectTipsLayer.h"
#include "engine/console.h"
#include "engine/director.h"
#include "engine/file_utils.h"

namespace Dunmarrow {

int g_iStartupStatus = 0;
std::atomic<int> g_iThreadLoadResourceStatus{0};
int g_EnterBackgroundStatus = 0;
uint8_t g_bEnterGameFlag = 0;
float g_fConnectControlSec = 0;
int g_iLoginStatus = 0;
std::atomic<int> g_iNetExceptionCode{0};
std::atomic<int> g_iReconnectSuccessTips{0};
float g_f4FrameInterval = 0.25f;

namespace Engine {

namespace {

constexpr int kIReaderPlatform = 1;
constexpr int kNetIdleOrReset = 3;

bool g_bUninitialized = false;
// The resource thread's lifetime, for the end of the process: running from its start until its
// very last step; the stop request is read before each table.
std::atomic<bool> g_bResourceThreadRunning{false};
std::atomic<bool> g_bStopResourceLoad{false};
std::function<bool()> g_gamePhaseQuery;
std::function<bool()> g_connectionQuery;
std::function<int()> g_networkStatusQuery;
std::function<void(float)> g_frameTicks[static_cast<int>(EFrameTick::Count)];
std::function<void()> g_firstFrameHook;
bool g_bFirstFrameDone = false;

}  // namespace

void SetFrameTick(EFrameTick slot, std::function<void(float)> tick) {
    const int i = static_cast<int>(slot);
    if (i < 0 || i >= static_cast<int>(EFrameTick::Count)) return;
    g_frameTicks[i] = std::move(tick);
}

void RunFrameTick(EFrameTick slot, float dt) {
    const int i = static_cast<int>(slot);
    if (i < 0 || i >= static_cast<int>(EFrameTick::Count) || !g_frameTicks[i]) return;
    g_frameTicks[i](dt);
}

void SetFirstFrameHook(std::function<void()> hook) { g_firstFrameHook = std::move(hook); }

bool isUninitialized() { return g_bUninitialized; }

bool isInGamePhase() { return g_gamePhaseQuery ? g_gamePhaseQuery() : g_bEnterGameFlag != 0; }
void setGamePhaseQuery(std::function<bool()> query) { g_gamePhaseQuery = std::move(query); }

bool isGameConnected() {
    if (g_connectionQuery) return g_connectionQuery();
    return GameNet::g_GameNetManager && GameNet::g_GameNetManager->IsConnect();
}
void setConnectionQuery(std::function<bool()> query) { g_connectionQuery = std::move(query); }

int gameNetworkStatus() { return g_networkStatusQuery ? g_networkStatusQuery() : GameNet::checkGameNetworkStatus(); }
void setNetworkStatusQuery(std::function<int()> query) { g_networkStatusQuery = std::move(query); }

void resetEngineState() {
    g_iStartupStatus = 0;
    g_iThreadLoadResourceStatus.store(0);
    g_EnterBackgroundStatus = 0;
    g_bEnterGameFlag = 0;
    g_fConnectControlSec = 0;
    g_iLoginStatus = 0;
    g_iNetExceptionCode.store(0);
    g_iReconnectSuccessTips.store(0);
    g_iReconnectControl = 0;
    g_bUninitialized = false;
    if (!g_bResourceThreadRunning.load()) g_bStopResourceLoad.store(false);
    g_gamePhaseQuery = nullptr;
    g_connectionQuery = nullptr;
    g_networkStatusQuery = nullptr;
    g_bFirstFrameDone = false;
}

void setStartupStatus(int status) {
    g_iStartupStatus = status;
    eng::Console::writef("[QUILLON]:swith to the statup status[%d]", status);
}

// What the battle asks of the shell, and the per-login stop of a running battle.
static void installBattleShell() {
    Battle::SBattleShellHooks hooks;
    hooks.removeNetDelayLayer = [] { RemoveNetDelayLayer(); };
    hooks.closeWarOverLayer = [] { Game::CloseWarOverLayer(); };
    hooks.openInterface = [](unsigned id) { Game::CRootScene::OpenInterface(id); };
    hooks.releaseInterface = [](unsigned id) { Game::CRootScene::ReleaseInterface(id); };
    hooks.showSystemTips = [](const char* text) { Game::CRootScene::ShowSystemTips(text); };
    hooks.netDelayShown = [] { return g_pNetDelayLayer != nullptr; };
    hooks.connected = [] { return GameNet::g_GameNetManager && GameNet::g_GameNetManager->IsConnect(); };
    hooks.playEffect = [](int id) { EventSystem::Sound::playEffect(id); };
    Battle::SetBattleShellHooks(std::move(hooks));
    static bool registered = false;
    if (registered) return;
    registered = true;
    Game::registerPerLoginReset([] {
        Front::g_WarFront.StopBattle();
        Battle::CBattleLayerData::SharedBattleBaseData()->releaseData();
    });
}

void initializeRoutine() {
    eng::Console::write("INFO: initialize routine start");
    Platform::initializeRootPath();
    // Every draw of the game comes from this one source; --seed replaces the clock.
    Random::SeedAtStartup();

    static const char kSeparator[] = "-------------------------------------------------------------";
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", kSeparator);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "----Application Build[%s..%s]----", __DATE__, __TIME__);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "%s", kSeparator);

    initializeResolution();
    g_CharBufer.initialize();
    installShellHooks();

    Net::initializeNetwork();
    GameNet::initializeGameNetwork();
    GameNet::initializeGameMsgTypeHandle();
    // After the transport unit exists: the road installs its callbacks in it.
    GameNet::installLoginRoad();
    GameNet::registerPlayerDataLoginResets();
    GameNet::registerSocialReplyLoginResets();

    EventSystem::initializeEventMsgFunction();
    GuiSystem::initializeUIMsgFunction();
    RoutineSystem::initializeGameMsgFunction();
    NetSystem::initializeNetMsgFunction();
    battle::initializeEventFunction();
    installBattleShell();
    EventSystem::clearEventMsgList();

    Game::initializeGameString();
    Game::initializeErrorString();
    eng::FileUtils::getInstance()->setPopupNotify(true);

    eng::Director* director = eng::Director::getInstance();
    director->clearPostDrawHook();
    director->setFrameHook(&appLoopEveyFrame);

    Game::CRootScene* scene = Game::CRootScene::sharedRootScene();
    scene->initializeAll();
    director->runWithScene(scene);

    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "initialize Routine successful!");
    EventSystem::Game::generateShowLogoMsg();
}

}  // namespace Engine

void TickGmMsgTime(float dt) {
    float& left = GameNet::g_fGmMsgRunTime;
    if (left == 0) return;  // no notice showing
    if (left > 0) left -= dt;
    // Without the bar the time stays where it fell and the end is tried again next frame.
    if (left > 0 || !g_pMainBottomLayer2) return;
    left = 0;
    g_pMainBottomLayer2->HideGmMsg();
}

namespace Engine {

void appLoopEveyFrame(float dt) {
    // After the exit routine the transport unit is gone; no step may run again.
    if (g_bUninitialized) return;
    if (dt > g_f4FrameInterval) dt = g_f4FrameInterval;
    // Before the event list: the message that starts the resource thread is handled there.
    if (!g_bFirstFrameDone) {
        g_bFirstFrameDone = true;
        if (g_firstFrameHook) g_firstFrameHook();
    }
    appSystemLoop(dt);
    EventSystem::loopEventMsgList(dt);
    GameNet::tickGameNetwork(dt);
    Data::g_player.updateGameTime(dt);
    loopEventList();
    execLoadResourceFinish(dt);
    // The countdowns; the activity screens register theirs (SetFrameTick).
    RunFrameTick(EFrameTick::KillBossRevive, dt);
    TickGmMsgTime(dt);
    TickTreasureCDTime(dt);
    RunFrameTick(EFrameTick::BattleValueActivity, dt);
    RunFrameTick(EFrameTick::LimitActivity, dt);
    // The front first: the screen's data tick sees this frame's fighters.
    Front::loopWarProcess(dt);
    Battle::TickUIBattleData(dt);
    RunFrameTick(EFrameTick::SevenDay, dt);
    if (g_pNetDelayLayer) g_pNetDelayLayer->updateNetTime(dt);
}

void appSystemLoop(float dt) {
    if (g_iNetExceptionCode.exchange(0) != 0) {
        RemoveNetDelayLayer();
        Game::CRootScene::ShowSystemTips(Game::GameString(kNetExceptionTipString));
    }
    if (g_iReconnectSuccessTips.exchange(0) != 0) {
        Game::CRootScene::ShowSystemTips(Game::GameString(kReconnectSuccessTipString));
    }
    if (!g_bEnterGameFlag) return;
    if (isGameConnected()) {
        g_fConnectControlSec = 0;
    } else if (!g_pNetDisconnectTipsLayer) {
        g_fConnectControlSec += dt;
        if (g_fConnectControlSec > kDisconnectWatchSeconds) {
            g_fConnectControlSec = 0;
            AddNetDisconnectTipsLayer(nullptr);
        }
    }
}

void appStarupLoop(float) {
    if (g_iStartupStatus != SS_ResourceLoaded) return;
    eng::Director::getInstance()->clearPostDrawHook();
    EventSystem::Game::generateLoginMsg();
}

void execPatching() {
    setStartupStatus(SS_Patching);
    EventSystem::Game::generateInitializeMsg();
}

void execLoadResource() {
    Config::initializeAduioConfig();
    if (Config::loadLastLoginInfo()) g_iLoginStatus = 1;
    Config::loadGameVersion();
    Config::initializeLocalization();

    applyConfiguredSettings();
    // The code is not passed on (start-up just stays at the logo), but the console names it:
    // without this line an operator cannot tell a failed thread start from a slow load.
    const int rc = loadResourceThreadStart();
    if (rc != 0) eng::Console::writef("[QUILLON]:the resource thread did not start[%d]", rc);
}

void applyConfiguredSettings() {
    // The row readers apply these while the resource thread loads; nothing writes them later.
    STableSettings& settings = TableSettings();
    settings.iCallCostRate = g_iCallCostRate;
    settings.iLevelUpExpRate = g_iLevelUpExpRate;
    settings.iPlatformType = Platform::g_iPlatformType;
    settings.iVipCostRate = g_iVipCostRate;
    settings.iMoneyExchangeDiamandRate = g_iMoneyExchangeDiamandRate;
    settings.iMultipleCostRate = g_iMultipleCostRate;

    // A refused phrase is logged without its text; the database then stays closed.
    std::string phrase = DB::ReadPassPhraseSetting();
    DB::CSqlite3DB::sharedSqlite3DB()->SetPassPhrase(phrase);
    DB::CSqlite3DB::sharedSqlite3DB()->SetPlatform(Platform::g_iPlatformType, Platform::g_RootWritePath);
    phrase.assign(phrase.size(), '\0');
}

void execLoadResourceFinish(float) {
    if (g_iThreadLoadResourceStatus.load(std::memory_order_acquire) != 1) return;
    const auto start = std::chrono::steady_clock::now();
    SoundSystem::preloadAllSoundEffect();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    eng::Console::writef("[Function]:Exec[%s][time=%.4fs]", "preloadAllSoundEffect", taken.count());
    g_iThreadLoadResourceStatus.store(2, std::memory_order_release);
    setStartupStatus(SS_ResourceLoaded);
    eng::Director::getInstance()->setPostDrawHook(&appStarupLoop);
}

void execLogin() {
    setStartupStatus(SS_Login);
    if (Config::g_iPlatfromID == kIReaderPlatform) {
        Platform::doSdkLogin();
        return;
    }
    g_bEnterGameFlag = 0;
    g_fConnectControlSec = 0;
    Game::CRootScene::OpenInterface(Game::UILT_Login);
}

void execReleaseData() {
    Data::g_player.ReloadAllData();
    Data::WipeLoginPassword();
    if (Game::CRootScene::Instance) Game::CRootScene::Instance->ReleaseAllLayer();
    Game::CleanOtherGlobalInfo();
}

int loadResourceThreadStart() {
    // Marked before the start, so a stop asked for at once still waits for the thread.
    g_bResourceThreadRunning.store(true, std::memory_order_release);
    pthread_t thread;
    const int rc = pthread_create(&thread, nullptr, &thread_main, nullptr);
    if (rc == 0) {
        pthread_detach(thread);
    } else {
        g_bResourceThreadRunning.store(false, std::memory_order_release);
    }
    return rc;
}

bool isResourceThreadRunning() { return g_bResourceThreadRunning.load(std::memory_order_acquire); }

bool stopResourceThread(int boundMs) {
    if (!g_bResourceThreadRunning.load(std::memory_order_acquire)) {
        // An earlier call asked the load to stop and it has ended since: say so here too, or
        // the line would depend on whether the thread ended before or during this call.
        if (g_bStopResourceLoad.load(std::memory_order_acquire)) eng::Console::write("[QUILLON]:the table load stopped at exit");
        return true;
    }
    g_bStopResourceLoad.store(true, std::memory_order_release);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (g_bResourceThreadRunning.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            eng::Console::writef("[QUILLON]:the resource thread did not finish within %d ms; exiting while it runs",
                                 boundMs);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    eng::Console::write("[QUILLON]:the table load stopped at exit");
    return true;
}

void appDidEnterBackground() {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Enter Background!");
    g_EnterBackgroundStatus = 1;
    Game::SendHeroBattleValToServer(true);
}

void appWillEnterForeground() {
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Enter Foreground!");
    if (!g_EnterBackgroundStatus) return;
    g_EnterBackgroundStatus = 0;
    if (gameNetworkStatus() == kNetIdleOrReset) EventSystem::Net::generateDisconnectMsg();
}

void uninitializeRoutine() {
    if (g_bUninitialized) return;
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "start to uninitializing!");
    // First: the resource thread still loading uses the log file, the string arena and the
    // file utilities that the steps below and the end of the process tear down.
    stopResourceThread();
    Game::SendHeroBattleValToServer(true);
    Config::saveAduioConfig();
    g_bUninitialized = true;
    GameNet::uninitializeGameNetwork();
    Net::uninitializeNetwork();
    Logger::uninitializeLogger();
    DB::CSqlite3DB::StaticDestroy();
    saveChatHistory();
    g_bEnterGameFlag = 0;
    g_fConnectControlSec = 0;
    eng::Console::write("finish the uninitialized steps!");
    eng::Director::getInstance()->end();
}

}  // namespace Engine
}  // namespace Dunmarrow

void* thread_main(void*) {
    using namespace Dunmarrow;
    using namespace Dunmarrow::Engine;
    // A load stopped at exit leaves the word at 0: the tables are not whole.
    if (CGameDataManager::sharedGameDataManager()->InitAllData(&g_bStopResourceLoad))
        g_iThreadLoadResourceStatus.store(1, std::memory_order_release);
    // Last: after this the thread touches nothing that the end of the process destroys.
    g_bResourceThreadRunning.store(false, std::memory_order_release);
    return nullptr;
}
