#pragma once
// The layout files of the private chat window and its two rows with every widget the code looks
// up in them (paths of LoginLayouts::FindWidget). The window and the layout test read the same
// lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace FriendMessageLayout {
inline constexpr const char kFile[] = "json/friendmessagelayer.json";
inline constexpr const char kSendBtn[] = "7";
inline constexpr const char kCloseBtn[] = "4";
inline constexpr const char kInputBtn[] = "9";
inline constexpr const char kInputLabel[] = "9/1";
inline constexpr const char kInputField[] = "10";
}  // namespace FriendMessageLayout

namespace FriendMessageRowLayout {
inline constexpr const char kOwnFile[] = "json/friendmessageitemlayer.json";
inline constexpr const char kFriendFile[] = "json/friendmessageitem2layer.json";
inline constexpr const char kPortrait[] = "ImageView_pic";
inline constexpr const char kName[] = "Label_name";
inline constexpr const char kLevel[] = "Label_lvl";
inline constexpr const char kAge[] = "Label_state";
inline constexpr const char kMessage[] = "Label_message";
}  // namespace FriendMessageRowLayout

namespace PrivateChatLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace PrivateChatLayouts

}  // namespace Dunmarrow
