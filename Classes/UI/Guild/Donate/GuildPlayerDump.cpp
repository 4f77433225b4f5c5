/*
 * Writes the guild's part of the player dump as text lines appended to the caller's list: two for
 * the guild and the role, then one for each member object in the bag. It only reads, and the
 * guild's fields come through GuildRecord rather than from raw offsets.
 */
#include "UI/Guild/Donate/GuildPlayerDump.h"

#include <cinttypes>
#include <cstdio>

#include "Data/role/AllianceMember.h"
#include "Data/role/Player.h"
#include "UI/Guild/GuildRecord.h"
#include "UI/Guild/GuildText.h"

namespace Dunmarrow {

void DescribeGuild(std::vector<std::string>& out) {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    // One buffer serves all the lines, since push_back copies it into a string. snprintf cuts a
    // longer line at 255 characters, and with the name last the cut falls on the name first.
    char line[256];
    // The name is the last word: it may hold spaces.
    std::snprintf(line, sizeof line,
                  "player guild id %u role-guild %u level %d experience %u members %d points %u emblem %d join %d "
                  "name {%s}",
                  Data::g_player.GetAllianceData().GetAllianceId(), role.dwGuildId, GuildRecord::Level(),
                  GuildRecord::Experience(), GuildRecord::MemberCount(), GuildRecord::Points(), GuildRecord::Emblem(),
                  GuildRecord::JoinMode(), GuildRecord::Name().c_str());
    out.push_back(line);
    std::snprintf(line, sizeof line, "player guild role contribution %u donations %u boxes %u", role.dwGuildContribution,
                  role.byGuildDonateUsed, role.byGuildBoxBits);
    out.push_back(line);
    for (const Data::CGameObject* o : Data::g_player.GetBag().GetObjects(Data::ET_ALLIANCE_MEMBER)) {
        // The downcast relies on GetObjects being asked for ET_ALLIANCE_MEMBER objects alone.
        const auto& m = static_cast<const Data::CAllianceMember&>(*o);
        const GameNet::SSAllianceMemberData& r = m.GetRecord();
        std::snprintf(line, sizeof line,
                      "player guild member id %" PRIu64 " applicant %u post %u contribution %u own %d name {%s}",
                      m.GetRoleId(), m.IsApplicant(), r.byRank, r.dwContribution,
                      &m == Data::g_player.GetOwnAllianceMember() ? 1 : 0,
                      ShownFieldText(r.sBase.szName, sizeof r.sBase.szName).c_str());
        out.push_back(line);
    }
}

}  // namespace Dunmarrow
