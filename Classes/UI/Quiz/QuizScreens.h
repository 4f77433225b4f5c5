#pragma once
// Registers the quiz duel: the data behind its seam, the duel screen (interface 18) and the
// boxes the quiz replies and the entry page open by name.
namespace Dunmarrow {
// The host command that sends the quiz enter request (6,14) as the quiz entry page's begin
// button will, until that page lands.
inline constexpr const char kQuizEnterCommand[] = "quiz-enter";

void RegisterQuizScreens();
}  // namespace Dunmarrow
