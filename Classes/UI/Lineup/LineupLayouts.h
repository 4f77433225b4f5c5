#pragma once
// The lineup screen's layout file and every widget it looks up there, as paths of
// LoginLayouts::FindWidget; the screen and the layout test read the same list.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {
namespace LineupLayout {

inline constexpr const char kFile[] = "json/deckhero.json";
inline constexpr const char kSelectFrame[] = "json/texture/pic/pic_zezao_003.png";
inline constexpr const char kFlyFont[] = "fonts/equipehance.fnt";

constexpr int kCellPanel = 11;
constexpr int kCellPicture = 3;
constexpr int kCellPlus = 1;
constexpr int kCellLock = 2;
constexpr int kBenchPanel = 28;
constexpr int kBenchList = 1;
constexpr int kBenchLeft = 2;
constexpr int kBenchRight = 3;
constexpr int kBenchModelItem = 2;
constexpr int kMainPages = 15;
constexpr int kBenchPages = 30;
constexpr int kTemplatePage = 1;  // the one page each view holds in the file
constexpr int kPagePicture = 1;
constexpr int kPicBtn = 69;
constexpr int kChangeBtn = 3;
constexpr int kRaiseBtn = 5;
constexpr int kRaiseRed = 1;
constexpr int kShiftBtn = 29;
constexpr int kEnhanceBtn = 27;
constexpr int kAllOnBtn = 33;
constexpr int kFirstSlot = 16;  // slots 16..19
constexpr int kSlotFrame = 3;
constexpr int kSlotPlus = 2;
constexpr int kSlotPicture = 5;
constexpr int kSlotName = 4;
constexpr int kSlotLevel = 7;
constexpr int kFirstStar = 50;  // stars 50..54
constexpr int kRaceImage = 7;
constexpr int kRacePicture = 1;
constexpr int kName = 12;
constexpr int kNumber = 31;
constexpr int kLevel = 24;
constexpr int kHp = 13;
constexpr int kAttack = 14;
constexpr int kDefense = 64;
constexpr int kStrength = 1;
constexpr int kWholeDeck = 25;
constexpr int kFirstBond = 65;  // bond lines 65..68

// Every path the screen looks up.
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();

}  // namespace LineupLayout
}  // namespace Dunmarrow
