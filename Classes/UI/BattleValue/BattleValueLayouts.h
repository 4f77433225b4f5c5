#pragma once
// The battle-value activity screen and its reward row: layout files, the widgets their code looks
// up (paths of LoginLayouts::FindWidget) and the pictures they show. The code and the layout test
// read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace BattleValueLayout {
inline constexpr const char kFile[] = "json/attackpaihang_alllayer.json";
inline constexpr const char kBanner[] = "4";
inline constexpr const char kRewardTabBtn[] = "5";
inline constexpr const char kFinishedTabBtn[] = "6";
inline constexpr const char kRankTabBtn[] = "7";
inline constexpr const char kOwnValue[] = "8";
inline constexpr const char kOwnRank[] = "9";
inline constexpr const char kCountdown[] = "13";
}  // namespace BattleValueLayout

namespace ActivityCellLayout {
inline constexpr const char kFile[] = "json/attackpaihangitem_layer01.json";
inline constexpr const char kRankImage[] = "2";
inline constexpr const char kRankNumber[] = "3";
inline constexpr const char kTargetImage[] = "4";
inline constexpr const char kTarget[] = "5";
inline constexpr const char kClaimBtn[] = "6";
inline constexpr const char* const kRewards[4] = {"7", "8", "9", "10"};
}  // namespace ActivityCellLayout

namespace BattleValuePictures {
inline constexpr const char kTabFormat[] = "json/texture/btn/btn_zhandouli_%03d.png";
inline constexpr const char kBannerFinished[] = "json/texture/pic/pic_zhandouli_003.png";
inline constexpr const char kBannerOther[] = "json/texture/pic/pic_zhandouli_002.png";
inline constexpr const char kDigits[] = "json/texture/pic/sz/pic_shuzizuhe_001.png";
inline constexpr int kDigitWidth = 37, kDigitHeight = 52;
inline constexpr const char kClaimable[] = "json/texture/btn/btn_lingqu_004.png";
inline constexpr const char kClaimPressed[] = "json/texture/btn/btn_lingqu_005.png";
inline constexpr const char kNotYet[] = "json/texture/btn/btn_lingqu_006.png";
inline constexpr const char kClaimed[] = "json/texture/btn/btn_lingqu_007.png";
}  // namespace BattleValuePictures

namespace BattleValueLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
