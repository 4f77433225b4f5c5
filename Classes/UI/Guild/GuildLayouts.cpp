/*
 * Gathers the guild layouts and the widget paths looked up in them into one list, so that a single
 * walk over it can cover them all. The entries refer to the constants of GuildLayouts.h and hold
 * no paths of their own. A path missing here is simply not part of the list; nothing ties the two
 * files together at compile time.
 */
#include "UI/Guild/GuildLayouts.h"

namespace Dunmarrow {
namespace GuildLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace AllianceApplyItemLayout;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The unqualified names of the first entry come from AllianceApplyItemLayout through
    // the using directive; the other entries must name their namespace, as kFile and kName exist
    // in several.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {kFile, {kApplyBtn, kLevel, kName, kMembers, kEmblem, kLeader, kRank}},
        {NotAllianceMemberLayout::kFile, {NotAllianceMemberLayout::kJoinBtn, NotAllianceMemberLayout::kFoundBtn}},
        {CreateAllianceLayout::kFile,
         {CreateAllianceLayout::kOwnName, CreateAllianceLayout::kBackBtn, CreateAllianceLayout::kEmblemFrame,
          CreateAllianceLayout::kEmblem, CreateAllianceLayout::kConfirmBtn, CreateAllianceLayout::kInputBar,
          CreateAllianceLayout::kInputBtn, CreateAllianceLayout::kNameLabel}},
        {AllianceApplicationListLayout::kFile,
         {AllianceApplicationListLayout::kReturnBtn, AllianceApplicationListLayout::kSearchBtn,
          AllianceApplicationListLayout::kMoreBtn, AllianceApplicationListLayout::kInputBar,
          AllianceApplicationListLayout::kInputBtn, AllianceApplicationListLayout::kNameLabel}},
        {AlliancePicSelectLayout::kFile, {AlliancePicSelectLayout::kOkBtn, AlliancePicSelectLayout::kScroll}},
        {AllianceHomeLayout::kFile,
         {AllianceHomeLayout::kEmblem, AllianceHomeLayout::kName, AllianceHomeLayout::kLevel,
          AllianceHomeLayout::kMembers, AllianceHomeLayout::kNotice, AllianceHomeLayout::kHallBtn,
          AllianceHomeLayout::kDonateBtn, AllianceHomeLayout::kDonateDot, AllianceHomeLayout::kShopBtn,
          AllianceHomeLayout::kParadiseBtn, AllianceHomeLayout::kParadiseMark1, AllianceHomeLayout::kParadiseMark2,
          AllianceHomeLayout::kBattleBtn, AllianceHomeLayout::kBattleMark1, AllianceHomeLayout::kBattleMark2}},
    };
    return lookups;
}

}  // namespace GuildLayouts
}  // namespace Dunmarrow
