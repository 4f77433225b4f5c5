/*
 * Turns the award list of a server reply into changes to the player's data and into entries for
 * the reward pop-ups. The payload is first parsed into a vector; each award then passes through
 * AddOneItemAward, which picks the change by its kind. An entry has to be built before its award
 * is applied, because it records whether the hero was owned until then. DealReceAwardFromServer
 * also handles the waiting overlay and the animation, while ConstructAwardAndGetRiseShowHero
 * leaves both to its caller.
 */
#include "GameLogic/Net/AwardFunctions.h"

#include <limits>

#include "Core/Logger.h"
#include "Data/doc/ByteReader.h"
#include "Data/role/DebrisItem.h"
#include "Data/role/Equip.h"
#include "Data/role/Player.h"
#include "Data/role/RecordIO.h"
#include "NetWork/NetPacket.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace GameNet {
namespace {

// Point currencies never wrap: a sum past the 32-bit range stays at its top.
void addPoints(uint32_t& value, uint32_t count) {
    // Added in 64 bits so that the overflow can be seen: 4294967290 + 10 gives 4294967300, which
    // is stored as 4294967295.
    const uint64_t sum = static_cast<uint64_t>(value) + count;
    value = sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                         : static_cast<uint32_t>(sum);
}

void addEquip(const SSAwardItem& award) {
    SSCEquip record;
    record.wEquipId = award.wId;
    record.qwUniqueId = award.qwObjectId;
    Data::CEquip* equip = Data::CEquip::ConstructEquip(&record);
    if (!equip) return;  // no table row: skipped
    // PutEquip takes ownership when it returns true; a refused object is deleted here.
    if (!Data::g_player.PutEquip(equip)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "equipment %llu already owned, award dropped",
                       static_cast<unsigned long long>(award.qwObjectId));
        delete equip;
    }
}

SShowRaiseHero entryOf(const SSAwardItem& award) {
    SShowRaiseHero entry;
    entry.byKind = award.byKind;
    entry.wId = award.wId;
    entry.dwCount = award.dwCount;
    entry.qwObjectId = award.qwObjectId;
    // Reads the bag as it is now, so the call must come before AddOneItemAward for the same award.
    if (award.byKind == EDIT_HERO) entry.byAlreadyOwned = Data::g_player.GetBag().IsHeroExistById(award.wId) ? 1 : 0;
    return entry;
}

std::vector<SSAwardItem> awardsOf(const Net::_SNetPacket* packet) {
    std::vector<SSAwardItem> awards;
    // The result can be ignored: a null packet or an empty payload both leave an empty list, and
    // the callers' loops do nothing.
    if (packet) ReadAwardList(packet->Data(), packet->DataLen, awards);
    return awards;
}

}  // namespace

void AddOneItemAward(const SSAwardItem& award) {
    _SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    switch (award.byKind) {
        // Heroes and equipment carry one object id per award, so the count is not used for them.
        case EDIT_HERO: Data::g_player.AddNewHero(award.wId, award.qwObjectId); break;
        case EDIT_ITEM: Data::g_player.AddNewItem(award.wId, award.qwObjectId, award.dwCount); break;
        case EDIT_EQUIP: addEquip(award); break;
        case EDIT_TOTAL_4:
        case EDIT_TOTAL_6: break;  // server totals: nothing to apply
        case EDIT_HERO_DEBRIS:
        case EDIT_EQUIP_DEBRIS: Data::CDebrisItem::CreateDebrisByAward(award); break;
        case EDIT_SHOP_CURRENCY: addPoints(role.dwShopCurrency, award.dwCount); break;
        case EDIT_EXP: Data::g_player.AddExp(award.dwCount); break;
        case EDIT_ARENA_POINTS: addPoints(role.dwArenaPoints, award.dwCount); break;
        case EDIT_ADVENTURE_POINTS: addPoints(role.dwAdventurePoints, award.dwCount); break;
        case EDIT_GUILD_CONTRIBUTION: addPoints(role.dwGuildContribution, award.dwCount); break;
        // An unknown kind is passed over, and the callers go on with the next award.
        default: LogAssert(nullptr, __FUNCTION__, __LINE__); break;
    }
}

bool ReadAwardList(const uint8_t* data, size_t size, std::vector<SSAwardItem>& out) {
    out.clear();
    ByteReader reader(data, size);
    uint8_t count = 0;
    if (!reader.u8(count)) return false;
    for (int i = 0; i < count; ++i) {
        SSAwardItem award;
        // A count of 5 in a 40-byte payload leaves 39 bytes for 15-byte records: two are kept, the
        // third fails with 9 bytes left, and the result is still true.
        if (!Data::ReadRecord(reader, award)) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "award list claims %d awards, %d are present", count, i);
            break;
        }
        out.push_back(award);
    }
    return true;
}

void DealReceAwardFromServer(Net::_SNetPacket* packet, bool showHeroes) {
    // Comes first, so the overlay goes even when the list is empty or the packet is null.
    RemoveNetDelayLayer();
    std::vector<SShowRaiseHero> heroes;
    for (const SSAwardItem& award : awardsOf(packet)) {
        // The owned byte is taken before this award is applied, after the ones before it.
        if (showHeroes && award.byKind == EDIT_HERO) heroes.push_back(entryOf(award));
        AddOneItemAward(award);
    }
    if (showHeroes) OpenRewardAnimationLayer(heroes);
}

void ConstructAwardAndGetRiseShowHero(Net::_SNetPacket* packet, std::vector<SShowRaiseHero>& entries) {
    for (const SSAwardItem& award : awardsOf(packet)) {
        // Appends without clearing, so entries the caller already holds stay in front.
        entries.push_back(entryOf(award));
        AddOneItemAward(award);
    }
}

void OpenRewardAnimationLayer(const std::vector<SShowRaiseHero>& heroes) { OpenPopup(kRewardAnimationPopup, heroes); }

void OpenDropItemFlyLayer(const std::vector<SShowRaiseHero>& entries) { OpenPopup(kDropItemFlyPopup, entries); }

}  // namespace GameNet
}  // namespace Dunmarrow
