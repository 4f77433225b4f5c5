#pragma once
// The layout files of the equipment enhance and refine pop-ups with every widget the code looks
// up in them (tags on the layout root). The pop-ups and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EquipEnhanceLayout {
inline constexpr const char kFile[] = "json/equip_qianghualayer.json";
inline constexpr const char kName[] = "3";
inline constexpr const char kPicture[] = "4";
inline constexpr const char kMainValue[] = "5";
inline constexpr const char kEnhanceLevel[] = "13";
inline constexpr const char kCost[] = "17";
inline constexpr const char kNextLevel[] = "14";
inline constexpr const char kNextValue[] = "6";
inline constexpr const char kNextText[] = "15";
inline constexpr const char kNextValueText[] = "16";
inline constexpr const char kCloseBtn[] = "7";
inline constexpr const char kEnhanceBtn[] = "18";
inline constexpr const char kAutoAddBtn[] = "19";
constexpr int kFirstHiddenTag = 50;  // images 50..54, hidden at construction
constexpr int kHiddenImages = 5;
}  // namespace EquipEnhanceLayout

namespace EquipRefineLayout {
inline constexpr const char kFile[] = "json/equip_jinglianlayer.json";
inline constexpr const char kPicture[] = "8";
inline constexpr const char kName[] = "7";
inline constexpr const char kRefineLevel[] = "42";
inline constexpr const char kProp1Name[] = "19";
inline constexpr const char kProp1Value[] = "9";
inline constexpr const char kProp2Name[] = "44";
inline constexpr const char kProp2Value[] = "45";
inline constexpr const char kNextLevel[] = "43";
inline constexpr const char kNextProp1Name[] = "13";
inline constexpr const char kNextProp1Value[] = "10";
inline constexpr const char kNextProp2Name[] = "46";
inline constexpr const char kNextProp2Value[] = "47";
inline constexpr const char kGold[] = "21";
inline constexpr const char kStones[] = "20";
inline constexpr const char kStoneName[] = "22";
inline constexpr const char kStonesOwned[] = "39";
inline constexpr const char kNextText[] = "4";
inline constexpr const char kNextPropText[] = "6";
inline constexpr const char kNextBlock[] = "30";
inline constexpr const char kRefineBtn[] = "23";
inline constexpr const char kCloseBtn[] = "11";
constexpr int kFirstHiddenTag = 50;
constexpr int kHiddenImages = 5;
}  // namespace EquipRefineLayout

namespace EquipUpgradeLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace EquipUpgradeLayouts

}  // namespace Dunmarrow
