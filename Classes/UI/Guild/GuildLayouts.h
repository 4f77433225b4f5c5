/*
 * Holds the file names and widget paths of six guild layouts, and two picture name formats, as
 * compile-time strings. A number means something only together with the kFile of its own
 * namespace: "2" is the apply button in one layout, the join button in another and the level in a
 * third. A path changed here must match the layout's json file, since the compiler cannot check
 * it.
 */
#pragma once
// The layout files of the guild pieces with every widget the code looks up in them (paths of
// LoginLayouts::FindWidget). The rows and the layout test read the same lists.
#include <vector>

#include "UI/Login/LoginLayouts.h"

namespace Dunmarrow {

namespace AllianceApplyItemLayout {
// Being inline, these constants are single objects shared by all the sources that include the
// header.
inline constexpr const char kFile[] = "json/gonghui_item_layer03.json";
inline constexpr const char kApplyBtn[] = "2";
inline constexpr const char kLevel[] = "3";
inline constexpr const char kName[] = "5";
inline constexpr const char kMembers[] = "6";
inline constexpr const char kEmblem[] = "10";
inline constexpr const char kLeader[] = "11";
inline constexpr const char kRank[] = "12";
}  // namespace AllianceApplyItemLayout

namespace NotAllianceMemberLayout {
inline constexpr const char kFile[] = "json/gonghui_layer01.json";
inline constexpr const char kJoinBtn[] = "2";
inline constexpr const char kFoundBtn[] = "3";
}  // namespace NotAllianceMemberLayout

namespace CreateAllianceLayout {
inline constexpr const char kFile[] = "json/gonghui_layer02.json";
inline constexpr const char kOwnName[] = "7";
inline constexpr const char kBackBtn[] = "12";
inline constexpr const char kEmblemFrame[] = "5";
// A slash steps down to a child: widget 1 inside the emblem frame, widget 5. Moving the frame in
// the layout changes this path too.
inline constexpr const char kEmblem[] = "5/1";
inline constexpr const char kConfirmBtn[] = "2";
inline constexpr const char kInputBar[] = "11";
inline constexpr const char kInputBtn[] = "11/1";
// Three levels down: the label sits in widget 2 of the input bar, beside the button at 11/1.
inline constexpr const char kNameLabel[] = "11/2/1";
}  // namespace CreateAllianceLayout

namespace AllianceApplicationListLayout {
inline constexpr const char kFile[] = "json/gonghui_layer03.json";
inline constexpr const char kReturnBtn[] = "7";
inline constexpr const char kSearchBtn[] = "5";
inline constexpr const char kMoreBtn[] = "1";
inline constexpr const char kInputBar[] = "3";
inline constexpr const char kInputBtn[] = "3/1";
// The same arrangement as in CreateAllianceLayout, but under bar 3 instead of 11.
inline constexpr const char kNameLabel[] = "3/2/1";
}  // namespace AllianceApplicationListLayout

namespace AlliancePicSelectLayout {
inline constexpr const char kFile[] = "json/gonghui_tips_layer02.json";
inline constexpr const char kOkBtn[] = "4";
// The frame below is found by its integer tag within this view, not by a path, so AllLayoutLookups
// lists the view alone.
inline constexpr const char kScroll[] = "5";
// In the scroll view's inner container.
inline constexpr int kFrameTag = 6003;
}  // namespace AlliancePicSelectLayout

namespace AllianceHomeLayout {
inline constexpr const char kFile[] = "json/gonghui_layer04.json";
inline constexpr const char kEmblem[] = "21";
inline constexpr const char kName[] = "3";
inline constexpr const char kLevel[] = "2";
inline constexpr const char kMembers[] = "5";
inline constexpr const char kNotice[] = "8";
inline constexpr const char kHallBtn[] = "16";
inline constexpr const char kDonateBtn[] = "12";
inline constexpr const char kDonateDot[] = "12/1";
inline constexpr const char kShopBtn[] = "14";
inline constexpr const char kParadiseBtn[] = "13";
// The marks are addressed through their button, so they are found only while they stay its
// children in the layout.
inline constexpr const char kParadiseMark1[] = "13/11615032";
inline constexpr const char kParadiseMark2[] = "13/11615650";
inline constexpr const char kBattleBtn[] = "15";
inline constexpr const char kBattleMark1[] = "15/11615038";
inline constexpr const char kBattleMark2[] = "15/11615651";
}  // namespace AllianceHomeLayout

namespace GuildPictures {
// The emblem number is padded to three digits: 7 gives gh_007.png.
inline constexpr const char kEmblemFormat[] = "json/texture/gonghui/gh_%03d.png";
// With the applied flag + 3: 003 apply, 004 revoke.
inline constexpr const char kApplyBtnFormat[] = "json/texture/btn/btn_gonghui_%03d.png";
}  // namespace GuildPictures

namespace GuildLayouts {
const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups();
}  // namespace GuildLayouts

}  // namespace Dunmarrow
