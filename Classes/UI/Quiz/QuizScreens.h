#pragma once
// Registers the quiz duel: the data behind its seam, the duel screen (interface 18) and the
// boxes the quiz replies and the entry page open by name.
namespace Dunmarrow {
void RegisterQuizScreens();
}  // namespace Dunmarrow
