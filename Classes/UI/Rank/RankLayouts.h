#pragma once
// The layout files of the rank screen and its row with every widget the code looks up in them
// (paths of LoginLayouts::FindWidget), and the pictures they show by rank kind. The screens and
// the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace RankListLayout {
inline constexpr const char kFile[] = "json/all_rank_layer.json";
inline constexpr const char kValueBtn[] = "3";
inline constexpr const char kMissionStarBtn[] = "4";
inline constexpr const char kCompetitionBtn[] = "5";
inline constexpr const char kGongHuiBtn[] = "6";
inline constexpr const char kBraveBtn[] = "7";
inline constexpr const char kTitansBtn[] = "8";
inline constexpr const char kOwnRankGroup[] = "9";
inline constexpr const char kOwnRank[] = "10";
inline constexpr const char kOwnValuePic[] = "11";
inline constexpr const char kOwnValue[] = "13";
inline constexpr const char kFooter[] = "15";
}  // namespace RankListLayout

namespace RankListItemLayout {
inline constexpr const char kFile[] = "json/all_rank_item_layer.json";
inline constexpr const char kHead[] = "3";
inline constexpr const char kLevel[] = "4";
inline constexpr const char kName[] = "5";
inline constexpr const char kCaption[] = "6";
inline constexpr const char kValue[] = "7";
inline constexpr const char kRank[] = "8";
}  // namespace RankListItemLayout

namespace RankPictures {
inline constexpr const char kHeadFormat[] = "json/texture/monster/a/m_a_%04d.png";  // look + 5
inline constexpr const char kRankCharMap[] = "json/texture/pic/sz/pic_shuzizuhe_005.png";
constexpr int kRankCharWidth = 28;
constexpr int kRankCharHeight = 40;
inline constexpr const char kRankStartChar[] = "0";
// The own value's picture by kind 1..6 (null: hidden), the footer's (null: hidden).
inline constexpr const char* kOwnValue[] = {nullptr,
                                            "json/texture/pic/pic_new_phb_002.png",
                                            "json/texture/pic/pic_wuxing_001.png",
                                            nullptr,
                                            "json/texture/pic/pic_paihangbang_010.png",
                                            "json/texture/pic/pic_wuxing_001.png",
                                            "json/texture/pic/pic_paihangbang_010_001.png",
                                            nullptr};
inline constexpr const char* kFooter[] = {nullptr,
                                          nullptr,
                                          nullptr,
                                          "json/texture/pic/pic_paihangbang_009_001.png",
                                          "json/texture/pic/pic_paihangbang_009.png",
                                          "json/texture/pic/pic_paihangbang_009_002.png",
                                          "json/texture/pic/pic_paihangbang_009_003.png",
                                          nullptr};
}  // namespace RankPictures

namespace RankLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace RankLayouts

}  // namespace Dunmarrow
