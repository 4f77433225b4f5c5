#pragma once
// The training screen's and the level-up page's layout files with every widget the code looks
// up in them (paths of LoginLayouts::FindWidget); the code and the layout test read the same
// lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace HeroTrainLayout {
inline constexpr const char kFile[] = "json/shengelayer.json";
inline constexpr const char kPicture[] = "9";
inline constexpr const char kStrip[] = "6";
// The strip's first item in the file: the model of every strip picture.
inline constexpr const char kStripModel[] = "6/1";
inline constexpr const char kStripModelMark[] = "6/1/2";
inline constexpr const char kStripModelRed[] = "6/1/1";
inline constexpr const char kLeftArrow[] = "8";
inline constexpr const char kRightArrow[] = "7";
inline constexpr const char* const kTabs[] = {"50", "51", "52", "53", "54"};
// Tabs 0 to 3 carry a red dot; tab 4 has none.
inline constexpr const char* const kTabDots[] = {"50/1", "51/1", "52/1", "53/1"};
inline constexpr const char kReturnBtn[] = "ReturnBtn";
constexpr int kItemMark = 2;
constexpr int kItemRed = 1;
constexpr int kFirstTabTag = 50;
}  // namespace HeroTrainLayout

namespace EnhanceLayout {
inline constexpr const char kFile[] = "json/enhancelayer.json";
inline constexpr const char kOneBtn[] = "5";
inline constexpr const char kTenBtn[] = "2";
inline constexpr const char kCost[] = "15";
inline constexpr const char kCostLabel[] = "15/1";
inline constexpr const char kTenCost[] = "16";
inline constexpr const char kTenCostLabel[] = "16/1";
inline constexpr const char kName[] = "4";
inline constexpr const char kTitle[] = "7";
inline constexpr const char kMainRoleNote[] = "27";
inline constexpr const char* const kStars[] = {"50", "51", "52", "53", "54"};
// The level row and the HP, attack and defence rows: child 2 now, 3 the arrow, 4 after.
inline constexpr const char* const kRows[] = {"23", "24", "25", "26"};
inline constexpr const char* const kNow[] = {"23/2", "24/2", "25/2", "26/2"};
inline constexpr const char* const kArrows[] = {"23/3", "24/3", "25/3", "26/3"};
inline constexpr const char* const kNext[] = {"23/4", "24/4", "25/4", "26/4"};
}  // namespace EnhanceLayout

namespace HeroTrainPictures {
inline constexpr const char kSelectFrame[] = "json/texture/pic/pic_zezao_003.png";
inline constexpr const char kHeroPicture[] = "json/texture/monster/a/m_a_%04d.png";
inline constexpr const char kRiseFont[] = "fonts/equipehance.fnt";
// The title strips of races 1 to 3.
inline constexpr const char* const kRaceStrips[] = {"json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png",
                                                    "json/texture/pic/pic_timu_huang.png"};
// Null for a race outside 1 to 3.
inline const char* RaceStrip(int race) { return race >= 1 && race <= 3 ? kRaceStrips[race - 1] : nullptr; }
}  // namespace HeroTrainPictures

namespace HeroTrainLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
