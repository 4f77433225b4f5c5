#pragma once
// The layout files of the training screen's skills and ShengGe pages with every widget the code
// looks up in them (paths of LoginLayouts::FindWidget). The pages and the layout test read the
// same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace SkillPageLayout {
inline constexpr const char kFile[] = "json/heroinfo_skill_layer.json";
inline constexpr const char kBuyBtn[] = "6";
inline constexpr const char kPoints[] = "5";
inline constexpr const char kRecovery[] = "1";
inline constexpr const char kFullPoints[] = "4";
constexpr int kPanelFirstTag = 7;  // panels 7..10: skill positions 0..3
constexpr int kPositions = 4;
// Children of a skill panel; its level-up button is child kButtonTagBase + position.
constexpr int kIcon = 1, kDescription = 3, kState = 4, kName = 7, kLevel = 6, kCost = 8;
constexpr int kButtonTagBase = 100;
}  // namespace SkillPageLayout

namespace ShengGePageLayout {
inline constexpr const char kFile[] = "json/shengelayer01.json";
inline constexpr const char kOneStepBtn[] = "4";
inline constexpr const char kAllStepsBtn[] = "2";
inline constexpr const char kProgressBar[] = "22/2";
inline constexpr const char kProgress[] = "23";
inline constexpr const char kOwned[] = "8/1";
inline constexpr const char kStepCost[] = "20/1";
inline constexpr const char kAllCost[] = "9/1";
inline constexpr const char kMaxMark[] = "24";
inline constexpr const char kLevel[] = "18/1";
inline constexpr const char kNextPanel[] = "16";
inline constexpr const char kNextLevel[] = "16/10";
inline constexpr const char kCurrentPanel[] = "50";
// The three bonus labels (HP, attack, defence) of both panels.
constexpr int kBonusFirstTag = 4;
constexpr int kBonuses = 3;
}  // namespace ShengGePageLayout

namespace TrainSkillsLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace TrainSkillsLayouts

}  // namespace Dunmarrow
