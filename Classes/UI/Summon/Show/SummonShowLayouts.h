#pragma once
// The layout files of the summon result show and the hero card preview with every widget the
// code looks up (paths of LoginLayouts::FindWidget). The code and the layout test read the same
// lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace CallAnimationLayout {
inline constexpr const char kFile[] = "json/hero_call_animation.json";  // cards are made in code
}

namespace CallOneLayout {
inline constexpr const char kFile[] = "json/callonelayer.json";
inline constexpr const char kInfo[] = "7";
inline constexpr const char kTitle[] = "7/1";
inline constexpr const char kName[] = "7/3";
inline constexpr const char kBattleValue[] = "7/2";
inline constexpr const char kNumber[] = "7/9";
inline constexpr const char kStar1[] = "7/50";
inline constexpr const char kStar2[] = "7/51";
inline constexpr const char kStar3[] = "7/52";
inline constexpr const char kStar4[] = "7/53";
inline constexpr const char kStar5[] = "7/54";
inline constexpr const char kHp[] = "7/4";
inline constexpr const char kAttack[] = "7/5";
inline constexpr const char kDescPanel[] = "15";
inline constexpr const char kDescription[] = "15/2";
inline constexpr const char kDuplicate[] = "11";
inline constexpr const char kUnits[] = "11/2";
inline constexpr const char kTens[] = "11/1";
inline constexpr const char kBody[] = "5";
inline constexpr const char kBackground[] = "14";
}  // namespace CallOneLayout

namespace SummonShowLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
