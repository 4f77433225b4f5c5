#pragma once
// The friend screens' registration: interface 13 and the search pop-up's name (called by the
// application delegate before the first frame).
namespace Dunmarrow {

void RegisterFriendScreens();

}  // namespace Dunmarrow
