/*
 * Builds a table that pairs each treasure layout file with the widget paths expected in it, and
 * returns the same table on every call. A path is a chain of tags joined by slashes, so "3/4" is
 * child 4 of root widget 3. Some paths are written out by hand where the header has only a first
 * tag number, so the two must be changed together.
 */
#include "UI/Treasure/TreasureLayouts.h"

namespace Dunmarrow {

const std::vector<LoginLayouts::SLayoutLookups>& TreasureLayouts::AllLayoutLookups() {
    using namespace TreasureEntryLayout;
    // The lambda runs on the first call only, and the static keeps the vector alive until the
    // program ends, so callers may hold the reference.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        {
            // The paths must outlive the list: built once from string literals.
            static const char* const kBoxChildren[] = {
                "1/1", "1/2", "1/3", "1/4", "2/1", "2/2", "2/3", "2/4", "3/1", "3/2",
                "3/3", "3/4", "4/1", "4/2", "4/3", "4/4", "5/1", "5/2", "5/3", "5/4"};
            // The box tags 1 to 5 go in first, then four children for each: "2/4" is
            // kCountdownLabel under box 2.
            LoginLayouts::SLayoutLookups entry{TreasureEntryLayout::kFile,
                                               {"1", "2", "3", "4", "5", kExitBtn, kPortrait, kNameLabel, kOtherBtn1, kOtherBtn2}};
            for (const char* path : kBoxChildren) entry.paths.push_back(path);
            all.push_back(entry);
        }
        all.push_back({TreasureDescribeLayout::kFile,
                       {TreasureDescribeLayout::kNamePicture, TreasureDescribeLayout::kExitBtn,
                        TreasureDescribeLayout::kDescription, TreasureDescribeLayout::kChallengeBtn,
                        TreasureDescribeLayout::kRewardStrip}});
        // Tags 8 to 11 are kFirstSlotTag plus 0 to 3, and "8/1" is kSlotPortrait inside the first
        // slot.
        all.push_back({TreasureExploreLayout::kFile,
                       {TreasureExploreLayout::kBackground, TreasureExploreLayout::kNamePicture,
                        TreasureExploreLayout::kImage4, TreasureExploreLayout::kImage5, TreasureExploreLayout::kExitBtn,
                        TreasureExploreLayout::kKindLabel, TreasureExploreLayout::kExploringLabel,
                        TreasureExploreLayout::kFinishedLabel, TreasureExploreLayout::kKindNoteLabel, "8", "9", "10",
                        "11", "8/1", "9/1", "10/1", "11/1"}});
        all.push_back({ExploreBottom1Layout::kFile, {ExploreBottom1Layout::kExploreStrip, ExploreBottom1Layout::kExtraStrip}});
        // Tags 9 to 11 are kFirstDurationTag plus 0 to 2.
        all.push_back({ExploreBottom2Layout::kFile, {ExploreBottom2Layout::kBeginBtn, "9", "10", "11", ExploreBottom2Layout::kStrip}});
        all.push_back({ExploreBottom3Layout::kFile,
                       {ExploreBottom3Layout::kStatusLabel, ExploreBottom3Layout::kCountdownLabel,
                        ExploreBottom3Layout::kLogStrip, ExploreBottom3Layout::kCollectBtn, ExploreBottom3Layout::kFindsStrip}});
        all.push_back({ExploreRewardLayout::kFile, {ExploreRewardLayout::kStrip, ExploreRewardLayout::kOkBtn}});
        return all;
    }();
    return lookups;
}

}  // namespace Dunmarrow
