#include "UI/Home/HomeLayouts.h"

#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"

namespace Dunmarrow {
namespace HomeLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {GuideLayout::kFile, {GuideLayout::kHintPanel, GuideLayout::kHintLabel, GuideLayout::kShade, GuideLayout::kSkipBtn}},
        {BottomLayout::kFile,
         {BottomLayout::kRiskBtn, BottomLayout::kActivityBtn, BottomLayout::kActivityDot, BottomLayout::kSpriteBtn,
          BottomLayout::kSpriteDot, BottomLayout::kCallBtn, BottomLayout::kCallDot, BottomLayout::kFriendsBtn,
          BottomLayout::kCompetitionBtn}},
    };
    return lookups;
}

}  // namespace HomeLayouts
}  // namespace Dunmarrow
