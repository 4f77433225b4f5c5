#pragma once
// The growth-fund pop-up and its reward row: layout files, the widgets their code looks up and
// the pictures they show (the layout test reads the same list).
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace GrowUpLayout {
inline constexpr const char kFile[] = "json/chengzhang_layer.json";
inline constexpr const char kBuyBtn[] = "Button1";
inline constexpr const char kInvestBtn[] = "Button2";
inline constexpr const char kCloseBtn[] = "Button3";
inline constexpr const char kPriceLabel[] = "Label";
inline constexpr const char kImage[] = "6";
}  // namespace GrowUpLayout

namespace GrowUpItemLayout {
inline constexpr const char kFile[] = "json/chengzhangitem_layer.json";
inline constexpr const char kLevelLabel[] = "Label1";
inline constexpr const char kTextLabel[] = "Label2";
inline constexpr const char kDiamondLabel[] = "Label3";
inline constexpr const char kButton[] = "Button";
}  // namespace GrowUpItemLayout

namespace GrowUpPictures {
inline constexpr const char kClaim[] = "json/texture/btn/btn_lingqu_004.png";
inline constexpr const char kClaimPressed[] = "json/texture/btn/btn_lingqu_005.png";
inline constexpr const char kNotReached[] = "json/texture/btn/btn_lingqu_006.png";
inline constexpr const char kClaimed[] = "json/texture/btn/btn_lingqu_007.png";
inline constexpr const char kBought[] = "json/texture/btn/btn_goumai_012.png";
}  // namespace GrowUpPictures

namespace GrowUpLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
