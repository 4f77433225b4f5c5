/*
 * Answers questions about the player's guild from the player model and its bag, and holds small
 * widget helpers shared by the hall's screens. Members and applicants come from one bag query told
 * apart by a flag, and nothing is cached here, so each answer reflects the bag at the time of the
 * call.
 */
#include "UI/Guild/Hall/HallGuild.h"

#include "Data/role/AllianceMember.h"
#include "Data/role/Bag.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "UI/Guild/GuildText.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace GuildHall {

namespace {

constexpr size_t kMemberCountAt = 341;

}  // namespace

// Edits a copy of the record and hands it back to the player model. The count is stored low byte
// first: 300 becomes 44 and then 1. Bits above the lower 16 are lost.
void SetGuildMemberCount(int count) {
    GameNet::SSAllianceData guild = Data::g_player.GetAllianceData();
    guild.byData[kMemberCountAt] = static_cast<uint8_t>(count);
    guild.byData[kMemberCountAt + 1] = static_cast<uint8_t>(count >> 8);
    Data::g_player.InitalizeAllianceData(guild);
}

int OwnPost() {
    const Data::CAllianceMember* own = Data::g_player.GetOwnAllianceMember();
    if (!own) return kMember;
    return own->GetRank();
}

bool IsOfficer() { return Data::g_player.IsToAlliancePresident() || Data::g_player.IsToAllianceVicePresident(); }

// Collects the whole member list just to take its size, so keep the result when it is needed more
// than once.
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

// Takes no applicant flag, so callers that care must test IsApplicant on the result.
Data::CAllianceMember* FindMember(uint64_t id) { return Data::g_player.IsTheAllianceMemberExistByUniqueId(id); }

std::string MemberName(const Data::CAllianceMember& member) {
    const auto& name = member.GetRecord().sBase.szName;
    return ShownFieldText(name, sizeof name);
}

void PlayClick() { EventSystem::Sound::playEffect(kClickSound); }

void SetActive(eng::ui::Widget* widget, bool on) {
    if (!widget) return;
    widget->setVisible(on);
    widget->setTouchEnabled(on);
    widget->setEnabled(on);
}

void SetLabelText(eng::ui::Widget* root, const char* path, const std::string& text) {
    if (auto* label = LoginLayouts::Find<eng::ui::Label>(root, path)) label->setText(text);
}

}  // namespace GuildHall
}  // namespace Dunmarrow
