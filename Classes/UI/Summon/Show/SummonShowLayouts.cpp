/*
 * Builds one table of layout files and their widget paths on first use and hands every caller the
 * same reference.
 */
#include "UI/Summon/Show/SummonShowLayouts.h"

namespace Dunmarrow {
namespace SummonShowLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace CallOneLayout;
    // A path newly looked up in the preview has to be added here too.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {CallAnimationLayout::kFile, {}},
        {CallOneLayout::kFile,
         {kInfo, kTitle, kName, kBattleValue, kNumber, kStar1, kStar2, kStar3, kStar4, kStar5, kHp, kAttack, kDescPanel,
          kDescription, kDuplicate, kUnits, kTens, kBody, kBackground}},
    };
    return lookups;
}

}  // namespace SummonShowLayouts
}  // namespace Dunmarrow
