#pragma once
// The item bag library's registration: interface 31 (called by the application delegate
// before the first frame).
namespace Dunmarrow {

void RegisterItemBagScreen();

}  // namespace Dunmarrow
