/*
 * Registers the activity's screen factory and its countdown tick.
 */
#include "UI/BattleValue/BattleValueScreens.h"

#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "UI/BattleValue/BattleValueActivityLayer.h"
#include "UI/BattleValue/BattleValueTick.h"

namespace Dunmarrow {

void RegisterBattleValueScreens() {
    Game::RegisterInterfaceFactory(Game::UILT_BattleValueActivity,
                                   [] { return static_cast<eng::Node*>(CBattleValueActivityLayer::create()); });
    // The accumulator is cleared before the tick is installed, so the first second is counted from
    // zero.
    ResetBattleValueActivityTick();
    Engine::SetFrameTick(Engine::EFrameTick::BattleValueActivity, &TickBattleValueActivityTime);
}

}  // namespace Dunmarrow
