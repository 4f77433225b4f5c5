/*
 * Pairs each of the three item bag layout files with the widget paths looked up in it.
 */
#include "UI/Item/ItemBagLayouts.h"

namespace Dunmarrow {
namespace ItemBagLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built once, on the first call, so the returned reference stays valid. The list is kept by
    // hand: a path added for a screen must be entered here too.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {ItemBagLayout::kFile, {ItemBagLayout::kCount, ItemBagLayout::kHint, ItemBagLayout::kSellBtn}},
        {ItemRowLayout::kFile,
         {ItemRowLayout::kPicture, ItemRowLayout::kPile, ItemRowLayout::kName, ItemRowLayout::kDescription,
          ItemRowLayout::kUseBtn}},
        {UseTipsLayout::kFile,
         {UseTipsLayout::kPicture, UseTipsLayout::kName, UseTipsLayout::kPile, UseTipsLayout::kCount,
          UseTipsLayout::kPlusBtn, UseTipsLayout::kMinusBtn, UseTipsLayout::kMaxBtn, UseTipsLayout::kUseBtn,
          UseTipsLayout::kCloseBtn}},
    };
    return lookups;
}

}  // namespace ItemBagLayouts
}  // namespace Dunmarrow
