#pragma once
// The layout files of the item bag, its row and the count pop-up with every widget the code
// looks up in them (paths of LoginLayouts::FindWidget). The screens and the layout test read
// the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace ItemBagLayout {
inline constexpr const char kFile[] = "json/daojulayer.json";
inline constexpr const char kCount[] = "3";
inline constexpr const char kHint[] = "5";
inline constexpr const char kSellBtn[] = "4";
}  // namespace ItemBagLayout

namespace ItemRowLayout {
inline constexpr const char kFile[] = "json/daojuitemlayer.json";
inline constexpr const char kPicture[] = "2";  // its child 501 is the quality frame AddQualityPic makes
inline constexpr const char kPile[] = "2/1";
inline constexpr const char kName[] = "3";
inline constexpr const char kDescription[] = "4";
inline constexpr const char kUseBtn[] = "5";
}  // namespace ItemRowLayout

namespace UseTipsLayout {
inline constexpr const char kFile[] = "json/use_layer.json";
inline constexpr const char kPicture[] = "1";
inline constexpr const char kName[] = "1/2";
inline constexpr const char kPile[] = "1/4";
inline constexpr const char kCount[] = "1/1";
inline constexpr const char kPlusBtn[] = "3";
inline constexpr const char kMinusBtn[] = "4";
inline constexpr const char kMaxBtn[] = "5";
inline constexpr const char kUseBtn[] = "6";
inline constexpr const char kCloseBtn[] = "2";
}  // namespace UseTipsLayout

namespace ItemBagLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace ItemBagLayouts

}  // namespace Dunmarrow
