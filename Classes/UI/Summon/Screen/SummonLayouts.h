#pragma once
// The layout files of the summon screen and the two rate pop-ups, with every widget the code
// looks up in them (paths of LoginLayouts::FindWidget). The code and the layout test read the
// same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace CallEquipLayout {
inline constexpr const char kFile[] = "json/conjure_equiplayer.json";
inline constexpr const char kFreeSilver[] = "16";
inline constexpr const char kSilverOnePrice[] = "10";
inline constexpr const char kSilverTenPrice[] = "8";
inline constexpr const char kSilverOneBtn[] = "9";
inline constexpr const char kSilverOneStamp[] = "9/1";
inline constexpr const char kSilverTenBtn[] = "12";
inline constexpr const char kJewelStatus[] = "30";
inline constexpr const char kJewelOnePrice[] = "26";
inline constexpr const char kJewelTenPrice[] = "27";
inline constexpr const char kJewelCountdown[] = "24";
inline constexpr const char kFirstPaidBanner[] = "31";
inline constexpr const char kJewelOneBtn[] = "22";
inline constexpr const char kJewelOneStamp[] = "22/1";
inline constexpr const char kJewelTenBtn[] = "23";
inline constexpr const char kRechargeBtn[] = "4";
inline constexpr const char kSilverRatesBtn[] = "40";
inline constexpr const char kJewelRatesBtn[] = "41";
}  // namespace CallEquipLayout

namespace ProbabilityLayout {
inline constexpr const char kSilverFile[] = "json/probability_silver.json";
inline constexpr const char kGoldFile[] = "json/probability_gold.json";
inline constexpr const char kCloseBtn[] = "4";
}  // namespace ProbabilityLayout

namespace SummonLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
