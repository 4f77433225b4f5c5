#pragma once
// The layout files of the events hub's recharge pages (first charge, the two extra-charge
// pages, month card) with every widget their code looks up (paths of LoginLayouts::FindWidget).
namespace Dunmarrow {

// The reward icons of the first-charge and month-card pages: root children "daoju01".."daoju04".
namespace RechargeIcons {
inline constexpr int kCount = 4;
inline constexpr const char* const kNames[kCount] = {"daoju01", "daoju02", "daoju03", "daoju04"};
}  // namespace RechargeIcons

namespace FirstRechargeLayout {
inline constexpr const char kFile[] = "json/shouchong_layer.json";
inline constexpr const char kPay[] = "Button_pay";
}  // namespace FirstRechargeLayout

namespace MonthCardLayout {
inline constexpr const char kFile[] = "json/yueka_layer.json";
inline constexpr const char kBuy[] = "Button_goumai";
inline constexpr const char kClaim[] = "Button_lingqu";
inline constexpr const char kLeftDaysTips[] = "Label_LeftDaysTips";
inline constexpr const char kDays[] = "Label_cishu";
inline constexpr const char kBuyTips[] = "Label_buy_tips";
}  // namespace MonthCardLayout

// The two extra-charge pages share one shape: list 5 (item 0 the row model), countdown
// label 2, manual button 4 and charge button 101 on the root.
namespace ExtraChargeLayout {
inline constexpr const char kEachFile[] = "json/each_extra_charge.json";
inline constexpr const char kTotalFile[] = "json/total_extra_charge.json";
inline constexpr const char kList[] = "5";
inline constexpr const char kCountdown[] = "2";
inline constexpr const char kManual[] = "4";
inline constexpr const char kCharge[] = "101";
}  // namespace ExtraChargeLayout

}  // namespace Dunmarrow
