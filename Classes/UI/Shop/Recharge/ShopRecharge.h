#pragma once
// The gold purchase and the recharge and VIP pop-up join the game here: their entries at the
// pop-up registration point, under the names the bars, the role card and the handlers open
// (RegisterShopRechargePopups, called by the application delegate before the first frame).
namespace Dunmarrow {

// "OpenShopLayer" and "CShopLayer" (argument: the calling CGameBaseLayer*, may be null or
// none), "OpenVipLayer" (the same), "CMoneyProductLayer" (none), "CMoneySuccessLayer"
// (SMoneySuccessInfo).
inline constexpr const char kShopLayerPopup[] = "CShopLayer";
void RegisterShopRechargePopups();

}  // namespace Dunmarrow
