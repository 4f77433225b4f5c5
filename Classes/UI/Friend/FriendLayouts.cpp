/*
 * Gathers the widget paths of the five friend layouts into one table, an entry per layout file, so
 * that a layout can be checked against the same constants the screens look up. A path added to the
 * header reaches this table only when it is listed here too.
 */
#include "UI/Friend/FriendLayouts.h"

namespace Dunmarrow {
namespace FriendLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace FriendMailLayout;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Only FriendMailLayout's names stand unqualified; kFile or kCloseBtn exist in several
    // layouts and need their namespace.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {FriendRankLayout::kFile,
         {FriendRankLayout::kMailBtn, FriendRankLayout::kMailDot, FriendRankLayout::kSearchBtn,
          FriendRankLayout::kHiddenLabel, FriendRankLayout::kCount}},
        {FriendRankRowLayout::kFile,
         {FriendRankRowLayout::kPortrait, FriendRankRowLayout::kChatBtn, FriendRankRowLayout::kGiveBtn,
          FriendRankRowLayout::kName, FriendRankRowLayout::kLevel, FriendRankRowLayout::kBattleValue}},
        {FriendMailLayout::kFile,
         {kTabs[0], kTabs[1], kTabs[2], kTabDots[0], kTabDots[1], kTabDots[2], kCloseBtn, kAllBtn, kFriendCount, kTitle,
          kTitleCount}},
        {FriendMailRowLayout::kFile,
         {FriendMailRowLayout::kPortrait, FriendMailRowLayout::kMainBtn, FriendMailRowLayout::kRefuseBtn,
          FriendMailRowLayout::kName, FriendMailRowLayout::kLevel, FriendMailRowLayout::kBattleValue}},
        {FriendSearchLayout::kFile,
         {FriendSearchLayout::kCloseBtn, FriendSearchLayout::kBatchBtn, FriendSearchLayout::kSearchBtn,
          FriendSearchLayout::kInputBtn, FriendSearchLayout::kInputLabel, FriendSearchLayout::kInputField,
          FriendSearchLayout::kFriendCount}},
    };
    return lookups;
}

}  // namespace FriendLayouts
}  // namespace Dunmarrow
