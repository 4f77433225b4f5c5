#pragma once
// The congress hall's registration: interface 47.
namespace Dunmarrow {

void RegisterGuildHallScreens();

}  // namespace Dunmarrow
