/*
 * Groups the widget paths of the five layouts by file, in one table that is built on the first
 * call and shared by reference afterwards.
 */
#include "UI/Shop/Recharge/RechargeLayouts.h"

namespace Dunmarrow {
namespace RechargeLayout {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // The literal "19/VipPage/" entries are kShopPages, kPageName and a page-relative constant
    // joined by hand: "19/VipPage/10" stands for kPageBuy. Changing one of those constants means
    // changing its literal here too.
    static const std::vector<LoginLayouts::SLayoutLookups> layouts = {
        {kMoneyFile, {kMoneyCount, kMoneyGold, kMoneyCost, kMoneyClose, kMoneyOnce, kMoneyTen}},
        {kSuccessFile, {kSuccessGoldGroup, kSuccessGold, kSuccessBonusGroup, kSuccessBonus}},
        {kShopFile,
         {kShopClose, kShopSwitch, kShopBarHolder, kShopBar, kShopProgress, kShopDigitFirst, kShopDigitSecond,
          kShopNextGroup, kShopNextFirst, kShopNextSecond, kShopNeeded, kShopPrev, kShopNext, kShopPages,
          "19/VipPage/10", "19/VipPage/3", "19/VipPage/15", "19/VipPage/6", "19/VipPage/7", "19/VipPage/8",
          "19/VipPage/9", "19/VipPage/4", "19/VipPage/2", "19/VipPage/14"}},
        {kItemFile,
         {kItemRibbon, kItemText1, kItemText2, kItemText3, kItemPrice, kItemBought, kItemReward, kItemCardPic,
          kItemBuy, kItemCorner}},
        {kPayTipFile, {kPayNum, kPayText, kPayGiftTips, kPayClose, kPayHelp}},
    };
    return layouts;
}

}  // namespace RechargeLayout
}  // namespace Dunmarrow
