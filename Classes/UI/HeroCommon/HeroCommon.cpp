/*
 * Adds the emptying of the equipment deck state to the per-login resets.
 */
#include "UI/HeroCommon/HeroCommon.h"

#include "Engine/GameScene.h"

namespace Dunmarrow {

void RegisterHeroCommon() { Game::registerPerLoginReset([] { Data::ResetEquipDeckState(); }); }

}  // namespace Dunmarrow
