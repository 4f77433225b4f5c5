#include "UI/Home/HomeLayouts.h"

#include "UI/Home/GrayBackground.h"

namespace Dunmarrow {
namespace HomeLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {GuideLayout::kFile, {GuideLayout::kHintPanel, GuideLayout::kHintLabel, GuideLayout::kShade, GuideLayout::kSkipBtn}},
    };
    return lookups;
}

}  // namespace HomeLayouts
}  // namespace Dunmarrow
