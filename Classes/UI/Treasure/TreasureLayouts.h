#pragma once
// The widgets the treasure screens look up, one list per layout file; the layout test checks
// each list against the sample layouts.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace TreasureEntryLayout {
inline constexpr const char kFile[] = "json/new_baozanglayer_01.json";
// Box buttons are root tags 1 to 5; their children below.
inline constexpr const char kStateImage[] = "1";
inline constexpr const char kImage2[] = "2";
inline constexpr const char kStateLabel[] = "3";
inline constexpr const char kCountdownLabel[] = "4";
inline constexpr const char kExitBtn[] = "6";
inline constexpr const char kPortrait[] = "8";
inline constexpr const char kNameLabel[] = "10";
inline constexpr const char kOtherBtn1[] = "11";
inline constexpr const char kOtherBtn2[] = "12";
}  // namespace TreasureEntryLayout

namespace TreasureDescribeLayout {
inline constexpr const char kFile[] = "json/new_baozanglayer_02.json";
inline constexpr const char kNamePicture[] = "3";
inline constexpr const char kExitBtn[] = "4";
inline constexpr const char kDescription[] = "5";
inline constexpr const char kChallengeBtn[] = "10";
inline constexpr const char kRewardStrip[] = "11";
}  // namespace TreasureDescribeLayout

namespace TreasureExploreLayout {
inline constexpr const char kFile[] = "json/new_explorelayer.json";
inline constexpr const char kBackground[] = "1";
inline constexpr const char kNamePicture[] = "2";
inline constexpr const char kImage4[] = "4";
inline constexpr const char kImage5[] = "5";
inline constexpr const char kExitBtn[] = "6";
inline constexpr const char kKindLabel[] = "7";
inline constexpr const char kExploringLabel[] = "12";
inline constexpr const char kFinishedLabel[] = "13";
inline constexpr const char kKindNoteLabel[] = "14";
// Slot buttons are root tags 8 to 11, each with its portrait as child image 1.
inline constexpr int kFirstSlotTag = 8;
inline constexpr const char kSlotPortrait[] = "1";
}  // namespace TreasureExploreLayout

namespace ExploreBottom1Layout {
inline constexpr const char kFile[] = "json/new_explorelayer_01.json";
inline constexpr const char kExploreStrip[] = "8";
inline constexpr const char kExtraStrip[] = "9";
}  // namespace ExploreBottom1Layout

namespace ExploreBottom2Layout {
inline constexpr const char kFile[] = "json/new_explorelayer_02.json";
inline constexpr const char kBeginBtn[] = "8";
// Duration buttons are tags 9 to 11.
inline constexpr int kFirstDurationTag = 9;
inline constexpr const char kStrip[] = "14";
}  // namespace ExploreBottom2Layout

namespace ExploreBottom3Layout {
inline constexpr const char kFile[] = "json/new_explorelayer_03.json";
inline constexpr const char kStatusLabel[] = "8";
inline constexpr const char kCountdownLabel[] = "9";
inline constexpr const char kLogStrip[] = "10";
inline constexpr const char kCollectBtn[] = "11";
inline constexpr const char kFindsStrip[] = "12";
}  // namespace ExploreBottom3Layout

namespace ExploreRewardLayout {
inline constexpr const char kFile[] = "json/new_baozangtipslayer_02.json";
inline constexpr const char kStrip[] = "3";
inline constexpr const char kOkBtn[] = "4";
}  // namespace ExploreRewardLayout

namespace TreasureLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
