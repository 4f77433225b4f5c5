#pragma once
// The battle-value activity's countdown, stepped by the frame loop: the seconds left fall once a
// whole second of frames has passed.
namespace Dunmarrow {

void TickBattleValueActivityTime(float dt);
// The tick's own accumulator back to 0 (per-login release, tests).
void ResetBattleValueActivityTick();

}  // namespace Dunmarrow
