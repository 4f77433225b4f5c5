/*
 * Drives start-up from queued messages: each operation looks up its handler, which calls the
 * engine step for that state. The table is empty until initializeGameMsgFunction runs, and earlier
 * messages do nothing.
 */
#include "Event/RoutineSystem.h"

#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"

namespace Dunmarrow {
namespace RoutineSystem {

namespace {
constexpr int kOpCount = EventSystem::Game::GMO_Login + 1;
EventSystem::EventMsgHandler g_handlers[kOpCount] = {};
}  // namespace

void initializeGameMsgFunction() {
    g_handlers[EventSystem::Game::GMO_ShowLogo] = &Game_ShowLogo;
    g_handlers[EventSystem::Game::GMO_Patching] = &Game_Patching;
    g_handlers[EventSystem::Game::GMO_Initialize] = &Game_Initialize;
    g_handlers[EventSystem::Game::GMO_Login] = &Game_Login;
}

void handleGameMsg(EventSystem::strEventMsg* msg) {
    // The range test protects the array index and also rejects 0, the operation of an unstamped
    // message.
    const int op = msg->getMsgOp();
    if (op > 0 && op < kOpCount && g_handlers[op]) g_handlers[op](msg);
}

void Game_ShowLogo(EventSystem::strEventMsg*) {
    // Set before the logo opens, so code run while opening it already finds the new status.
    Engine::setStartupStatus(Engine::SS_ShowLogo);
    // The logo screen's first update queues Patching.
    Game::CRootScene::OpenInterface(Game::UILT_Logo);
}

void Game_Patching(EventSystem::strEventMsg*) { Engine::execPatching(); }
void Game_Initialize(EventSystem::strEventMsg*) { Engine::execLoadResource(); }
void Game_Login(EventSystem::strEventMsg*) { Engine::execLogin(); }

}  // namespace RoutineSystem
}  // namespace Dunmarrow
