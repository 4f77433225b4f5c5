/*
 * Gathers, for each layout file of the hero bag, the picker and the quality filter, the widget
 * paths looked up in it. The list is put together from the header's constants on the first call
 * and the same object is handed out from then on.
 */
#include "UI/HeroList/HeroListLayouts.h"

namespace Dunmarrow {
namespace HeroListLayouts {

namespace {
// N is deduced from the array itself, so no length can go out of step; a plain pointer does not
// compile here.
template <size_t N>
void addAll(std::vector<const char*>& paths, const char* const (&more)[N]) {
    paths.insert(paths.end(), more, more + N);
}
}  // namespace

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // A local static is built once, even with several threads calling, and the returned reference
    // stays valid until the program ends.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        all.push_back({HeroListLayout::kFile,
                       {HeroListLayout::kSortBtn, HeroListLayout::kHeroTab, HeroListLayout::kHeroTabRed,
                        HeroListLayout::kSoulTab, HeroListLayout::kSoulTabRed, HeroListLayout::kCount,
                        HeroListLayout::kCountTitle}});
        LoginLayouts::SLayoutLookups hero{HeroItemLayout::kFile,
                                          {HeroItemLayout::kPicture, HeroItemLayout::kTrainBtn, HeroItemLayout::kTrainRed,
                                           HeroItemLayout::kDeckMark, HeroItemLayout::kRace, HeroItemLayout::kName,
                                           HeroItemLayout::kNumber, HeroItemLayout::kLevel, HeroItemLayout::kStrength}};
        // The stars are an array and cannot stand in the braces above: 9 single paths and 5 stars
        // make 14.
        addAll(hero.paths, HeroItemLayout::kStars);
        // push_back copies, so paths added to the local after this would be lost.
        all.push_back(hero);
        all.push_back({SoulItemLayout::kFile,
                       {SoulItemLayout::kPicture, SoulItemLayout::kRace, SoulItemLayout::kName, SoulItemLayout::kNumber,
                        SoulItemLayout::kHeld, SoulItemLayout::kNeeded, SoulItemLayout::kOwned,
                        SoulItemLayout::kComposeBtn, SoulItemLayout::kCollectBtn}});
        all.push_back({SelectHeroLayout::kFile, {SelectHeroLayout::kSortBtn, SelectHeroLayout::kLabel, SelectHeroLayout::kOkBtn}});
        LoginLayouts::SLayoutLookups pick{SelectHeroItemLayout::kFile,
                                          {SelectHeroItemLayout::kPicture, SelectHeroItemLayout::kRace,
                                           SelectHeroItemLayout::kName, SelectHeroItemLayout::kNumber,
                                           SelectHeroItemLayout::kLevel, SelectHeroItemLayout::kStrength,
                                           SelectHeroItemLayout::kDeckMark, SelectHeroItemLayout::kCheckBox}};
        // Here 8 single paths and 5 stars make 13.
        addAll(pick.paths, SelectHeroItemLayout::kStars);
        all.push_back(pick);
        // "5", "6" and "7" are the buttons around the boxes added below, whose paths start with
        // the same numbers.
        LoginLayouts::SLayoutLookups filter{QualityFilterLayout::kFile,
                                            {"5", "6", "7", QualityFilterLayout::kOkBtn, QualityFilterLayout::kAllBtn}};
        addAll(filter.paths, QualityFilterLayout::kBoxes);
        all.push_back(filter);
        return all;
    }();
    return lookups;
}

}  // namespace HeroListLayouts
}  // namespace Dunmarrow
