#pragma once
// What the tables and activity state read of the player.
//
// The player model sits above the tables, so it cannot be linked from here: it installs an
// implementation of this interface once it exists. Until then (and in tests without a player)
// every query answers as for a fresh role: level 0, VIP 0, no flags, no heroes.
#include <cstdint>

namespace Dunmarrow {
namespace Data {

class CHero;

// The daily-task words of the role record.
struct SDailyTaskRecord {
    uint8_t progress[16] = {};  // one byte per task type
    int32_t score = 0;
    uint64_t bits = 0;          // bit t: task of type t received; bits 61..63: boxes 2..0 taken
};

class IPlayerLink {
public:
    virtual ~IPlayerLink() = default;
    virtual int GetLevel() const { return 0; }
    virtual int GetVipLevel() const { return 0; }
    virtual bool GetGameFlag(int /*flag*/) const { return false; }
    virtual uint32_t GetGrowUpBits() const { return 0; }
    virtual uint16_t GetFirstChargeFlags() const { return 0; }
    virtual int GetArenaResetsBought() const { return 0; }
    virtual SDailyTaskRecord GetDailyTaskRecord() const { return {}; }
    // The value an achievement of (group, parameter) compares with its target.
    virtual int64_t GetDoneValByType(int /*group*/, int /*parameter*/) const { return 0; }
    virtual uint32_t GetWholeDeckHeroBattleVal() const { return 0; }
    virtual CHero* GetDeckHero(unsigned short /*position*/) const { return nullptr; }
    // Base id of a hero object (0 for null).
    virtual unsigned short GetHeroID(const CHero* /*hero*/) const { return 0; }
    // Mission ids of the story progress record: the ordinary and the elite line.
    virtual uint32_t GetPassMissionID() const { return 0; }
    virtual uint32_t GetPassEliteMissionID() const { return 0; }
};

// The installed link, or a fresh-role stand-in while none is installed. Main thread only.
const IPlayerLink& PlayerLink();
void SetPlayerLink(const IPlayerLink* link);

}  // namespace Data
}  // namespace Dunmarrow
