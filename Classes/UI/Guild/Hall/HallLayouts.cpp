/*
 * Gathers the widget paths of the four guild layouts into one list, one entry per layout file. A
 * path added to the header is not picked up by itself and must be entered here too.
 */
#include "UI/Guild/Hall/HallLayouts.h"

namespace Dunmarrow {
namespace GuildHallLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = [] {
        std::vector<LoginLayouts::SLayoutLookups> all;
        {
            using namespace CongressHallLayout;
            // Each block opens just one layout's namespace, because names such as kFile and kName
            // exist in several of them and would be ambiguous together.
            all.push_back({kFile,
                           {kInfoTab, kMembersTab, kApplicantsTab, kRankingTab, kReturnBtn, kInfoPanel, kEmblem,
                            kJoinModePicture, kExpBarHolder, kExpBar, kExp, kName, kLevel, kMembers, kOfficerMark,
                            kJoinModeSwitch, kMemberLimit, kGoodsCount, kMaxLevelMark, kNextLevelPanel,
                            kNextMemberLimit, kNextGoodsCount, kNotice, kEmptyNotice, kNoticeInput, kOfficerButton}});
        }
        {
            using namespace CongressItemLayout;
            all.push_back({kFile, {kName, kBattleValue, kLevel, kOnline, kContribution, kPost, kFrame, kPortrait,
                                   kAcceptBtn, kRefuseBtn, kActionBtn}});
        }
        {
            using namespace TopMemberTipsLayout;
            all.push_back({kFile, {kPresidentPanel, kOtherPanel, kHandOverBtn, kViceBtn, kPresidentRemoveBtn,
                                   kPresidentLineupBtn, kPresidentFriendBtn, kOtherLineupBtn, kOtherRemoveBtn,
                                   kOtherFriendBtn}});
        }
        {
            using namespace AllianceBoxTipsLayout;
            all.push_back({kFile, {kMessage, kOkBtn, kCancelBtn}});
        }
        return all;
    }();
    return lookups;
}

}  // namespace GuildHallLayouts
}  // namespace Dunmarrow
