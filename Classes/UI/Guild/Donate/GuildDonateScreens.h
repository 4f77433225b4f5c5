#pragma once
namespace Dunmarrow {

// Registers the donation place (48) and the guild shop (49) and the guild's `dump player`
// section; called once by the application delegate.
void RegisterGuildDonateScreens();

}  // namespace Dunmarrow
