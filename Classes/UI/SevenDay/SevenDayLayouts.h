#pragma once
// The seven-day carnival pop-up, its task cell and its all-rewards box: layout files, the widgets
// their code looks up (paths of LoginLayouts::FindWidget) and the pictures they show. The code
// and the layout test read the same lists. The limited-activity cell shares the task cell.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace SevenDayLayout {
inline constexpr const char kFile[] = "json/seven_day_layer.json";
inline constexpr const char kCloseBtn[] = "1";
inline constexpr const char kCountdown[] = "2";
inline constexpr int kFirstPageTag = 3;
inline constexpr const char* const kPageBtns[3] = {"3", "4", "5"};
inline constexpr const char* const kPageDots[3] = {"3/1", "4/1", "5/1"};
inline constexpr int kFirstDayTag = 6;
inline constexpr const char* const kDayBtns[7] = {"6", "7", "8", "9", "10", "11", "12"};
inline constexpr const char* const kDayDots[7] = {"6/1", "7/1", "8/1", "9/1", "10/1", "11/1", "12/1"};
inline constexpr const char kAllRewardBtn[] = "13";
}  // namespace SevenDayLayout

namespace SevenDayItemLayout {
inline constexpr const char kFile[] = "json/seven_dayitem_layer.json";
inline constexpr const char kButton[] = "3";
inline constexpr const char kDescription[] = "4";
inline constexpr const char kProgress[] = "5";
inline constexpr const char kRewards[] = "6";
}  // namespace SevenDayItemLayout

namespace SevenDayAllRewardLayout {
inline constexpr const char kFile[] = "json/seven_daytips_layer.json";
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kScroll[] = "5";
inline constexpr const char kPercentOf100[] = "5/1";
inline constexpr const char kLevelCount[] = "5/2";
inline constexpr const char kPercent[] = "5/3";
inline constexpr const char kNextCount[] = "5/4";
inline constexpr const char kNextPercent[] = "5/5";
inline constexpr const char kClaimBtn[] = "5/6";
inline constexpr const char kRewardImage[] = "5/7";
inline constexpr const char kRewardLabel[] = "5/7/1";
}  // namespace SevenDayAllRewardLayout

namespace SevenDayPictures {
inline constexpr const char kPageCurrent[] = "json/texture/btn/btn_qiri_002.png";
inline constexpr const char kPage[] = "json/texture/btn/btn_qiri_001.png";
inline constexpr const char kDayCurrent[] = "json/texture/btn/btn_qiri_004.png";
inline constexpr const char kDay[] = "json/texture/btn/btn_qiri_003.png";
inline constexpr const char kReceived[] = "json/texture/btn/btn_lingqu_007.png";
inline constexpr const char kClaim[] = "json/texture/btn/btn_lingqu_004.png";
inline constexpr const char kClaimPressed[] = "json/texture/btn/btn_lingqu_005.png";
inline constexpr const char kGo[] = "json/texture/btn/btn_lingqu_004_001.png";
inline constexpr const char kNotFinished[] = "json/texture/btn/btn_lingqu_006.png";
inline constexpr const char kAllClaimed[] = "json/texture/btn/btn_yueka_006_001.png";
}  // namespace SevenDayPictures

namespace SevenDayLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
