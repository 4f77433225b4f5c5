#pragma once
// The layout file of the equipment detail pop-up with every widget the code looks up in it
// (paths of LoginLayouts::FindWidget). The pop-up and the layout test read the same list.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EquipInfoLayout {
inline constexpr const char kFile[] = "json/equip_infolayer.json";
inline constexpr const char kName[] = "3";
inline constexpr const char kDescription[] = "6";
inline constexpr const char kPicture[] = "4";
inline constexpr const char kCloseBtn[] = "5";
inline constexpr const char kChangeBtn[] = "12";
inline constexpr const char kScroll[] = "14";
// Group 1: the main property and the enhance level.
inline constexpr const char kMainName[] = "14/1/3";
inline constexpr const char kMainValue[] = "14/1/4";
inline constexpr const char kEnhanceLevel[] = "14/1/2";
inline constexpr const char kEnhanceBtn[] = "14/1/5";
// Group 2: the two refine properties and the refine level.
inline constexpr const char kRefineName1[] = "14/2/3";
inline constexpr const char kRefineValue1[] = "14/2/4";
inline constexpr const char kRefineName2[] = "14/2/7";
inline constexpr const char kRefineValue2[] = "14/2/6";
inline constexpr const char kRefineLevel[] = "14/2/2";
inline constexpr const char kRefineBtn[] = "14/2/5";
// Group 3: the set, its four members (picture, name) and the three bonus texts.
inline constexpr const char kSuitGroup[] = "14/3";
inline constexpr const char kSuitName[] = "14/3/5";
constexpr int kMemberFirstTag = 1;
constexpr int kMembers = 4;
constexpr int kMemberPicture = 3, kMemberName = 2;
constexpr int kBonusFirstTag = 6;  // 6, 7, 8: two, three and four worn pieces
constexpr int kBonuses = 3;
}  // namespace EquipInfoLayout

namespace EquipDetailLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace EquipDetailLayouts

}  // namespace Dunmarrow
