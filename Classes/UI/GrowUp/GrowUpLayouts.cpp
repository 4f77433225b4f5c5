/*
 * Pairs each growth-fund layout file with the widget paths looked up in it, in a list built on the
 * first call and returned by reference from then on.
 */
#include "UI/GrowUp/GrowUpLayouts.h"

namespace Dunmarrow {
namespace GrowUpLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {GrowUpLayout::kFile,
         {GrowUpLayout::kBuyBtn, GrowUpLayout::kInvestBtn, GrowUpLayout::kCloseBtn, GrowUpLayout::kPriceLabel,
          GrowUpLayout::kImage}},
        {GrowUpItemLayout::kFile,
         {GrowUpItemLayout::kLevelLabel, GrowUpItemLayout::kTextLabel, GrowUpItemLayout::kDiamondLabel,
          GrowUpItemLayout::kButton}},
    };
    return lookups;
}

}  // namespace GrowUpLayouts
}  // namespace Dunmarrow
