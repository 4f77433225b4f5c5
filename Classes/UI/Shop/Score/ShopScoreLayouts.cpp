/*
 * Gathers, for each shop layout file, the widget names looked up in it. The row, the quantity
 * dialog and the pop-up find their widgets by the names in the first three entries, so a name
 * added there belongs here too.
 */
#include "UI/Shop/Score/ShopScoreLayouts.h"

namespace Dunmarrow {
namespace ShopScoreLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls build nothing.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {ShopRowLayout::kFile,
         {ShopRowLayout::kName, ShopRowLayout::kPrice, ShopRowLayout::kLimit, ShopRowLayout::kInfoBtn,
          ShopRowLayout::kBuyBtn, ShopRowLayout::kCaption, ShopRowLayout::kIcon}},
        {BulkLayout::kFile,
         {BulkLayout::kPicture, BulkLayout::kName, BulkLayout::kMaxTotal, BulkLayout::kTotal, BulkLayout::kCloseBtn,
          BulkLayout::kMinusBtn, BulkLayout::kPlusBtn, BulkLayout::kMaxBtn, BulkLayout::kConfirmBtn}},
        {PkShopLayout::kFile, {PkShopLayout::kImage1, PkShopLayout::kImage2, PkShopLayout::kScore, PkShopLayout::kExitBtn}},
        {AllShopLayout::kFile,
         {AllShopLayout::kTabGrocery, AllShopLayout::kTabHonour, AllShopLayout::kTabPrestige, AllShopLayout::kTabWarMerit,
          AllShopLayout::kFirstCaption, AllShopLayout::kFirstIcon, AllShopLayout::kFirstAmount,
          AllShopLayout::kSecondCaption, AllShopLayout::kSecondIcon, AllShopLayout::kSecondAmount,
          AllShopLayout::kFooterNote, AllShopLayout::kCountDown, AllShopLayout::kFeeCaption, AllShopLayout::kFeeIcon,
          AllShopLayout::kFee, AllShopLayout::kRefreshBtn}},
    };
    return lookups;
}

}  // namespace ShopScoreLayouts
}  // namespace Dunmarrow
