// Builders of the item (type 12), rank (13), activity (14), equipment (15) and guild (16)
// requests.
#include "GameLogic/NetMsg/NetRequests.h"

namespace Dunmarrow {
namespace GameNet {

namespace {
// Fixed width of the guild name on the wire, shared by the create and search requests. In the
// create request the emblem byte comes right after it, so a change here also moves the emblem.
constexpr size_t kGuildNameField = 27;

// The box and use requests share this layout, with an 8-bit count after the id. Selling is kept
// apart because its counts have 16 bits and it takes a list.
SNetRequest idAndCount(uint8_t id, uint64_t itemId, uint8_t count) {
    return BuildNetRequest(NMT_GS_ITEM, id, [&](CPayloadWriter& w) { w.u64(itemId).u8(count); });
}
// 8-bit n, then n equipment ids.
SNetRequest equipList(uint8_t id, const std::vector<uint64_t>& equipIds) {
    // The size must be checked before the cast below: 257 ids would otherwise announce a count of
    // 1 and leave 256 ids unread behind it. The refusal passes on the caller's message id.
    if (equipIds.size() > kMaxCount8) return RefuseTooManyEntries(NMT_GS_EQUIP, id, equipIds.size());
    return BuildNetRequest(NMT_GS_EQUIP, id, [&](CPayloadWriter& w) {
        w.u8(static_cast<uint8_t>(equipIds.size()));
        for (uint64_t e : equipIds) w.u64(e);
    });
}
// The guild ids belong to type NMT_GS_ALLIANCE; this helper and the three after it fill that in.
// This one sends no payload.
SNetRequest guild(uint8_t id) { return MakeNetRequest(NMT_GS_ALLIANCE, id); }
SNetRequest guildByte(uint8_t id, uint8_t value) {
    return BuildNetRequest(NMT_GS_ALLIANCE, id, [&](CPayloadWriter& w) { w.u8(value); });
}
// The value's width is part of the format, so the helper must match the message: guild ids go
// through guildU32, member ids through guildU64. The wrong choice can still compile, because
// integers convert silently.
SNetRequest guildU32(uint8_t id, uint32_t value) {
    return BuildNetRequest(NMT_GS_ALLIANCE, id, [&](CPayloadWriter& w) { w.u32(value); });
}
SNetRequest guildU64(uint8_t id, uint64_t value) {
    return BuildNetRequest(NMT_GS_ALLIANCE, id, [&](CPayloadWriter& w) { w.u64(value); });
}
}  // namespace

SNetRequest Build_NET_GS_ITEM_BOX(uint64_t itemId, uint8_t count) { return idAndCount(NET_GS_ITEM_BOX, itemId, count); }
// Each entry takes ten bytes, a 64-bit id and a 16-bit count, so two entries make 1 + 2 * 10 = 21
// bytes. An empty list yields a single 0 byte rather than a refusal. Duplicate ids are sent as
// separate entries.
SNetRequest Build_NET_GS_ITEM_SELL(const std::vector<std::pair<uint64_t, uint16_t>>& items) {
    if (items.size() > kMaxCount8) return RefuseTooManyEntries(NMT_GS_ITEM, NET_GS_ITEM_SELL, items.size());
    return BuildNetRequest(NMT_GS_ITEM, NET_GS_ITEM_SELL, [&](CPayloadWriter& w) {
        w.u8(static_cast<uint8_t>(items.size()));
        for (const auto& [itemId, count] : items) w.u64(itemId).u16(count);
    });
}
SNetRequest Build_NET_GS_ITEM_USE(uint64_t itemId, uint8_t count) { return idAndCount(NET_GS_ITEM_USE, itemId, count); }

// The rank requests need no payload: the message id alone names the list wanted.
SNetRequest Build_NET_GS_RANK_WIZARD() { return MakeNetRequest(NMT_GS_RANK, NET_GS_RANK_WIZARD); }
SNetRequest Build_NET_GS_RANK_ARENA_TOP() { return MakeNetRequest(NMT_GS_RANK, NET_GS_RANK_ARENA_TOP); }
SNetRequest Build_NET_GS_RANK_ARENA_CHALLEGE() { return MakeNetRequest(NMT_GS_RANK, NET_GS_RANK_ARENA_CHALLEGE); }
SNetRequest Build_NET_GS_RANK_KILL_BOSS_HURT() { return MakeNetRequest(NMT_GS_RANK, NET_GS_RANK_KILL_BOSS_HURT); }
SNetRequest Build_NET_GS_RANK_ADVENTURE() { return MakeNetRequest(NMT_GS_RANK, NET_GS_RANK_ADVENTURE); }
SNetRequest Build_NET_GS_RANK_TASK() { return MakeNetRequest(NMT_GS_RANK, NET_GS_RANK_TASK); }
SNetRequest Build_NET_GS_RANK_BATTLEVALUE() { return MakeNetRequest(NMT_GS_RANK, NET_GS_RANK_BATTLEVALUE); }

SNetRequest Build_NET_GS_ACTIVITY_WORLDBOSS_ENTER() {
    return MakeNetRequest(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_WORLDBOSS_ENTER);
}
SNetRequest Build_NET_GS_ACTIVITY_TREASURY_INFO() {
    return MakeNetRequest(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_INFO);
}
// The four hero places are fixed, so no count is sent and the payload is 1 + 1 + 4 * 8 = 34 bytes.
// A place without a hero still takes its eight bytes, and the caller has to fill it.
SNetRequest Build_NET_GS_ACTIVITY_TREASURY_EXPLORE(uint8_t treasureBoxId, uint8_t durationIndex,
                                                   const std::array<uint64_t, 4>& heroIds) {
    return BuildNetRequest(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_EXPLORE, [&](CPayloadWriter& w) {
        w.u8(treasureBoxId).u8(durationIndex);
        for (uint64_t h : heroIds) w.u64(h);
    });
}
SNetRequest Build_NET_GS_ACTIVITY_TREASURY_FINISH(uint8_t treasureBoxId) {
    return BuildNetRequest(NMT_GS_ACTIVITY, NET_GS_ACTIVITY_TREASURY_FINISH,
                           [&](CPayloadWriter& w) { w.u8(treasureBoxId); });
}

// Selling and the FenJie request send the same bytes; only the message id tells them apart.
SNetRequest Build_NGE_GS_EQUIP_SELL(const std::vector<uint64_t>& equipIds) {
    return equipList(NGE_GS_EQUIP_SELL, equipIds);
}
SNetRequest Build_NGE_GS_EQUIP_EVOLUTION(uint64_t equipId) {
    return BuildNetRequest(NMT_GS_EQUIP, NGE_GS_EQUIP_EVOLUTION, [&](CPayloadWriter& w) { w.u64(equipId); });
}
SNetRequest Build_NGE_GS_EQUIP_ENHANCE(bool automatic, uint64_t equipId) {
    return BuildNetRequest(NMT_GS_EQUIP, NGE_GS_EQUIP_ENHANCE,
                           [&](CPayloadWriter& w) { w.u8(automatic ? 1 : 0).u64(equipId); });
}
// One message puts a piece on or takes it off, chosen by the first byte. All four fields are sent
// in both cases, 1 + 1 + 8 + 8 = 18 bytes, so the caller must supply them even when taking off.
SNetRequest Build_NEG_GS_EQUIP_MOVE(bool putOn, uint8_t slot, uint64_t heroId, uint64_t equipId) {
    return BuildNetRequest(NMT_GS_EQUIP, NEG_GS_EQUIP_MOVE,
                           [&](CPayloadWriter& w) { w.u8(putOn ? 1 : 0).u8(slot).u64(heroId).u64(equipId); });
}
SNetRequest Build_NGH_GS_EQUIP_MAKE(uint16_t equipBaseId) {
    return BuildNetRequest(NMT_GS_EQUIP, NGH_GS_EQUIP_MAKE, [&](CPayloadWriter& w) { w.u16(equipBaseId); });
}
SNetRequest Build_NGE_GS_EQUIP_FenJie(const std::vector<uint64_t>& equipIds) {
    return equipList(NGE_GS_EQUIP_FenJie, equipIds);
}
// The hero id stands before the count, so equipList cannot be used and the size check is repeated
// here. Six pieces give 8 + 1 + 6 * 8 = 57 bytes.
SNetRequest Build_NGE_GS_EQUIP_MOVE_ALL(uint64_t heroId, const std::vector<uint64_t>& equipIds) {
    if (equipIds.size() > kMaxCount8) return RefuseTooManyEntries(NMT_GS_EQUIP, NGE_GS_EQUIP_MOVE_ALL, equipIds.size());
    return BuildNetRequest(NMT_GS_EQUIP, NGE_GS_EQUIP_MOVE_ALL, [&](CPayloadWriter& w) {
        w.u64(heroId).u8(static_cast<uint8_t>(equipIds.size()));
        for (uint64_t e : equipIds) w.u64(e);
    });
}

SNetRequest Build_NET_GS_GUILD_INFO() { return guild(NET_GS_GUILD_INFO); }
SNetRequest Build_NET_GS_GUILD_ApplicationList() { return guild(NET_GS_GUILD_ApplicationList); }
SNetRequest Build_NET_GS_GUILD_LIST_More() { return guild(NET_GS_GUILD_LIST_More); }
SNetRequest Build_NET_GS_GUILD_CREATE(const char* guildName, uint8_t emblem) {
    return BuildNetRequest(NMT_GS_ALLIANCE, NET_GS_GUILD_CREATE,
                           [&](CPayloadWriter& w) { w.text(guildName, kGuildNameField).u8(emblem); });
}
SNetRequest Build_NET_GS_GUILD_DESTORY() { return guild(NET_GS_GUILD_DESTORY); }
// Takes the player's own member id, the same kind of value that kicking and transferring send, not
// a role id as for applicants.
SNetRequest Build_NET_GS_GUILD_QUIT(uint64_t ownMemberId) { return guildU64(NET_GS_GUILD_QUIT, ownMemberId); }
SNetRequest Build_NET_GS_GUILD_APPLY(uint32_t guildId) { return guildU32(NET_GS_GUILD_APPLY, guildId); }
SNetRequest Build_NET_GS_GUILD_APPLY_REVOKE(uint32_t guildId) { return guildU32(NET_GS_GUILD_APPLY_REVOKE, guildId); }
SNetRequest Build_NET_GS_GUILD_APPLY_HANDLE(bool accept, uint64_t applicantRoleId) {
    return BuildNetRequest(NMT_GS_ALLIANCE, NET_GS_GUILD_APPLY_HANDLE,
                           [&](CPayloadWriter& w) { w.u8(accept ? 1 : 0).u64(applicantRoleId); });
}
SNetRequest Build_NET_GS_GUILD_VICELEADER_HANDLE(uint64_t memberId) {
    return guildU64(NET_GS_GUILD_VICELEADER_HANDLE, memberId);
}
SNetRequest Build_NET_GS_GUILD_KICKMEMBER(uint64_t memberId) { return guildU64(NET_GS_GUILD_KICKMEMBER, memberId); }
SNetRequest Build_NET_GS_GUILD_TRANSFER(uint64_t memberId) { return guildU64(NET_GS_GUILD_TRANSFER, memberId); }
SNetRequest Build_NET_GS_GUILD_STATE_CHANGE(uint8_t joinState) {
    return guildByte(NET_GS_GUILD_STATE_CHANGE, joinState);
}
SNetRequest Build_NET_GS_GUILD_ICON(uint8_t emblem) { return guildByte(NET_GS_GUILD_ICON, emblem); }
SNetRequest Build_NET_GS_GUILD_CONTRIBUTE(uint8_t donationKind) {
    return guildByte(NET_GS_GUILD_CONTRIBUTE, donationKind);
}
// The box is named by its points as a 32-bit value, not by an index.
SNetRequest Build_NET_GS_GUILD_SCORE_AWARD(uint32_t boxPoints) { return guildU32(NET_GS_GUILD_SCORE_AWARD, boxPoints); }
SNetRequest Build_NET_GS_GUILD_SHOP(uint8_t shopItem) { return guildByte(NET_GS_GUILD_SHOP, shopItem); }
SNetRequest Build_NET_GS_GUILD_NameSearch(const char* guildName) {
    return BuildNetRequest(NMT_GS_ALLIANCE, NET_GS_GUILD_NameSearch,
                           [&](CPayloadWriter& w) { w.text(guildName, kGuildNameField); });
}

}  // namespace GameNet
}  // namespace Dunmarrow
