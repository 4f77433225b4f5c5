/*
 * Ties the guild screens to their layout and picture files through string constants, with one
 * namespace per layout so that short names can repeat. A path is a chain of widget numbers from
 * the layout's root, and the same number means a different widget in another layout: 1 is the
 * accept button in a row but the OK button in the box. The picture constants are shared by the
 * screens, and those ending in Format take a number.
 */
#pragma once
// The layout files of the congress hall, its rows, the member pop-up and the confirmation box
// with every widget the code looks up in them (paths of LoginLayouts::FindWidget). The screens
// and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace CongressHallLayout {
inline constexpr const char kFile[] = "json/gonghui_layer05.json";
// The tab widgets 4 to 7 carry the same numbers as the ETab values in CCongressHallLayer, so a
// renumbered layout has to be matched in both places.
inline constexpr const char kInfoTab[] = "4";
inline constexpr const char kMembersTab[] = "5";
inline constexpr const char kApplicantsTab[] = "6";
inline constexpr const char kRankingTab[] = "7";
inline constexpr const char kReturnBtn[] = "9";
inline constexpr const char kInfoPanel[] = "10";
// From here to kOfficerButton the paths lie below kInfoPanel and begin with its number 10, so a
// change to that number touches them all.
inline constexpr const char kEmblem[] = "10/1/2";
inline constexpr const char kJoinModePicture[] = "10/1/9";
inline constexpr const char kExpBarHolder[] = "10/1/11";
// The bar is child 1 of kExpBarHolder, so its path must keep the holder's path as its beginning.
inline constexpr const char kExpBar[] = "10/1/11/1";
inline constexpr const char kExp[] = "10/1/10";
inline constexpr const char kName[] = "10/1/4";
inline constexpr const char kLevel[] = "10/1/3";
inline constexpr const char kMembers[] = "10/1/6";
inline constexpr const char kOfficerMark[] = "10/1/12";
inline constexpr const char kJoinModeSwitch[] = "10/1/7";
inline constexpr const char kMemberLimit[] = "10/2/2";
inline constexpr const char kGoodsCount[] = "10/2/3";
inline constexpr const char kMaxLevelMark[] = "10/2/5";
inline constexpr const char kNextLevelPanel[] = "10/2/4";
// Both next-level values are children of kNextLevelPanel and belong to it, unlike the current
// values at 10/2/2 and 10/2/3.
inline constexpr const char kNextMemberLimit[] = "10/2/4/1";
inline constexpr const char kNextGoodsCount[] = "10/2/4/2";
inline constexpr const char kNotice[] = "10/3/2";
inline constexpr const char kEmptyNotice[] = "10/3/3";
inline constexpr const char kNoticeInput[] = "10/3/1";
inline constexpr const char kOfficerButton[] = "10/5";
}  // namespace CongressHallLayout

namespace CongressItemLayout {
inline constexpr const char kFile[] = "json/gonghui_item_layer05.json";
inline constexpr const char kName[] = "4";
inline constexpr const char kBattleValue[] = "3";
inline constexpr const char kLevel[] = "5";
inline constexpr const char kOnline[] = "7";
inline constexpr const char kContribution[] = "14";
inline constexpr const char kPost[] = "12";
inline constexpr const char kFrame[] = "6";
inline constexpr const char kPortrait[] = "10";
// The accept and refuse buttons serve applicants and kActionBtn serves members; a row shows one
// set or the other.
inline constexpr const char kAcceptBtn[] = "1";
inline constexpr const char kRefuseBtn[] = "11";
inline constexpr const char kActionBtn[] = "2";
}  // namespace CongressItemLayout

namespace TopMemberTipsLayout {
inline constexpr const char kFile[] = "json/gonghui_tips_layer05.json";
// The two panels repeat the lineup, remove and friend buttons but not in the same order: remove is
// 3/3 and lineup 3/4 in the first, while lineup is 4/1 and remove 4/2 in the second. A path cannot
// be derived from its twin by swapping the panel number.
inline constexpr const char kPresidentPanel[] = "3";
inline constexpr const char kOtherPanel[] = "4";
inline constexpr const char kHandOverBtn[] = "3/1";
inline constexpr const char kViceBtn[] = "3/2";
inline constexpr const char kPresidentRemoveBtn[] = "3/3";
inline constexpr const char kPresidentLineupBtn[] = "3/4";
inline constexpr const char kPresidentFriendBtn[] = "3/5";
inline constexpr const char kOtherLineupBtn[] = "4/1";
inline constexpr const char kOtherRemoveBtn[] = "4/2";
inline constexpr const char kOtherFriendBtn[] = "4/3";
}  // namespace TopMemberTipsLayout

namespace AllianceBoxTipsLayout {
inline constexpr const char kFile[] = "json/gonghui_tips_layer08.json";
inline constexpr const char kMessage[] = "3";
inline constexpr const char kOkBtn[] = "1";
inline constexpr const char kCancelBtn[] = "2";
}  // namespace AllianceBoxTipsLayout

namespace GuildHallPictures {
// The number is padded to three digits, so 7 gives gh_007.png.
inline constexpr const char kEmblemFormat[] = "json/texture/gonghui/gh_%03d.png";
inline constexpr const char kJoinByApproval[] = "json/texture/pic/pic_gonghui_013.png";
inline constexpr const char kJoinAtOnce[] = "json/texture/pic/pic_gonghui_013_001.png";
// With the post + 28: 029 president, 030 vice-president, 031 member.
inline constexpr const char kPostFormat[] = "json/texture/pic/pic_gonghui_%03d.png";
inline constexpr const char kRowFrame[] = "json/texture/pic/pic_qianghua_016.png";
// Replaces kRowFrame on the player's own row.
inline constexpr const char kOwnRowFrame[] = "json/texture/pic/pic_haoyou_003.png";
// Padded to four digits: a row's picture number 5 gives m_a_0005.png.
inline constexpr const char kPortraitFormat[] = "json/texture/monster/a/m_a_%04d.png";
// The leave and action pairs are put on the same button, kActionBtn of the row: leave on the
// player's own row, action on the rows of other members.
inline constexpr const char kLeaveNormal[] = "json/texture/btn/btn_gonghui_031.png";
inline constexpr const char kLeavePressed[] = "json/texture/btn/btn_gonghui_032.png";
inline constexpr const char kActionNormal[] = "json/texture/btn/btn_gonghui_025.png";
inline constexpr const char kActionPressed[] = "json/texture/btn/btn_gonghui_026.png";
inline constexpr const char kAppointNormal[] = "json/texture/btn/btn_gonghui_033.png";
inline constexpr const char kAppointPressed[] = "json/texture/btn/btn_gonghui_034.png";
inline constexpr const char kDismissNormal[] = "json/texture/btn/btn_gonghui_035.png";
inline constexpr const char kDismissPressed[] = "json/texture/btn/btn_gonghui_036.png";
}  // namespace GuildHallPictures

namespace GuildHallLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace GuildHallLayouts

}  // namespace Dunmarrow
