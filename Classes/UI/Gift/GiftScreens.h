#pragma once
// Makes the present store the receiver of the present messages for the whole run and registers
// the gift box's door (the system menu's present button, the payment result box's help).
namespace Dunmarrow {

void RegisterGiftScreens();

}  // namespace Dunmarrow
