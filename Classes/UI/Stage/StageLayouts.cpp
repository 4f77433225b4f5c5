/*
 * Builds the one table that pairs each stage layout file with the widget paths looked up in it,
 * and hands it out by reference. The paths are the constants of the header, so a path changed
 * there changes here too.
 */
#include "UI/Stage/StageLayouts.h"

namespace Dunmarrow {
namespace StageLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace GatesLayout;
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {GatesLayout::kFile,
         {kRightArrow, kTabList, kLeftArrow, kPageView, kFirstPagePicture, kEliteBtn, kPlotBtn, kNodeTemplate, kNodeName,
          kNodeStar1, kNodeStar2, kNodeStar3, kRewardBtn}},
        {Guanka2Layout::kFile,
         {Guanka2Layout::kPanel, Guanka2Layout::kDropHeader, Guanka2Layout::kCancelBtn, Guanka2Layout::kBeginBtn,
          Guanka2Layout::kSweepBtn, Guanka2Layout::kBackBtn, Guanka2Layout::kArrowA, Guanka2Layout::kArrowB,
          Guanka2Layout::kTitleImage, Guanka2Layout::kTitle, Guanka2Layout::kDropList}},
        {BoardLayout::kFile,
         {BoardLayout::kFrame, BoardLayout::kNewMark, BoardLayout::kTries, BoardLayout::kName, BoardLayout::kStamina,
          BoardLayout::kStar1, BoardLayout::kStar2, BoardLayout::kStar3}},
    };
    return lookups;
}

}  // namespace StageLayouts
}  // namespace Dunmarrow
