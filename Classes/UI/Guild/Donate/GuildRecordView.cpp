/*
 * Turns the raw guild record into a plain struct by copying fields out of fixed byte offsets. The
 * result holds its own values, so it does not follow later changes of the player's record.
 */
#include "UI/Guild/Donate/GuildRecordView.h"

#include <cstddef>

#include "Data/role/Player.h"
#include "Data/role/RoleRecords.h"
#include "UI/Guild/GuildText.h"

namespace Dunmarrow {

namespace {

constexpr size_t kIdAt = 0;
constexpr size_t kNameAt = 4, kNameSize = 27;
constexpr size_t kEmblemAt = 334;
constexpr size_t kLevelAt = 335;
constexpr size_t kExperienceAt = 336;
constexpr size_t kJoinModeAt = 340;
constexpr size_t kMembersAt = 341;
constexpr size_t kPointsAt = 343;

// Joins bytes with the lowest first, whatever the host's byte order: 0x2C, 0x01 gives 0x2C + 0x100
// = 300. With at most 4 bytes the largest shift is 24, which a uint32_t holds.
uint32_t word(const uint8_t* at, size_t bytes) {
    uint32_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return v;
}

}  // namespace

SGuildRecordView ReadGuildRecord(const GameNet::SSAllianceData& record) {
    const uint8_t* b = record.byData;
    SGuildRecordView v;
    v.id = word(b + kIdAt, 4);
    v.name = ShownFieldText(reinterpret_cast<const char*>(b + kNameAt), kNameSize);
    v.emblem = b[kEmblemAt];
    v.level = b[kLevelAt];
    v.experience = word(b + kExperienceAt, 4);
    v.joinMode = b[kJoinModeAt];
    v.members = static_cast<int>(word(b + kMembersAt, 2));
    v.points = word(b + kPointsAt, 4);
    return v;
}

SGuildRecordView PlayerGuild() { return ReadGuildRecord(Data::g_player.GetAllianceData()); }

}  // namespace Dunmarrow
