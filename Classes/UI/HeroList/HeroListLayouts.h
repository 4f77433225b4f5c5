#pragma once
// The layout files of the hero bag, the hero picker and the quality filter, with every widget
// the code looks up in them (paths of LoginLayouts::FindWidget). The code and the layout test
// read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace HeroListLayout {
inline constexpr const char kFile[] = "json/herolistlayer.json";
inline constexpr const char kSortBtn[] = "3";
inline constexpr const char kHeroTab[] = "8";
inline constexpr const char kHeroTabRed[] = "8/1";
inline constexpr const char kSoulTab[] = "9";
inline constexpr const char kSoulTabRed[] = "9/1";
inline constexpr const char kCount[] = "5";
inline constexpr const char kCountTitle[] = "4";
}  // namespace HeroListLayout

namespace HeroItemLayout {
inline constexpr const char kFile[] = "json/herolistitemlayer.json";
inline constexpr const char kPicture[] = "3";
inline constexpr const char kTrainBtn[] = "17";
inline constexpr const char kTrainRed[] = "17/1";
inline constexpr const char kDeckMark[] = "18";
inline constexpr const char kRace[] = "2";
inline constexpr const char kName[] = "9";
inline constexpr const char kNumber[] = "22";
inline constexpr const char kLevel[] = "20";
inline constexpr const char kStrength[] = "10";
inline constexpr const char* const kStars[] = {"50", "51", "52", "53", "54"};
}  // namespace HeroItemLayout

namespace SoulItemLayout {
inline constexpr const char kFile[] = "json/herolistitemlayer_1.json";
inline constexpr const char kPicture[] = "2";
inline constexpr const char kRace[] = "10";
inline constexpr const char kName[] = "3";
inline constexpr const char kNumber[] = "14";
inline constexpr const char kHeld[] = "4";
inline constexpr const char kNeeded[] = "5";
inline constexpr const char kOwned[] = "11";
inline constexpr const char kComposeBtn[] = "8";
inline constexpr const char kCollectBtn[] = "12";
}  // namespace SoulItemLayout

namespace SelectHeroLayout {
inline constexpr const char kFile[] = "json/selectherolayer.json";
inline constexpr const char kSortBtn[] = "2";
inline constexpr const char kLabel[] = "3";
inline constexpr const char kOkBtn[] = "4";
}  // namespace SelectHeroLayout

namespace SelectHeroItemLayout {
inline constexpr const char kFile[] = "json/selectheroitemlayer.json";
inline constexpr const char kPicture[] = "3";
inline constexpr const char kRace[] = "2";
inline constexpr const char kName[] = "9";
inline constexpr const char kNumber[] = "28";
inline constexpr const char kLevel[] = "20";
inline constexpr const char kStrength[] = "10";
inline constexpr const char kDeckMark[] = "26";
inline constexpr const char kCheckBox[] = "25";
inline constexpr const char* const kStars[] = {"50", "51", "52", "53", "54"};
}  // namespace SelectHeroItemLayout

namespace QualityFilterLayout {
inline constexpr const char kFile[] = "json/sell_selecthero_tipslayer.json";
// The boxes of qualities 2, 3 and 4, each inside its button.
inline constexpr const char* const kBoxes[] = {"5/3", "6/4", "7/5"};
inline constexpr const char kOkBtn[] = "4";
inline constexpr const char kAllBtn[] = "2";
}  // namespace QualityFilterLayout

namespace HeroListPictures {
inline constexpr const char kHeroTabNormal[] = "json/texture/btn/btn_huoban_003.png";
inline constexpr const char kHeroTabOn[] = "json/texture/btn/btn_huoban_004.png";
inline constexpr const char kSoulTabOff[] = "json/texture/btn/btn_huoban_005.png";
inline constexpr const char kSoulTabOn[] = "json/texture/btn/btn_huoban_006.png";
inline constexpr const char kComposeReady[] = "json/texture/btn/btn_huoban_007.png";
inline constexpr const char kComposeGrey[] = "json/texture/btn/btn_huoban_009.png";
// The title strips of races 1 to 3.
inline constexpr const char* const kRaceStrips[] = {"json/texture/pic/pic_timu_lan.png", "json/texture/pic/pic_timu_hong.png",
                                                    "json/texture/pic/pic_timu_huang.png"};
// The race strip of races 1 to 3; null for any other race.
inline const char* RaceStrip(int race) { return race >= 1 && race <= 3 ? kRaceStrips[race - 1] : nullptr; }
}  // namespace HeroListPictures

namespace HeroListLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
