/*
 * Lists, for the window's layout file and the two row files, the widget paths looked up in each;
 * both rows use the same five names.
 */
#include "UI/Chat/Private/PrivateChatLayouts.h"

namespace Dunmarrow {
namespace PrivateChatLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace FriendMessageRowLayout;
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {FriendMessageLayout::kFile,
         {FriendMessageLayout::kSendBtn, FriendMessageLayout::kCloseBtn, FriendMessageLayout::kInputBtn,
          FriendMessageLayout::kInputLabel, FriendMessageLayout::kInputField}},
        {kOwnFile, {kPortrait, kName, kLevel, kAge, kMessage}},
        {kFriendFile, {kPortrait, kName, kLevel, kAge, kMessage}},
    };
    return lookups;
}

}  // namespace PrivateChatLayouts
}  // namespace Dunmarrow
