#pragma once
// The program's lifetime on the main thread: the start-up routine, the start-up states from the
// logo screen to the login state, the frame hook that drives every other subsystem, the release
// of a login's data, background, foreground and exit.
#include <atomic>
#include <cstdint>
#include <functional>

namespace Dunmarrow {

extern int g_iStartupStatus;                          // see EStartupStatus
extern std::atomic<int> g_iThreadLoadResourceStatus;  // 0 loading, 1 tables loaded, 2 sounds preloaded
extern int g_EnterBackgroundStatus;                   // 1 between background and foreground
extern uint8_t g_bEnterGameFlag;                      // the player is in the game world
extern float g_fConnectControlSec;                    // the disconnect watch's sum
extern int g_iLoginStatus;                            // 1: the last login was read at start
extern std::atomic<int> g_iNetExceptionCode;          // recorded by the network thread
extern std::atomic<int> g_iReconnectSuccessTips;      // set by the network thread
extern float g_f4FrameInterval;                       // cap on a frame's delta time

namespace Engine {

enum EStartupStatus { SS_None = 0, SS_ShowLogo = 1, SS_Patching = 2, SS_ResourceLoaded = 3, SS_Login = 4 };

constexpr float kDisconnectWatchSeconds = 5.0f;
constexpr int kNetExceptionTipString = 152;
constexpr int kReconnectSuccessTipString = 155;

void initializeRoutine();
void uninitializeRoutine();
// True once the exit routine has run: the frame hook then does nothing.
bool isUninitialized();

void appLoopEveyFrame(float dt);
void appSystemLoop(float dt);
void appStarupLoop(float dt);

void setStartupStatus(int status);
void execPatching();
void execLoadResource();
// The configuration's rates for the table readers (TableSettings) and the quiz database's pass
// phrase: part of execLoadResource, after the configuration is read and before the resource
// thread starts (tests call it on its own).
void applyConfiguredSettings();
void execLoadResourceFinish(float dt);
void execLogin();
void execReleaseData();
int loadResourceThreadStart();

// How long the end of the process waits for the resource thread.
constexpr int kResourceThreadStopMs = 3000;
// Asks a running resource thread to stop before its next table and waits for its end, at most
// boundMs, with a console line either way. True when no resource thread runs any more. The end
// of the process (exit routine, application destroyed) calls it before anything the thread uses
// (file utilities, string arena, log file, tables) is destroyed.
bool stopResourceThread(int boundMs = kResourceThreadStopMs);
// True from the resource thread's start until its last step (acquire).
bool isResourceThreadRunning();

void appDidEnterBackground();
void appWillEnterForeground();

// The in-game phase that the disconnect event asks about; until the login road supplies its
// phase word this is g_bEnterGameFlag.
bool isInGamePhase();
void setGamePhaseQuery(std::function<bool()> query);

// Whether the game-server connection is up (the network front's IsConnect); tests may answer.
bool isGameConnected();
void setConnectionQuery(std::function<bool()> query);

// The transport unit's status as the foreground routine reads it (3: idle or reset); tests may
// answer.
int gameNetworkStatus();
void setNetworkStatusQuery(std::function<int()> query);

// Installs the shell's answers to what the platform bridge, the network front, the player
// model and the tables ask of it (part of the start-up routine; tests call it on its own).
void installShellHooks();

// Back to the state of a fresh process (tests): words, flags and the exit mark.
void resetEngineState();

// The activity countdowns the frame loop runs, in the order it runs them: step 8 (the world-boss
// revive wait first, then the GM notice and treasure cool-down the shell runs itself, then the
// battle-value and limited activities) and step 10 (the seven-day carnival, after the front).
// The screen libraries own them and register here, so the shell needs none of those libraries.
enum class EFrameTick { KillBossRevive, BattleValueActivity, LimitActivity, SevenDay, Count };
// An empty function removes the tick.
void SetFrameTick(EFrameTick slot, std::function<void(float)> tick);
// Runs one slot's tick when it is set (the frame loop; tests).
void RunFrameTick(EFrameTick slot, float dt);
// Called once on the main thread by the first frame, before the resource thread starts, so the
// activity UI data exist when the table load registers its rows. Replaces any earlier hook.
void SetFirstFrameHook(std::function<void()> hook);

}  // namespace Engine

// Counts the GM notice's display time down; when it has run out and the side bar exists, the
// bar ends the notice and the time rests at 0.
void TickGmMsgTime(float dt);

}  // namespace Dunmarrow

// The resource thread: builds the table manager, loads every table, sets the status word to 1.
void* thread_main(void* arg);
