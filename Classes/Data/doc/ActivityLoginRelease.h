#pragma once
// The per-login release of the activity state kept with the tables.
namespace Dunmarrow {

// Clears what belongs to one role: daily tasks and boxes, challenge counts, score-shop and
// grocery purchase counts, the adventure run, the treasure boxes and logs, achievement,
// seven-day and battle-value award states. Called by the player's data release, main thread.
void ReleaseActivityLoginData();

}  // namespace Dunmarrow
