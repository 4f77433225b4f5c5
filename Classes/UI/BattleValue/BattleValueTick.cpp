#include "UI/BattleValue/BattleValueTick.h"

#include "GameLogic/Net/PlayerDataHandlers.h"

namespace Dunmarrow {

namespace {
float s_fAccumulated = 0;
}

void TickBattleValueActivityTime(float dt) {
    if (g_iBattleValueActivityCdTime <= 0) return;
    s_fAccumulated += dt;
    if (s_fAccumulated < 1.0f) return;
    // The remainder above a second is dropped; a frame's dt is at most 0.25 s, so this takes one
    // second off (a float subtraction truncated toward zero).
    s_fAccumulated = 0;
    g_iBattleValueActivityCdTime = static_cast<int32_t>(static_cast<float>(g_iBattleValueActivityCdTime) - dt);
}

void ResetBattleValueActivityTick() { s_fAccumulated = 0; }

}  // namespace Dunmarrow
