/*
 * Registers the factory that builds the adventure screen and the hook that passes a won task to
 * it; the hook does nothing while no screen exists.
 */
#include "UI/Adventure/AdventureScreens.h"

#include "Engine/GameScene.h"
#include "UI/Adventure/CrazyAdventureLayer.h"
#include "UI/Stage/results/StageLinks.h"

namespace Dunmarrow {

void RegisterAdventureScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_CrazyAdventure,
                                   [] { return static_cast<eng::Node*>(CCrazyAdventureLayer::create()); });
    StageLinks().judgeNextTask = [] {
        if (auto* screen = dynamic_cast<CCrazyAdventureLayer*>(g_pCrazyAdventureLayer)) screen->judgeNextTask();
    };
}

}  // namespace Dunmarrow
