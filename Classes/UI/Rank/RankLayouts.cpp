#include "UI/Rank/RankLayouts.h"

namespace Dunmarrow {
namespace RankLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {RankListLayout::kFile,
         {RankListLayout::kValueBtn, RankListLayout::kMissionStarBtn, RankListLayout::kCompetitionBtn,
          RankListLayout::kGongHuiBtn, RankListLayout::kBraveBtn, RankListLayout::kTitansBtn,
          RankListLayout::kOwnRankGroup, RankListLayout::kOwnRank, RankListLayout::kOwnValuePic,
          RankListLayout::kOwnValue, RankListLayout::kFooter}},
        {RankItemLayout::kFile,
         {RankItemLayout::kHead, RankItemLayout::kLevel, RankItemLayout::kName, RankItemLayout::kCaption,
          RankItemLayout::kValue, RankItemLayout::kRank}},
    };
    return lookups;
}

}  // namespace RankLayouts
}  // namespace Dunmarrow
