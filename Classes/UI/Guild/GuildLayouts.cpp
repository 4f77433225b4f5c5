#include "UI/Guild/GuildLayouts.h"

namespace Dunmarrow {
namespace GuildLayouts {

const std::vector<LoginLayouts::SLayoutLookups>& AllLayoutLookups() {
    using namespace AllianceApplyItemLayout;
    static const std::vector<LoginLayouts::SLayoutLookups> lookups = {
        {kFile, {kApplyBtn, kLevel, kName, kMembers, kEmblem, kLeader, kRank}},
    };
    return lookups;
}

}  // namespace GuildLayouts
}  // namespace Dunmarrow
