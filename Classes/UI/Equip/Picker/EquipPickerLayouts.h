#pragma once
// The layout files of the equipment picker, its shared cell, the sale and decompose lists and
// the decompose confirmation, with every widget the code looks up in them (paths of
// LoginLayouts::FindWidget). The code and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace SelectEquipLayout {
inline constexpr const char kFile[] = "json/selectheequiplayer.json";
inline constexpr const char kOkBtn[] = "4";
inline constexpr const char kCount[] = "3";
}  // namespace SelectEquipLayout

namespace SelectEquipItemLayout {
inline constexpr const char kFile[] = "json/EquipSelectItemLayer.json";
inline constexpr const char kPicture[] = "3";
inline constexpr const char kName[] = "9";
inline constexpr const char kMainProp[] = "10";
inline constexpr const char kEnhance[] = "21";
inline constexpr const char kRefine[] = "23";
inline constexpr const char kRefineProp[] = "24";
inline constexpr const char kOwner[] = "19";
inline constexpr const char kPrice[] = "12";
inline constexpr const char kPriceIcon[] = "5";
inline constexpr const char kCheckBox[] = "4";
inline constexpr const char* const kHidden[] = {"50", "51", "52", "53", "54"};
}  // namespace SelectEquipItemLayout

namespace EquipSaleLayout {
inline constexpr const char kFile[] = "json/sell_selectherolayer.json";
inline constexpr const char kTitle[] = "1/1";
inline constexpr const char kSellBtn[] = "6";
inline constexpr const char kReturnBtn[] = "2";
inline constexpr const char kFilterBtn[] = "3";
inline constexpr const char kGold[] = "4";
inline constexpr const char kCount[] = "5";
}  // namespace EquipSaleLayout

namespace EquipFenJieLayout {
inline constexpr const char kFile[] = "json/Equipfenjie_layer.json";
inline constexpr const char kFenJieBtn[] = "6";
inline constexpr const char kReturnBtn[] = "2";
inline constexpr const char kFilterBtn[] = "3";
}  // namespace EquipFenJieLayout

namespace FenJieTipsLayout {
inline constexpr const char kFile[] = "json/fenjietipslayer.json";
inline constexpr const char kYesBtn[] = "6";
inline constexpr const char kNoBtn[] = "7";
}  // namespace FenJieTipsLayout

namespace EquipPickerPictures {
inline constexpr const char kSaleTitle[] = "json/texture/pic/pic_qianghua_010.png";
inline constexpr const char kGoldIcon[] = "json/texture/pic/pic_jinbi_001.png";  // the small gold icon
inline constexpr const char kRuneIconFormat[] = "json/texture/pic/pic_fushi_%03d.png";
}  // namespace EquipPickerPictures

namespace EquipPickerLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
