#include "UI/Home/HomeLayouts.h"

#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/RoleInfoLayer.h"
#include "UI/Home/SettingLayers.h"
#include "UI/Home/TopLayers.h"

namespace Dunmarrow {
namespace HomeLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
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
    };
    return lookups;
}

}  // namespace HomeLayouts
}  // namespace Dunmarrow
