/*
 * Keeps the layout files, widget paths and pictures of the shop pop-ups as compile-time strings in
 * one place. A slash steps down to a child, so "18/1" lies inside "18". Numbers have meaning just
 * within their own layout, and those of a VIP page start from the page instead of the pop-up's
 * root.
 */
#pragma once
// The layout files of the gold purchase and the recharge and VIP pop-up, and every widget the
// code looks up in them (paths as LoginLayouts::FindWidget reads them). The pop-ups and the
// layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {
namespace RechargeLayout {

// --- gold purchase ---
inline constexpr const char kMoneyFile[] = "json/money_product_layer.json";
inline constexpr const char kMoneyCount[] = "3";  // "%d/%d" used / allowed
inline constexpr const char kMoneyGold[] = "4";
inline constexpr const char kMoneyCost[] = "5";
inline constexpr const char kMoneyClose[] = "8";
inline constexpr const char kMoneyOnce[] = "10";
inline constexpr const char kMoneyTen[] = "11";

inline constexpr const char kSuccessFile[] = "json/moneysuccess_layer.json";
// The group is what gets moved; the amount at "1/1" is its child and travels with it.
inline constexpr const char kSuccessGoldGroup[] = "1";
inline constexpr const char kSuccessGold[] = "1/1";
inline constexpr const char kSuccessBonusGroup[] = "2";
inline constexpr const char kSuccessBonus[] = "2/1";
// Digit strip for kSuccessBonus; its cell size is set in MoneySuccessLayer.cpp and has to match
// this picture.
inline constexpr const char kSuccessAtlas[] = "json/texture/pic/sz/pic_shuzizuhe_002.png";

// --- recharge and VIP ---
inline constexpr const char kShopFile[] = "json/shoplayer.json";
inline constexpr const char kShopClose[] = "1";
// Has to be a Button in the layout, since CShopLayer casts it to one and otherwise wires no
// action.
inline constexpr const char kShopSwitch[] = "16";
inline constexpr const char kShopBarHolder[] = "18";
inline constexpr const char kShopBar[] = "18/1";
inline constexpr const char kShopProgress[] = "17";
// The two digits are passed to ShowVipLvlImg as a pair, 14 before 13, so the order does not follow
// the numbers.
inline constexpr const char kShopDigitFirst[] = "14";
inline constexpr const char kShopDigitSecond[] = "13";
// Hidden at the highest VIP level, which takes the next-level digits and the needed amount inside
// it out of view.
inline constexpr const char kShopNextGroup[] = "6";
inline constexpr const char kShopNextFirst[] = "6/4";
inline constexpr const char kShopNextSecond[] = "6/5";
inline constexpr const char kShopNeeded[] = "6/2";
// The two arrows start hidden and disabled, because the pop-up opens on the recharge list.
inline constexpr const char kShopPrev[] = "20";
inline constexpr const char kShopNext[] = "21";
inline constexpr const char kShopPages[] = "19";

// A VIP page (page 0 of the page view, cloned for every further level); paths from the page.
inline constexpr const char kPageName[] = "VipPage";
inline constexpr const char kPageBuy[] = "10";
inline constexpr const char kPageBought[] = "3";
inline constexpr const char kPageLines[] = "15";
// These are children of a page: "6" here is a different widget from kShopNextGroup, which is "6"
// of the pop-up itself.
inline constexpr const char kPageGifts[4][2] = {"6", "7", "8", "9"};
inline constexpr const char kPageTitle[] = "4";
inline constexpr const char kPageGiftTitle[] = "2";
inline constexpr const char kPagePrice[] = "14";

inline constexpr const char kItemFile[] = "json/shopitemlayer.json";
// Shown for the monthly card and the growth plan, hidden for a diamond pack.
inline constexpr const char kItemRibbon[] = "11";
// The three texts form one phrase on a monthly card row: lead-in, number, unit.
inline constexpr const char kItemText1[] = "12";
inline constexpr const char kItemText2[] = "13";
inline constexpr const char kItemText3[] = "14";
inline constexpr const char kItemPrice[] = "2";
inline constexpr const char kItemBought[] = "8";
inline constexpr const char kItemReward[] = "1";
inline constexpr const char kItemCardPic[] = "10";
// This is the tag in the file. CShopItemLayer::init replaces it with 261 after the lookup, so
// later code uses the pointer kept there.
inline constexpr const char kItemBuy[] = "3";
inline constexpr const char kItemCorner[] = "16";

inline constexpr const char kPayTipFile[] = "json/chongzhi_tips_layer.json";
// This layout mixes widget names with a numeric path, and a name must match the layout file
// exactly.
inline constexpr const char kPayNum[] = "Label_Num";
inline constexpr const char kPayText[] = "7";
inline constexpr const char kPayGiftTips[] = "Label_GiftTips";
inline constexpr const char kPayClose[] = "Button_close";
inline constexpr const char kPayHelp[] = "Button_help";

// Pictures the pop-ups put on their widgets.
inline constexpr const char kPicCard[] = "json/texture/pic/pic_shop_009.png";
// Buy picture of a diamond pack; the monthly card and growth plan use kPicBuyOpen or kPicBuyDone
// instead.
inline constexpr const char kPicBuyPack[] = "json/texture/btn/btn_goumai_001.png";
inline constexpr const char kPicBuyPressed[] = "json/texture/btn/btn_goumai_002.png";
inline constexpr const char kPicSwitchRecharge[] = "json/texture/btn/btn_goumai_001_001.png";
inline constexpr const char kPicBuyOpen[] = "json/texture/btn/btn_goumai_010.png";
// Put on a growth plan already bought, or on a card with more than 3 days left.
inline constexpr const char kPicBuyDone[] = "json/texture/btn/btn_goumai_012.png";
inline constexpr const char kPicGrowRibbon[] = "json/texture/pic/pic_chengzhang_005.png";
inline constexpr const char kPicGrowCorner[] = "json/texture/pic/pic_chengzhang_004.png";
inline constexpr const char kPicFirstCorner[] = "json/texture/pic/pic_vip_004.png";
inline constexpr const char kPicBullet[] = "json/texture/pic/pic_vip_003.png";

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();

}  // namespace RechargeLayout
}  // namespace Dunmarrow
