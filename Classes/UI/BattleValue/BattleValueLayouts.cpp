/*
 * Pairs each of the two layout files with the widget paths looked up in it.
 */
#include "UI/BattleValue/BattleValueLayouts.h"

namespace Dunmarrow {
namespace BattleValueLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace BattleValueLayout;
    using namespace ActivityCellLayout;
    // Built on the first call and kept. Both opened namespaces define kFile, so that name has to
    // be qualified here.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {BattleValueLayout::kFile,
         {kBanner, kRewardTabBtn, kFinishedTabBtn, kRankTabBtn, kOwnValue, kOwnRank, kCountdown}},
        {ActivityCellLayout::kFile,
         {kRankImage, kRankNumber, kTargetImage, kTarget, kClaimBtn, kRewards[0], kRewards[1], kRewards[2],
          kRewards[3]}},
    };
    return lookups;
}

}  // namespace BattleValueLayouts
}  // namespace Dunmarrow
