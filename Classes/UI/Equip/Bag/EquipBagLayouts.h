#pragma once
// The layout files of the equipment bag and its two rows, with every widget the code looks up
// in them (paths of LoginLayouts::FindWidget), and the pictures the code names. The code and the
// layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EquipListLayout {
inline constexpr const char kFile[] = "json/equiplistlayer.json";
inline constexpr const char kEquipTab[] = "8";
inline constexpr const char kSoulTab[] = "9";
inline constexpr const char kSoulTabRed[] = "9/1";
inline constexpr const char kSellBtn[] = "3";
inline constexpr const char kFenJieBtn[] = "10";
inline constexpr const char kCount[] = "5";
inline constexpr const char kCountTitle[] = "4";
}  // namespace EquipListLayout

namespace EquipItemLayout {
inline constexpr const char kFile[] = "json/equiplistitemlayer.json";
inline constexpr const char kPicture[] = "3";
inline constexpr const char kName[] = "5";
inline constexpr const char kMainProp[] = "13";
inline constexpr const char kEnhance[] = "18";
inline constexpr const char kRefine[] = "19";
inline constexpr const char kRefineProp[] = "20";
inline constexpr const char kOwner[] = "14";
inline constexpr const char kRefineBtn[] = "15";
inline constexpr const char kEnhanceBtn[] = "16";
inline constexpr const char* const kStars[] = {"50", "51", "52", "53", "54"};
}  // namespace EquipItemLayout

namespace EquipSoulItemLayout {
inline constexpr const char kFile[] = "json/equiplistitemlayer_1.json";
inline constexpr const char kPicture[] = "3";
inline constexpr const char kName[] = "4";
inline constexpr const char kHeld[] = "5";
inline constexpr const char kNeeded[] = "6";
inline constexpr const char kMakeBtn[] = "9";
inline constexpr const char* const kStars[] = {"50", "51", "52", "53", "54"};
}  // namespace EquipSoulItemLayout

namespace EquipBagPictures {
inline constexpr const char kTab1[] = "json/texture/btn/btn_zhuangbei_001.png";
inline constexpr const char kTab2[] = "json/texture/btn/btn_zhuangbei_002.png";
inline constexpr const char kTab3[] = "json/texture/btn/btn_zhuangbei_003.png";
inline constexpr const char kTab4[] = "json/texture/btn/btn_zhuangbei_004.png";
inline constexpr const char kMakeReady[] = "json/texture/btn/btn_huoban_010.png";
inline constexpr const char kMakeReadyPressed[] = "json/texture/btn/btn_huoban_011.png";
inline constexpr const char kMakeGrey[] = "json/texture/btn/btn_huoban_009.png";
}  // namespace EquipBagPictures

namespace EquipBagLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
