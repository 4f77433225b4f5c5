#pragma once
// What the platform bridge asks of the rest of the game. The application shell fills these
// at start-up; every hook runs on the main thread. An empty hook is skipped with a log line.
#include <functional>

#include "Core/Logger.h"

namespace Dunmarrow {
namespace Platform {

struct GameHooks {
    std::function<void()> uninitializeRoutine;           // the exit routine
    std::function<void()> execReleaseData;               // release the login's data
    std::function<void(int)> openInterface;              // open a screen by interface id
    std::function<void()> removeNetDelayLayer;           // drop the waiting overlay
    std::function<void(const char*)> showSystemTips;     // a system tip on the root scene
    std::function<void()> connectLoginServer;            // start the login-server connection
    std::function<void()> clearChatLimit;                // empty the chat-rate queue
};

void setGameHooks(GameHooks hooks);
const GameHooks& gameHooks();

// Calls `hook`, or logs "no game hook for <name>" (console and log) when the shell left it
// empty, so a missing piece of the shell shows instead of silently doing nothing.
template <class F, class... A>
void runHook(const F& hook, const char* name, A... args) {
    if (hook) {
        hook(args...);
        return;
    }
    LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no game hook for %s", name);
}

// Runs `work` on the main thread before the next frame's event drain (the engine's locked
// hand-off queue). Safe from any thread.
void runOnMainThread(std::function<void()> work);

}  // namespace Platform
}  // namespace Dunmarrow
