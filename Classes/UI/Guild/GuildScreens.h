#pragma once
// Registers the guild entry screens and the guild home (interfaces 43 to 46).
namespace Dunmarrow {

void RegisterGuildScreens();

}  // namespace Dunmarrow
