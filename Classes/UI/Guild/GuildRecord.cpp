/*
 * Gives the guild screens typed access to the guild record that the player model holds as bytes.
 * Each getter goes back to the model, so a value is current at the time of the call and nothing is
 * cached here. The setters replace only the local record; sending the change to the server is the
 * caller's part.
 */
#include "UI/Guild/GuildRecord.h"

#include "Data/role/Player.h"
#include "UI/Guild/GuildText.h"

namespace Dunmarrow {
namespace GuildRecord {

namespace {

// The fields touch one another: the name fills bytes 4 to 30, the notice 31 to 333, and the emblem
// follows at 334. A wrong size would let a text run into the next field.
constexpr size_t kNameAt = 4, kNameSize = 27;
constexpr size_t kNoticeAt = 31, kNoticeSize = 303;
constexpr size_t kEmblemAt = 334;
constexpr size_t kLevelAt = 335;
constexpr size_t kExperienceAt = 336;
constexpr size_t kJoinModeAt = 340;
constexpr size_t kMembersAt = 341;
constexpr size_t kPointsAt = 343;

const uint8_t* bytes() { return Data::g_player.GetAllianceData().byData; }

uint32_t word(size_t at) {
    const uint8_t* b = bytes();
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Changes a copy and hands the whole record back to the model, so the other 346 bytes stay as they
// were.
void setByte(size_t at, uint8_t value) {
    GameNet::SSAllianceData guild = Data::g_player.GetAllianceData();
    guild.byData[at] = value;
    Data::g_player.InitalizeAllianceData(guild);
}

}  // namespace

std::string Name() { return ShownFieldText(reinterpret_cast<const char*>(bytes() + kNameAt), kNameSize); }
std::string Notice() { return ShownFieldText(reinterpret_cast<const char*>(bytes() + kNoticeAt), kNoticeSize); }
int Emblem() { return bytes()[kEmblemAt]; }
int Level() { return bytes()[kLevelAt]; }
uint32_t Experience() { return word(kExperienceAt); }
int JoinMode() { return bytes()[kJoinModeAt]; }
// Two bytes, the low one first: 44 and 1 give 44 + 256 = 300.
int MemberCount() { return bytes()[kMembersAt] | bytes()[kMembersAt + 1] << 8; }
uint32_t Points() { return word(kPointsAt); }

void SetEmblem(int emblem) { setByte(kEmblemAt, static_cast<uint8_t>(emblem)); }
void SetJoinMode(int mode) { setByte(kJoinModeAt, static_cast<uint8_t>(mode)); }

bool IsEmblemValid(int emblem) { return emblem >= kEmblemMin && emblem <= kEmblemMax; }

}  // namespace GuildRecord
}  // namespace Dunmarrow
