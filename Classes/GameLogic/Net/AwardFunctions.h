#pragma once
// Applying what the server grants: one award to the player's data, and the award lists that
// replies of every type carry (8-bit count, then 15-byte records), with or without collecting
// the entries that the reward animation and the award fly-in show.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/role/RoleRecords.h"

namespace Dunmarrow {
namespace Net {
struct _SNetPacket;
}

namespace GameNet {

// Award kinds (EDropItemType).
enum EDropItemType {
    EDIT_HERO = 1,
    EDIT_ITEM = 2,
    EDIT_EQUIP = 3,
    EDIT_TOTAL_4 = 4,
    EDIT_TOTAL_6 = 6,
    EDIT_HERO_DEBRIS = 7,
    EDIT_EQUIP_DEBRIS = 8,
    EDIT_SHOP_CURRENCY = 9,
    EDIT_EXP = 10,
    EDIT_ARENA_POINTS = 11,
    EDIT_ADVENTURE_POINTS = 12,
    EDIT_GUILD_CONTRIBUTION = 13,
};

// One applied award prepared for the reward pop-ups.
struct SShowRaiseHero {
    uint8_t byKind = 0;
    uint16_t wId = 0;
    uint32_t dwCount = 0;
    uint64_t qwObjectId = 0;
    // Kind 1: the player had a hero of this base id before the award; otherwise 0.
    uint8_t byAlreadyOwned = 0;
};

// Applies one award; a kind outside the table writes the assertion line and changes nothing.
void AddOneItemAward(const SSAwardItem& award);

// The award list at the start of a payload: only the whole records present count, whatever the
// count byte claims (a shorter list is logged once). False for an empty payload.
bool ReadAwardList(const uint8_t* data, size_t size, std::vector<SSAwardItem>& out);

// Removes the waiting overlay and applies the packet's award list in order. With showHeroes
// the hero awards are collected (owned byte taken before each is applied) and the reward
// animation opens with them, also when there are none.
void DealReceAwardFromServer(Net::_SNetPacket* packet, bool showHeroes);
// Applies the award list and appends one entry per award, for the award fly-in. Leaves the
// waiting overlay alone.
void ConstructAwardAndGetRiseShowHero(Net::_SNetPacket* packet, std::vector<SShowRaiseHero>& entries);

// The two award pop-ups, opened through the pop-up registration point with the list as the
// argument (std::vector<SShowRaiseHero>).
void OpenRewardAnimationLayer(const std::vector<SShowRaiseHero>& heroes);
void OpenDropItemFlyLayer(const std::vector<SShowRaiseHero>& entries);

}  // namespace GameNet
}  // namespace Dunmarrow
