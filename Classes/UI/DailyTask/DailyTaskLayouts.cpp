/*
 * Pairs each daily-task layout file with the widget paths looked up in it, so that one list can be
 * checked against the layouts.
 */
#include "UI/DailyTask/DailyTaskLayouts.h"

namespace Dunmarrow {
namespace DailyTaskLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace DailyTaskLayout;
    // Built at the first call and shared by later ones, which makes the returned reference
    // lasting. A path added to the header appears here only when it is listed by hand.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {DailyTaskLayout::kFile,
         {kExitBtn, kScoreLabel, kBoxBtns[0], kBoxBtns[1], kBoxBtns[2], kBoxGlows[0], kBoxGlows[1], kBoxGlows[2],
          kScoreBar}},
        {DailyTaskItemLayout::kFile,
         {DailyTaskItemLayout::kIcon, DailyTaskItemLayout::kName, DailyTaskItemLayout::kDescription,
          DailyTaskItemLayout::kProgress, DailyTaskItemLayout::kButton}},
        {DailyBoxLayout::kFile,
         {DailyBoxLayout::kCloseBtn, DailyBoxLayout::kImages[0], DailyBoxLayout::kImages[1], DailyBoxLayout::kImages[2],
          DailyBoxLayout::kLabels[0], DailyBoxLayout::kLabels[1], DailyBoxLayout::kLabels[2]}},
    };
    return lookups;
}

}  // namespace DailyTaskLayouts
}  // namespace Dunmarrow
