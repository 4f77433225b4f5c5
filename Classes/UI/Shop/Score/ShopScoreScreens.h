#pragma once
// Registers the score shops and the tabbed shop (called by the application delegate before the
// first frame): interface 38, the pop-up "CPkShopLayer", the booking behind
// subShopValueRecvBuyMsg, the grocery countdown's UI refresh and the per-login reset of the
// pending purchase.
namespace Dunmarrow {

void RegisterShopScoreScreens();

}  // namespace Dunmarrow
