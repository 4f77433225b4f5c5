#pragma once
// The layout files of the friend list, the mail box and the friend search with every widget the
// code looks up in them (paths of LoginLayouts::FindWidget). The screens and the layout test
// read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace FriendRankLayout {
inline constexpr const char kFile[] = "json/friendranklayer.json";
inline constexpr const char kMailBtn[] = "7";
inline constexpr const char kMailDot[] = "8";
inline constexpr const char kSearchBtn[] = "9";
inline constexpr const char kHiddenLabel[] = "10";
inline constexpr const char kCount[] = "13";
}  // namespace FriendRankLayout

namespace FriendRankRowLayout {
inline constexpr const char kFile[] = "json/friendrankitemlayer.json";
inline constexpr const char kPortrait[] = "3";
inline constexpr const char kChatBtn[] = "4";
inline constexpr const char kGiveBtn[] = "8";
inline constexpr const char kName[] = "5";
inline constexpr const char kLevel[] = "1";
inline constexpr const char kBattleValue[] = "7";
}  // namespace FriendRankRowLayout

namespace FriendMailLayout {
inline constexpr const char kFile[] = "json/newmessagelayer.json";
inline constexpr const char kTabs[3][2] = {"1", "2", "3"};
inline constexpr const char kTabDots[3][3] = {"13", "14", "15"};
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kAllBtn[] = "11";
inline constexpr const char kFriendCount[] = "9";
inline constexpr const char kTitle[] = "12";
inline constexpr const char kTitleCount[] = "12/1";
}  // namespace FriendMailLayout

// The mail box's rows and the search results share one row layout.
namespace FriendMailRowLayout {
inline constexpr const char kFile[] = "json/newmessageitemlayer.json";
inline constexpr const char kPortrait[] = "7";
inline constexpr const char kMainBtn[] = "2";
inline constexpr const char kRefuseBtn[] = "1";
inline constexpr const char kName[] = "5";
inline constexpr const char kLevel[] = "4";
inline constexpr const char kBattleValue[] = "3";
}  // namespace FriendMailRowLayout

namespace FriendSearchLayout {
inline constexpr const char kFile[] = "json/friend_searchl_ayer.json";
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kBatchBtn[] = "11";
inline constexpr const char kSearchBtn[] = "8";
inline constexpr const char kInputBtn[] = "8/1";
inline constexpr const char kInputLabel[] = "8/1/1";
inline constexpr const char kInputField[] = "8/1/2";
inline constexpr const char kFriendCount[] = "9";
}  // namespace FriendSearchLayout

namespace FriendLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace FriendLayouts

}  // namespace Dunmarrow
