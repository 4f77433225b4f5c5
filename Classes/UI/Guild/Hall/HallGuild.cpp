#include "UI/Guild/Hall/HallGuild.h"

#include "Data/role/AllianceMember.h"
#include "Data/role/Bag.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "UI/Guild/GuildText.h"

namespace Dunmarrow {
namespace GuildHall {

namespace {

// Offsets in the guild record.
constexpr size_t kNameAt = 4, kNameSize = 27;
constexpr size_t kNoticeAt = 31, kNoticeSize = 303;
constexpr size_t kEmblemAt = 334;
constexpr size_t kLevelAt = 335;
constexpr size_t kExperienceAt = 336;
constexpr size_t kJoinModeAt = 340;
constexpr size_t kMemberCountAt = 341;

const uint8_t* record() { return Data::g_player.GetAllianceData().byData; }

std::string field(size_t at, size_t size) { return ShownFieldText(reinterpret_cast<const char*>(record() + at), size); }

template <class Change>
void change(Change&& edit) {
    GameNet::SSAllianceData guild = Data::g_player.GetAllianceData();
    edit(guild.byData);
    Data::g_player.InitalizeAllianceData(guild);
}

}  // namespace

std::string GuildName() { return field(kNameAt, kNameSize); }
std::string GuildNotice() { return field(kNoticeAt, kNoticeSize); }
int GuildEmblem() { return record()[kEmblemAt]; }
int GuildLevel() { return record()[kLevelAt]; }
uint32_t GuildExperience() {
    const uint8_t* r = record() + kExperienceAt;
    return uint32_t{r[0]} | uint32_t{r[1]} << 8 | uint32_t{r[2]} << 16 | uint32_t{r[3]} << 24;
}
int GuildJoinMode() { return record()[kJoinModeAt]; }

void SetGuildEmblem(int emblem) {
    change([emblem](uint8_t* r) { r[kEmblemAt] = static_cast<uint8_t>(emblem); });
}
void SetGuildJoinMode(int mode) {
    change([mode](uint8_t* r) { r[kJoinModeAt] = static_cast<uint8_t>(mode); });
}
void SetGuildMemberCount(int count) {
    change([count](uint8_t* r) {
        r[kMemberCountAt] = static_cast<uint8_t>(count);
        r[kMemberCountAt + 1] = static_cast<uint8_t>(count >> 8);
    });
}

int OwnPost() {
    const Data::CAllianceMember* own = Data::g_player.GetOwnAllianceMember();
    if (!own) return kMember;
    return own->GetRank();
}

bool IsOfficer() { return Data::g_player.IsToAlliancePresident() || Data::g_player.IsToAllianceVicePresident(); }

int MemberCount() {
    std::vector<Data::CAllianceMember*> members;
    Data::g_player.GetBag().getAllianceMemberInBag(members, false);
    return static_cast<int>(members.size());
}

std::vector<uint64_t> MemberIds(bool applicants) {
    std::vector<Data::CAllianceMember*> members;
    Data::g_player.GetBag().getAllianceMemberInBag(members, applicants);
    std::vector<uint64_t> ids;
    ids.reserve(members.size());
    for (const Data::CAllianceMember* m : members) ids.push_back(m->GetRoleId());
    return ids;
}

Data::CAllianceMember* FindMember(uint64_t id) { return Data::g_player.IsTheAllianceMemberExistByUniqueId(id); }

std::string MemberName(const Data::CAllianceMember& member) {
    const auto& name = member.GetRecord().sBase.szName;
    return ShownFieldText(name, sizeof name);
}

void PlayClick() { EventSystem::Sound::playEffect(kClickSound); }

}  // namespace GuildHall
}  // namespace Dunmarrow
