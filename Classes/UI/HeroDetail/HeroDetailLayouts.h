#pragma once
// The layout files of the hero detail, skill tip, skill-point purchase and source pop-ups with
// every widget the code looks up in them (paths of LoginLayouts::FindWidget). The pop-ups and
// the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace HeroInfoLayout {
inline constexpr const char kFile[] = "json/heroinfo_pro_layer.json";
inline constexpr const char kCloseBtn[] = "13";
inline constexpr const char kChangeBtn[] = "12";
inline constexpr const char kBodyPanel[] = "2";
inline constexpr const char kValuesPanel[] = "1";
inline constexpr const char kHp[] = "7";
inline constexpr const char kAttack[] = "8";
inline constexpr const char kDefence[] = "9";
inline constexpr const char kName[] = "3";
inline constexpr const char kDescription[] = "16";
inline constexpr const char kLevel[] = "5";
inline constexpr const char kNumber[] = "6";
inline constexpr const char kStrength[] = "10";
inline constexpr const char kRace[] = "11";
inline constexpr const char kScroll[] = "15";
inline constexpr const char kBondPanel[] = "15/10";
constexpr int kStarFirstTag = 50;
constexpr int kStars = 5;
constexpr int kValueLabels = 10;   // values panel children 1..10: properties 0..9
constexpr int kSlotFirstTag = 1;   // scroll children 1..4: equipment slots
constexpr int kSkillFirstTag = 5;  // scroll children 5..8: skill icons
constexpr int kBondFirstTag = 2;   // bond panel children 2..5
// Children of an equipment slot, as on the lineup.
constexpr int kSlotFrame = 3, kSlotPlus = 2, kSlotPicture = 5, kSlotName = 4, kSlotEnhance = 7;
// Children of a skill icon and of a bond name.
constexpr int kSkillName = 1, kSkillLevel = 2, kBondDescription = 1;
}  // namespace HeroInfoLayout

namespace SkillTipLayout {
inline constexpr const char kFile[] = "json/heroskillinfo_tips_layer.json";
inline constexpr const char kIcon[] = "1";
inline constexpr const char kName[] = "1/2";
inline constexpr const char kLevel[] = "1/3";
inline constexpr const char kDescription[] = "1/1";
}  // namespace SkillTipLayout

namespace BuySkillLayout {
inline constexpr const char kFile[] = "json/skill_buy_tips.json";
inline constexpr const char kPrice[] = "6";
inline constexpr const char kLeft[] = "7";
inline constexpr const char kYesBtn[] = "4";
inline constexpr const char kNoBtn[] = "5";
}  // namespace BuySkillLayout

// The two source pop-ups share their eight source buttons (tags 9..16).
namespace SourceLayout {
constexpr int kFirstButtonTag = 9;
constexpr int kButtons = 8;
constexpr int kButtonTagBase = 100;  // a shown button's tag: 100 + source index
constexpr int kUpperLabel = 2, kLowerLabel = 1, kDungeonMark = 3;
}  // namespace SourceLayout

namespace SoulSourceLayout {
inline constexpr const char kFile[] = "json/hero_soul_skipinfo_layer.json";
inline constexpr const char kName[] = "3";
inline constexpr const char kText[] = "17";
inline constexpr const char kHeld[] = "8/1";
inline constexpr const char kPicture[] = "6";
inline constexpr const char kRace[] = "6/1";
inline constexpr const char kCloseBtn[] = "2";
}  // namespace SoulSourceLayout

namespace MaterialSourceLayout {
inline constexpr const char kFile[] = "json/skipinfo_layer.json";
inline constexpr const char kName[] = "3";
inline constexpr const char kDescription[] = "8";
inline constexpr const char kPicture[] = "6";
inline constexpr const char kCount[] = "17";
inline constexpr const char kCloseBtn[] = "2";
}  // namespace MaterialSourceLayout

namespace HeroDetailLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace HeroDetailLayouts

}  // namespace Dunmarrow
