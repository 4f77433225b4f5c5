/*
 * Keeps the process's one set of game hooks, empty until the shell sets them, and posts
 * main-thread work to the hand-off queue.
 */
#include "Platform/GameHooks.h"

#include "engine/handoff_queue.h"

namespace Dunmarrow {
namespace Platform {

namespace {
GameHooks& hooks() {
    static GameHooks h;
    return h;
}
}  // namespace

void setGameHooks(GameHooks h) { hooks() = std::move(h); }

const GameHooks& gameHooks() { return hooks(); }

void runOnMainThread(std::function<void()> work) {
    eng::HandoffQueue::instance().post(std::move(work));
}

}  // namespace Platform
}  // namespace Dunmarrow
