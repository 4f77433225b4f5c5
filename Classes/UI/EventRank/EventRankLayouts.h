#pragma once
// The layout files of the event rank list and the wizard rank rewards with every widget the code
// looks up in them (paths of LoginLayouts::FindWidget; a row's paths are from the row), and the
// pictures they show. The pop-ups and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace EventRankLayout {
inline constexpr const char kFile[] = "json/ranklayer.json";
inline constexpr const char kTypePicture[] = "4";
inline constexpr const char kValue[] = "5";
inline constexpr const char kCloseBtn[] = "6";
inline constexpr const char kList[] = "7";
inline constexpr const char kOwnRank[] = "8";
// Children of a row (the list's first item is the model).
inline constexpr const char kRowTitle[] = "4";
inline constexpr const char kRowHead[] = "5";
inline constexpr const char kRowName[] = "6";
inline constexpr const char kRowLevel[] = "7";
inline constexpr const char kRowValue[] = "8";
inline constexpr const char kRowWizardCaption[] = "9";
inline constexpr const char kRowWizardTime[] = "10";
inline constexpr const char kModelItem[] = "7/1";  // the model row as the layout holds it
inline constexpr const char kHeadFormat[] = "json/texture/monster/a/m_a_%04d.png";  // look + 5
// `g_RankTypePic`, by type 0 wizard race, 1 world boss, 2 crazy adventure.
inline constexpr const char* const kTypePictures[3] = {"json/texture/pic/pic_paihangbang_010.png",
                                                      "json/texture/pic/pic_paihangbang_010_001.png",
                                                      "json/texture/pic/pic_wuxing_001.png"};
// The row title's game string by type.
inline constexpr unsigned kRowTitleString[3] = {104, 131, 153};
inline constexpr unsigned kBestTimeString = 88;
}  // namespace EventRankLayout

namespace EventRankRewardLayout {
inline constexpr const char kFile[] = "json/rankpreviewlayer.json";
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kList[] = "5";
// Children of a row.
inline constexpr const char kRowDash[] = "13";   // between the band's two numbers
inline constexpr const char kRowSuffix[] = "14";  // after the band
inline constexpr const char kModelItem[] = "5/1";
inline constexpr const char kLastRowPicture[] = "json/texture/pic/pic_paihangbang_017.png";
}  // namespace EventRankRewardLayout

namespace EventRankLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace EventRankLayouts

}  // namespace Dunmarrow
