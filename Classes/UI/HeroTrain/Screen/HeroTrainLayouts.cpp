/*
 * Gathers the widget paths looked up in the two layout files into one list, with one entry for
 * each file. Single paths stand in the initialisers and path arrays are appended, so a new
 * constant in the header also needs a place here to be listed.
 */
#include "UI/HeroTrain/Screen/HeroTrainLayouts.h"

namespace Dunmarrow {
namespace HeroTrainLayouts {

namespace {
// N comes from the array itself, so a path table can grow in the header without a change here.
template <size_t N>
void addAll(std::vector<const char*>& paths, const char* const (&more)[N]) {
    paths.insert(paths.end(), more, more + N);
}
}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call and then shared; the returned reference stays valid until the
    // program ends. The screen's entry holds 8 single paths, 5 tabs and 4 dots, 17 in all.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        LoginLayouts::SLayoutLookups screen{HeroTrainLayout::kFile,
                                            {HeroTrainLayout::kPicture, HeroTrainLayout::kStrip, HeroTrainLayout::kStripModel,
                                             HeroTrainLayout::kStripModelMark, HeroTrainLayout::kStripModelRed,
                                             HeroTrainLayout::kLeftArrow, HeroTrainLayout::kRightArrow,
                                             HeroTrainLayout::kReturnBtn}};
        addAll(screen.paths, HeroTrainLayout::kTabs);
        addAll(screen.paths, HeroTrainLayout::kTabDots);
        all.push_back(screen);
        LoginLayouts::SLayoutLookups page{EnhanceLayout::kFile,
                                          {EnhanceLayout::kOneBtn, EnhanceLayout::kTenBtn, EnhanceLayout::kCost,
                                           EnhanceLayout::kCostLabel, EnhanceLayout::kTenCost, EnhanceLayout::kTenCostLabel,
                                           EnhanceLayout::kName, EnhanceLayout::kTitle, EnhanceLayout::kMainRoleNote}};
        addAll(page.paths, EnhanceLayout::kStars);
        addAll(page.paths, EnhanceLayout::kRows);
        addAll(page.paths, EnhanceLayout::kNow);
        addAll(page.paths, EnhanceLayout::kArrows);
        addAll(page.paths, EnhanceLayout::kNext);
        all.push_back(page);
        return all;
    }();
    return lookups;
}

}  // namespace HeroTrainLayouts
}  // namespace Dunmarrow
