#pragma once
// The layout files of the events hub and its pages, with every widget the code looks up in them
// (paths of LoginLayouts::FindWidget). The code and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EventMainLayout {
inline constexpr const char kFile[] = "json/eventlayer.json";
inline constexpr int kPriority = 1;
inline constexpr const char kPageArea[] = "6";
inline constexpr const char kTabList[] = "3";
inline constexpr const char kLeftArrow[] = "2";
inline constexpr const char kRightArrow[] = "4";
inline constexpr int kTabCount = 11;
inline constexpr int kRedDotTag = 1;
}  // namespace EventMainLayout

// The shared reward row of the day-based, competition and charge pages (children of a row).
namespace EventRewardRow {
inline constexpr int kRowTagBase = 1000;
inline constexpr int kClaimBtn = 300;
inline constexpr int kClaimedMark = 400;
inline constexpr int kDayImage = 3;
inline constexpr int kDayCloneTag = 1000;
inline constexpr int kDayCloneZ = 3;
inline constexpr int kVipBadge = 600;
inline constexpr int kVipTensDigit = 2;
inline constexpr int kVipUnitsDigit = 1;
inline constexpr int kFirstIcon = 100;
inline constexpr int kIconCount = 4;
inline constexpr const char kDayDigitFormat[] = "json/texture/pic/sz/pic_shuzi3_%03d.png";
}  // namespace EventRewardRow

namespace EventRewardLayout {
inline constexpr const char kFile[] = "json/eventrewardlayer.json";
inline constexpr const char kList[] = "4";
}  // namespace EventRewardLayout

namespace EverydaySignLayout {
inline constexpr const char kFile[] = "json/eventlayer_main1.json";
inline constexpr const char kList[] = "2";
}  // namespace EverydaySignLayout

namespace EventLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
