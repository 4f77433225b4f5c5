/*
 * Pairs the rank screen's and the rank row's layout files with their widget names in one list.
 */
#include "UI/Rank/RankLayouts.h"

namespace Dunmarrow {
namespace RankLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for callers that hold it.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {RankListLayout::kFile,
         {RankListLayout::kValueBtn, RankListLayout::kMissionStarBtn, RankListLayout::kCompetitionBtn,
          RankListLayout::kGongHuiBtn, RankListLayout::kBraveBtn, RankListLayout::kTitansBtn,
          RankListLayout::kOwnRankGroup, RankListLayout::kOwnRank, RankListLayout::kOwnValuePic,
          RankListLayout::kOwnValue, RankListLayout::kFooter}},
        {RankListItemLayout::kFile,
         {RankListItemLayout::kHead, RankListItemLayout::kLevel, RankListItemLayout::kName, RankListItemLayout::kCaption,
          RankListItemLayout::kValue, RankListItemLayout::kRank}},
    };
    return lookups;
}

}  // namespace RankLayouts
}  // namespace Dunmarrow
