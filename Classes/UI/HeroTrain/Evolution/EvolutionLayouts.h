#pragma once
// The layout files of the evolution page and the evolution animation with every widget the code
// looks up (tags under the layout root; paths of LoginLayouts::FindWidget). The code and the
// layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EvolutionLayout {
inline constexpr const char kFile[] = "json/evolutionlayer.json";
constexpr int kEvolveBtn = 4;
constexpr int kLevelNeed = 22;
constexpr int kGoldCost = 3;
constexpr int kFirstSlot = 5;         // slots 5..8
constexpr int kSlots = 4;
constexpr int kSlotLack = 1;          // slot children
constexpr int kSlotNeeded = 2;
constexpr int kSlotOwned = 3;
constexpr int kFirstSourceFile = 14;  // the where-to-obtain buttons as the file tags them
constexpr int kFirstSourceTag = 100;  // ... and as the page re-tags them
constexpr int kFirstStar = 50;
constexpr int kStars = 5;
constexpr int kFirstValueRow = 28;    // rows 28..31, value label child 2
constexpr int kValueRows = 4;
constexpr int kValueLabel = 2;
constexpr int kTitleStrip = 33;
constexpr int kName = 35;
}  // namespace EvolutionLayout

namespace EvolutionCircleLayout {
inline constexpr const char kFile[] = "json/evolutionlayerCircle.json";
constexpr int kResultPanel = 5;
constexpr int kFirstValueRow = 1;  // panel children 1..4
constexpr int kValueAfter = 2;     // row children
constexpr int kValueGain = 3;
constexpr int kNameBefore = 5;     // panel children
constexpr int kNameAfter = 6;
constexpr int kHeroPicture = 3;
constexpr int kNewSkill = 4;
constexpr int kSkillDescription = 2;  // new-skill children
constexpr int kSkillName = 4;
}  // namespace EvolutionCircleLayout

namespace EvolutionLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}

}  // namespace Dunmarrow
