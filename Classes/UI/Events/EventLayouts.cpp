/*
 * Gathers, for each layout file of the events hub and its pages, the widget paths that the code
 * looks up there. A path names one child per step, separated by slashes, mostly by tag: in
 * "4/1000/600/2", 4 is the list, 1000 its row model, 600 the VIP badge and 2 the tens digit. Pages
 * with constants for their paths use them here, so those entries follow a changed constant, while
 * the row paths are written out as literals and have to be kept in step with the tags in
 * EventRewardRow by hand.
 */
#include "UI/Events/EventLayouts.h"

#include "UI/Events/AchievePageLayouts.h"
#include "UI/Events/PlotPageLayouts.h"
#include "UI/Events/PrayPageLayouts.h"
#include "UI/Events/RechargePageLayouts.h"

namespace Dunmarrow {
namespace EventLayouts {

// Item 0 of a page's list is its row model; the sample layouts tag it 1000, the tag the
// first built row gets too. The hub's eleven check boxes are read by index (tests/events_hub
// checks their count and red dots).
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. Each entry pairs a file with its paths; a lookup added
    // to a page needs its path added to that file's entry, or a reader of this table will not know
    // of it. The four paths ending in 100 to 103 are the icons of a reward row, kFirstIcon up to
    // kFirstIcon + kIconCount - 1.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {EventMainLayout::kFile,
         {EventMainLayout::kPageArea, EventMainLayout::kTabList, EventMainLayout::kLeftArrow,
          EventMainLayout::kRightArrow}},
        {EventRewardLayout::kFile,
         {"4", "4/1000/300", "4/1000/400", "4/1000/3", "4/1000/600", "4/1000/600/2", "4/1000/600/1", "4/1000/100",
          "4/1000/101", "4/1000/102", "4/1000/103"}},
        {EverydaySignLayout::kFile,
         {"2", "2/1000/300", "2/1000/400", "2/1000/3", "2/1000/600", "2/1000/600/2", "2/1000/600/1", "2/1000/100",
          "2/1000/101", "2/1000/102", "2/1000/103"}},
        {PlotCompetitionLayout::kFile,
         {PlotCompetitionLayout::kList, PlotCompetitionLayout::kCountdown, PlotCompetitionLayout::kManual, "5/1000",
          "5/1000/300", "5/1000/400", "5/1000/2", "5/1000/3", "5/1000/4", "5/1000/600", "5/1000/600/2",
          "5/1000/600/1", "5/1000/100", "5/1000/101", "5/1000/102", "5/1000/103"}},
        // The grand panel (tag 6) is a row of its own beside the list's row model.
        {ChargeSuccessionLayout::kFile,
         {ChargeSuccessionLayout::kList, ChargeSuccessionLayout::kCountdown, ChargeSuccessionLayout::kGrandPanel,
          "6/300", "6/400", "6/2", "6/3", "6/4", "6/600", "6/600/2", "6/600/1", "6/100", "6/101", "6/102", "6/103",
          "5/1000", "5/1000/300", "5/1000/400", "5/1000/2", "5/1000/3", "5/1000/4", "5/1000/600", "5/1000/600/2",
          "5/1000/600/1", "5/1000/100", "5/1000/101", "5/1000/102", "5/1000/103"}},
        {AchievePageLayout::kFile,
         {"2", "2/1000/2", "2/1000/5", "2/1000/6", "2/1000/7", "2/1000/7/1", "2/1000/8", "2/1000/9", "2/1000/9/2",
          "2/1000/10", "2/1000/10/2", "2/1000/11", "2/1000/11/2", "2/1000/12", "2/1000/12/2", "2/1000/Button_obtain"}},
        {AchieveViewLayout::kFile,
         {AchieveViewLayout::kTitle, AchieveViewLayout::kCloseBtn, AchieveViewLayout::kPageView, "4/100/1", "4/100/2",
          "4/100/3", "4/100/4"}},
        {FirstRechargeLayout::kFile,
         {RechargeIcons::kNames[0], RechargeIcons::kNames[1], RechargeIcons::kNames[2], RechargeIcons::kNames[3],
          FirstRechargeLayout::kPay}},
        {MonthCardLayout::kFile,
         {RechargeIcons::kNames[0], RechargeIcons::kNames[1], RechargeIcons::kNames[2], RechargeIcons::kNames[3],
          MonthCardLayout::kBuy, MonthCardLayout::kClaim, MonthCardLayout::kLeftDaysTips, MonthCardLayout::kDays,
          MonthCardLayout::kBuyTips}},
        {ExtraChargeLayout::kEachFile,
         {"5", "2", "4", "101", "5/1000/300", "5/1000/400", "5/1000/3", "5/1000/600", "5/1000/600/2", "5/1000/600/1",
          "5/1000/100", "5/1000/101", "5/1000/102", "5/1000/103"}},
        {ExtraChargeLayout::kTotalFile,
         {"5", "2", "4", "101", "5/1000/300", "5/1000/400", "5/1000/3", "5/1000/600", "5/1000/600/2", "5/1000/600/1",
          "5/1000/100", "5/1000/101", "5/1000/102", "5/1000/103"}},
        {PrayLayout::kFile, {PrayLayout::kPrayBtn}},
        {AuguryLayout::kFile, {AuguryLayout::kAuguryBtn, AuguryLayout::kChargesLabel, AuguryLayout::kCountdownLabel}},
    };
    return lookups;
}

}  // namespace EventLayouts
}  // namespace Dunmarrow
