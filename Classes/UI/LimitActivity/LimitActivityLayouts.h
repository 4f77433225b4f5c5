#pragma once
// The limited-activity pop-up's layout and the widgets its code looks up (paths of
// LoginLayouts::FindWidget); its reward cell is the carnival's task cell (SevenDayLayouts.h).
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace LimitActivityLayout {
inline constexpr const char kFile[] = "json/limitactivity.json";
inline constexpr const char kCloseBtn[] = "1";
inline constexpr const char kCountdown[] = "2";
inline constexpr int kFirstTabTag = 6;
inline constexpr const char* const kTabBtns[5] = {"6", "7", "8", "9", "10"};
inline constexpr const char* const kTabNames[5] = {"6/2", "7/2", "8/2", "9/2", "10/2"};
inline constexpr const char* const kTabDots[5] = {"6/1", "7/1", "8/1", "9/1", "10/1"};
}  // namespace LimitActivityLayout

namespace LimitActivityLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
