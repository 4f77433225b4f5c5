/*
 * Gathers, for each of the three chat layouts, its file and the widget paths looked up in it, so
 * they can be checked together.
 */
#include "UI/Chat/Screen/ChatScreenLayouts.h"

namespace Dunmarrow {
namespace ChatScreenLayouts {

// Built on the first call and kept, so the returned reference stays valid. Each block opens one
// layout's namespace, which decides whose kFile and kName are meant.
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    static const std::vector<LoginLayouts::SLayoutLookups> lists = [] {
        std::vector<LoginLayouts::SLayoutLookups> l;
        {
            using namespace ChatMsgLayout;
            l.push_back({kFile, {kWorldBtn, kGuildBtn, kNoticeBtn, kSendBtn, kCloseBtn, kInputBar, kInputClip,
                                 kInputLabel, kInputBtn}});
        }
        {
            using namespace ChatItemLayout;
            l.push_back({kFile, {kPortrait, kName, kLevel, kTime, kText}});
        }
        {
            using namespace ChatTipsLayout;
            l.push_back({kFile, {kPortrait, kName, kLevel, kBattleValue, kAddFriendBtn, kCloseBtn}});
        }
        return l;
    }();
    return lists;
}

}  // namespace ChatScreenLayouts
}  // namespace Dunmarrow
