/*
 * Pairs the layout files of the system menu, the function-unlock notice and the award fly-in with
 * the widget paths looked up in them, in one table built on the first call.
 */
#include "UI/Home/DropItemFlyLayer.h"
#include "UI/Home/FunctionUnlockLayer.h"
#include "UI/Home/HomeLayouts.h"
#include "UI/Home/SystemMenuLayer.h"

namespace Dunmarrow {
namespace HomeLayouts {

// The reference stays valid for the rest of the run. A path newly looked up in one of these
// layouts needs its own entry here.
const std::vector<LoginLayouts::SLayoutLookups>& PopupLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {MenuLayout::kFile,
         {MenuLayout::kNoticeBtn, MenuLayout::kRoleInfoBtn, MenuLayout::kPresentBtn, MenuLayout::kAlbumBtn,
          MenuLayout::kSettingBtn, MenuLayout::kHelpBtn, MenuLayout::kCloseBtn, MenuLayout::kRedImage}},
        {UnlockLayout::kFile, {UnlockLayout::kName, UnlockLayout::kDescription, UnlockLayout::kCloseBtn, UnlockLayout::kGoBtn}},
        {DropFlyLayout::kFile,
         {DropFlyLayout::kPanel, DropFlyLayout::kSlot1, DropFlyLayout::kSlot2, DropFlyLayout::kSlot3,
          DropFlyLayout::kSlot4, DropFlyLayout::kOkBtn}},
    };
    return lookups;
}

}  // namespace HomeLayouts
}  // namespace Dunmarrow
