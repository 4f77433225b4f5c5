#pragma once
// The breakthrough page's and its result panel's layout files and every widget they look up
// there, as paths of LoginLayouts::FindWidget; the screens and the layout test read the same list.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace TuPoLayout {
inline constexpr const char kFile[] = "json/tupolayer.json";
constexpr int kTuPoBtn = 2;
constexpr int kCollectBtn = 36;
constexpr int kSoulPanel = 4;
constexpr int kSoulBar = 1;  // a loading bar, child of the soul panel
constexpr int kSoulLabel = 5;
constexpr int kGoldLabel = 6;
constexpr int kFirstStar = 50;  // stars 50..54
constexpr int kFirstValue = 28;  // value rows 28..31
constexpr int kValueLabel = 2;
constexpr int kTitleStrip = 33;
constexpr int kName = 35;
}  // namespace TuPoLayout

namespace Break2Layout {
inline constexpr const char kFile[] = "json/breakthroughlayer2.json";
constexpr int kPicture = 2;
constexpr int kOldName = 9;
constexpr int kNewName = 10;
constexpr int kOldStars = 60;  // children 60..64
constexpr int kNewStars = 50;  // children 50..54
constexpr int kFirstValue = 5;  // value rows 5..8
constexpr int kOldValue = 2;
constexpr int kNewValue = 3;
constexpr int kFirstOldSkill = 11;  // 11..14
constexpr int kFirstNewSkill = 15;  // 15..18
}  // namespace Break2Layout

namespace TrainBreakLayouts {
// Both files with every path looked up in them.
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
