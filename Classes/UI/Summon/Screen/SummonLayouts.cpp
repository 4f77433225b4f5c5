/*
 * Gathers, for each layout file of the summon screen and its rate pop-ups, the widget paths looked
 * up in it; a path newly used by the code must be added here too.
 */
#include "UI/Summon/Screen/SummonLayouts.h"

namespace Dunmarrow {
namespace SummonLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace CallEquipLayout;
    // Built on the first call and then kept, so the returned reference stays valid.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {kFile,
         {kFreeSilver, kSilverOnePrice, kSilverTenPrice, kSilverOneBtn, kSilverOneStamp, kSilverTenBtn, kJewelStatus,
          kJewelOnePrice, kJewelTenPrice, kJewelCountdown, kFirstPaidBanner, kJewelOneBtn, kJewelOneStamp, kJewelTenBtn,
          kRechargeBtn, kSilverRatesBtn, kJewelRatesBtn}},
        {ProbabilityLayout::kSilverFile, {ProbabilityLayout::kCloseBtn}},
        {ProbabilityLayout::kGoldFile, {ProbabilityLayout::kCloseBtn}},
    };
    return lookups;
}

}  // namespace SummonLayouts
}  // namespace Dunmarrow
