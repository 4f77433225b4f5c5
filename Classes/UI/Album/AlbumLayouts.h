#pragma once
// The album's layout file with every widget the code looks up (paths of LoginLayouts::FindWidget).
// The pop-up and the layout test read the same list.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace TuJianLayout {
inline constexpr const char kFile[] = "json/herotujian_layer.json";
inline constexpr const char kList[] = "11";
inline constexpr const char kCloseBtn[] = "10";
inline constexpr const char kWaterBtn[] = "5";
inline constexpr const char kFireBtn[] = "6";
inline constexpr const char kElecBtn[] = "7";
inline constexpr const char kWaterSelected[] = "5/1";
inline constexpr const char kFireSelected[] = "6/1";
inline constexpr const char kElecSelected[] = "7/1";
inline constexpr const char kOwnedPanel[] = "8";
inline constexpr const char kOwnedLabel[] = "8/1";
inline constexpr const char kOwnedBar[] = "8/2";
}  // namespace TuJianLayout

namespace AlbumLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace AlbumLayouts

}  // namespace Dunmarrow
