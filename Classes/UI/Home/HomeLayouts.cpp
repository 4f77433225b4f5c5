/*
 * Builds a table that pairs layout files of the home screens with the widget paths looked up in
 * them. The entries are the shared constants of the screens' own layout namespaces, so changing a
 * constant's value changes the lookup and the table together, while a newly added constant has to
 * be entered here by hand. There is one row for a file, so a namespace with several files fills
 * several rows. The home screen has no row, since it is built in code, and the system menu, unlock
 * notice and award fly-in sit in a second table behind PopupLayoutLookups.
 */
#include "UI/Home/HomeLayouts.h"

#include "UI/Home/GrayBackground.h"
#include "UI/Home/JoinQQGroupsTipsLayer.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/RoleInfoLayer.h"
#include "UI/Home/SettingLayers.h"
#include "UI/Home/TopLayers.h"

namespace Dunmarrow {
namespace HomeLayouts {

// Returns a reference to one table shared by its callers, which stays valid until the program
// ends. A row holds the file first and then its paths: the QQ-group row, for example, pairs
// "json/QQ_quntips_layer.json" with the paths "3", "5" and "6".
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Filled on the first call and kept from then on, so the table does not depend on the order in
    // which other files' globals are set up.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {GuideLayout::kFile, {GuideLayout::kHintPanel, GuideLayout::kHintLabel, GuideLayout::kShade, GuideLayout::kSkipBtn}},
        {BottomLayout::kFile,
         {BottomLayout::kRiskBtn, BottomLayout::kActivityBtn, BottomLayout::kActivityDot, BottomLayout::kSpriteBtn,
          BottomLayout::kSpriteDot, BottomLayout::kCallBtn, BottomLayout::kCallDot, BottomLayout::kFriendsBtn,
          BottomLayout::kCompetitionBtn}},
        {TopLayout::kFile,
         {TopLayout::kBattleValue, TopLayout::kBuyTiliBtn, TopLayout::kBuyDiamondBtn, TopLayout::kBuyGoldBtn,
          TopLayout::kVipPicture, TopLayout::kVipTens, TopLayout::kVipUnits, TopLayout::kPanel, TopLayout::kExpBar,
          TopLayout::kExpLabel, TopLayout::kTiliLabel, TopLayout::kName, TopLayout::kLevel, TopLayout::kDiamonds,
          TopLayout::kGold, TopLayout::kPortrait}},
        {TopLayout::kMoneyFile, {TopLayout::kMoneyDiamonds, TopLayout::kMoneyGold}},
        {TopLayout::kTiliTipsFile,
         {TopLayout::kTiliLeft, TopLayout::kTiliPrice, TopLayout::kTiliNote, TopLayout::kTiliYes, TopLayout::kTiliNo}},
        {TopLayout::kChargeTipsFile, {TopLayout::kChargeYes, TopLayout::kChargeNo}},
        {RoleCardLayout::kFile,
         {RoleCardLayout::kName, RoleCardLayout::kLevel, RoleCardLayout::kDiamonds, RoleCardLayout::kGold,
          RoleCardLayout::kBattleValue, RoleCardLayout::kTili, RoleCardLayout::kNextPoint, RoleCardLayout::kFull,
          RoleCardLayout::kHead, RoleCardLayout::kVipBtn, RoleCardLayout::kVipUnits, RoleCardLayout::kVipTens,
          RoleCardLayout::kCloseBtn}},
        {SettingLayout::kFile, {SettingLayout::kOkBtn, SettingLayout::kCloseBtn}},
        {SettingLayout::kDeleteFriendFile, {SettingLayout::kDeleteFriendOk, SettingLayout::kDeleteFriendCancel}},
        {SideBarLayout::kFile,
         {SideBarLayout::kHeroBtn, SideBarLayout::kHeroDot, SideBarLayout::kEquipBtn, SideBarLayout::kEquipDot,
          SideBarLayout::kItemBtn, SideBarLayout::kFriendsBtn, SideBarLayout::kFriendsDot, SideBarLayout::kTaskBtn,
          SideBarLayout::kTaskDot, SideBarLayout::kMenuBtn, SideBarLayout::kMenuDot, SideBarLayout::kChatBtn,
          SideBarLayout::kChatPanel, SideBarLayout::kChatLabel, SideBarLayout::kChatImage, SideBarLayout::kShopBtn,
          SideBarLayout::kQQBtn, SideBarLayout::kRankBtn, SideBarLayout::kGrowUpBtn, SideBarLayout::kGrowUpDot,
          SideBarLayout::kGiftsBtn, SideBarLayout::kGiftsDot, SideBarLayout::kNoticeStrip, SideBarLayout::kNoticeLabel,
          SideBarLayout::kChristmasBtn, SideBarLayout::kFirstChargeBtn, SideBarLayout::kSevenDayBtn,
          SideBarLayout::kSevenDayDot, SideBarLayout::kAllianceBtn, SideBarLayout::kAllianceDot,
          SideBarLayout::kValueActivityBtn, SideBarLayout::kValueActivityDot, SideBarLayout::kGmStrip,
          SideBarLayout::kGmLabel, SideBarLayout::kLimitActivityBtn, SideBarLayout::kLimitActivityDot}},
        {QQGroupLayout::kFile, {QQGroupLayout::kFirstGroup, QQGroupLayout::kSecondGroup, QQGroupLayout::kJoinBtn}},
    };
    return lookups;
}

}  // namespace HomeLayouts
}  // namespace Dunmarrow
