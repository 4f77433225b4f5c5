#pragma once
// The layout files of the chat screen with every widget the code looks up in them (paths of
// LoginLayouts::FindWidget). The screens and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace ChatMsgLayout {
inline constexpr const char kFile[] = "json/liaotianlayer.json";
inline constexpr const char kWorldBtn[] = "50";
inline constexpr const char kGuildBtn[] = "51";
inline constexpr const char kNoticeBtn[] = "52";
inline constexpr const char kSendBtn[] = "1";
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kInputBar[] = "5";
inline constexpr const char kInputClip[] = "5/1";
inline constexpr const char kInputLabel[] = "5/1/1";
inline constexpr const char kInputBtn[] = "6";
constexpr int kChannelBtnBase = 50;  // the button of channel c has tag 50 + c
}  // namespace ChatMsgLayout

// One line of the table: a chat line or a notice.
namespace ChatItemLayout {
inline constexpr const char kFile[] = "json/liaotian_itemlayer.json";
inline constexpr const char kPortrait[] = "1";
inline constexpr const char kName[] = "1/2";
inline constexpr const char kLevel[] = "1/1";
inline constexpr const char kTime[] = "1/4";
inline constexpr const char kText[] = "1/3";
}  // namespace ChatItemLayout

// The sender's card.
namespace ChatTipsLayout {
inline constexpr const char kFile[] = "json/liaotian_tipslayer.json";
inline constexpr const char kPortrait[] = "1";
inline constexpr const char kName[] = "1/2";
inline constexpr const char kLevel[] = "1/1";
inline constexpr const char kBattleValue[] = "1/3";
inline constexpr const char kAddFriendBtn[] = "3";
inline constexpr const char kCloseBtn[] = "2";
}  // namespace ChatTipsLayout

namespace ChatScreenLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace ChatScreenLayouts

}  // namespace Dunmarrow
