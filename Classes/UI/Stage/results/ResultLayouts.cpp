/*
 * Builds one table that pairs each layout file of the reminder, battle end, sweep and level reward
 * screens with the widget paths looked up in it. Most paths are constants from the screens' own
 * headers, so a changed constant reaches the table by itself.
 */
#include "UI/Stage/results/ResultLayouts.h"

#include "UI/Stage/results/BattleLvRewardLayer.h"
#include "UI/Stage/results/BattleOverLayer.h"
#include "UI/Stage/results/BattleReminder.h"
#include "UI/Stage/results/SweepLayer.h"

namespace Dunmarrow {
namespace ResultLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Paths written out here, such as "4/1" or "Row/3", use no constant and must be changed
    // by hand along with the layout.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {ReminderLayout::kFile,
         {ReminderLayout::kResetsLeft, ReminderLayout::kPrice, ReminderLayout::kTries, ReminderLayout::kOkBtn,
          ReminderLayout::kCancelBtn}},
        {WinLayout::kFile,
         {WinLayout::kDes1, WinLayout::kDes2, WinLayout::kGold, WinLayout::kExp, WinLayout::kLevel, WinLayout::kNextExp,
          WinLayout::kImage1, WinLayout::kImage2, WinLayout::kBarImage, WinLayout::kBar, WinLayout::kBackBtn,
          WinLayout::kNextBtn, WinLayout::kStar1, WinLayout::kStar2, WinLayout::kStar3}},
        {WinLayout::kLvUpFile,
         {"4/1", "4/2", "5/1", "5/2", "6/1", "6/2", "7/1", "7/2"}},
        {WinLayout::kFailFile,
         {WinLayout::kFailBtn1, WinLayout::kFailBtn2, WinLayout::kFailBtn3, WinLayout::kFailBtn4, WinLayout::kFailOk}},
        {SweepLayout::kDialogFile,
         {SweepLayout::kMax, SweepLayout::kCost, SweepLayout::kTotal, SweepLayout::kOnce, SweepLayout::kTen,
          SweepLayout::kDialogClose}},
        {SweepLayout::kResultsFile, {SweepLayout::kResultsClose}},
        {LvRewardLayout::kFile, {LvRewardLayout::kCloseBtn, LvRewardLayout::kList, "Row/4", "Row/3"}},
    };
    return lookups;
}

}  // namespace ResultLayouts
}  // namespace Dunmarrow
