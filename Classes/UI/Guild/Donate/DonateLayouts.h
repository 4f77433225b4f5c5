#pragma once
// The layout files of the donation place, its points-box pop-up, the guild shop and its goods
// row, with every widget the code looks up in them (paths of LoginLayouts::FindWidget). The
// screens and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace DonatePlaceLayout {
inline constexpr const char kFile[] = "json/gonghui_layer06.json";
inline constexpr const char kEmblem[] = "5";
inline constexpr const char kName[] = "7";
inline constexpr const char kLevel[] = "6";
inline constexpr const char kLevel2[] = "18";
inline constexpr const char kMembers[] = "10";
inline constexpr const char kExperience[] = "14";
inline constexpr const char kExperienceBar[] = "15/1";
inline constexpr const char kDonations[] = "19";
inline constexpr const char kPointsBar[] = "26/1";
inline constexpr const char kPoints[] = "26/2";
inline constexpr const char kReturnBtn[] = "11";
// The donation panels of kinds 0 to 2 (tags 30 to 32) and the points boxes 0 to 2 (27 to 29):
// a kind or a box is only ever the index into these lists.
constexpr int kKinds = 3;
constexpr int kBoxes = 3;
inline constexpr const char* kPanels[kKinds] = {"30", "31", "32"};
inline constexpr const char* kBoxPaths[kBoxes] = {"27", "28", "29"};
// Children of a panel and of a box.
inline constexpr const char kPanelDonateBtn[] = "1";
inline constexpr const char kPanelCost[] = "4";
inline constexpr const char kPanelGains[3][2] = {"2", "3", "5"};
inline constexpr const char kBoxMark[] = "1";
}  // namespace DonatePlaceLayout

namespace JiFenBoxLayout {
inline constexpr const char kFile[] = "json/AllianceJifenBox.json";
inline constexpr const char kRewardImages[4][2] = {"1", "2", "3", "4"};
inline constexpr const char kRewardLabel[] = "1";  // child of each image
inline constexpr const char kCloseBtn[] = "5";
}  // namespace JiFenBoxLayout

namespace AllianceShopLayout {
inline constexpr const char kFile[] = "json/gonghui_layer07.json";
inline constexpr const char kGoodsCount[] = "6";
inline constexpr const char kContribution[] = "7";
inline constexpr const char kReturnBtn[] = "13";
inline constexpr const char kFirstTab[] = "8";
inline constexpr const char kSecondTab[] = "9";
}  // namespace AllianceShopLayout

namespace AllianceShopItemLayout {
inline constexpr const char kFile[] = "json/gonghui_item_layer07.json";
inline constexpr const char kMoneyIcon[] = "7";
inline constexpr const char kPicture[] = "6";
inline constexpr const char kName[] = "5";
inline constexpr const char kPrice[] = "3";
inline constexpr const char kBuyBtn[] = "2";
}  // namespace AllianceShopItemLayout

namespace DonateLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace DonateLayouts

}  // namespace Dunmarrow
