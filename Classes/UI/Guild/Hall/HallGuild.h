#pragma once
// What the hall and the member pop-up read of the guild besides the guild record's fields
// (GuildRecord): the player's post, the members by id and their count. Without an own member
// object the player counts as a plain member.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {
namespace Data {
class CAllianceMember;
}

namespace GuildHall {

constexpr int kPresident = 1;
constexpr int kVicePresident = 2;
constexpr int kMember = 3;
constexpr int kClickSound = 2;

// The guild record's member count (the server's next record overwrites it).
void SetGuildMemberCount(int count);

// The player's own post, kMember without an own member object.
int OwnPost();
bool IsOfficer();
// The members (not applicants) the player model holds.
int MemberCount();
// The ids of the members or applicants in the bag's order (ascending sort key).
std::vector<uint64_t> MemberIds(bool applicants);
// The member or applicant with that id, or null once it is gone.
Data::CAllianceMember* FindMember(uint64_t id);
// A member's name as a label shows it (inside its field, valid UTF-8 only).
std::string MemberName(const Data::CAllianceMember& member);

void PlayClick();
// Shown, touchable and enabled together (nothing for a null widget).
void SetActive(eng::ui::Widget* widget, bool on);
// The label at `path` under `root` shows `text` (nothing when it is not a label).
void SetLabelText(eng::ui::Widget* root, const char* path, const std::string& text);

}  // namespace GuildHall
}  // namespace Dunmarrow
