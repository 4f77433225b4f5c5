// Builders of the shop (type 7), present (8), friend (9), chat (10) and award (11) requests.
#include "GameLogic/NetMsg/NetRequests.h"

#include <cstring>

#include "Core/CharSet.h"

namespace Dunmarrow {
namespace GameNet {

namespace {
// Sizes are in bytes, not characters. A field written through text() gives up its last byte to the
// terminator, so a name keeps at most 23 bytes and a gift code at most 15.
constexpr size_t kFriendNameField = 24;
constexpr size_t kChatTextField = 120;
constexpr size_t kGiftCodeField = 16;
// First byte of the requests that act on everything at once. The two constants are equal but
// belong to different messages, so either can change without the other.
constexpr uint8_t kTakeAll = 2;
constexpr uint8_t kAcceptAll = 2;

// Writes each argument as one byte. The comma fold runs left to right, so the argument order is
// the wire order. Arguments are narrowed by the cast, which lets callers pass plain int literals;
// a value above 255 would keep only its low 8 bits.
template <typename... Bytes>
SNetRequest bytesOf(uint8_t type, uint8_t id, Bytes... values) {
    return BuildNetRequest(type, id, [&](CPayloadWriter& w) { (w.u8(static_cast<uint8_t>(values)), ...); });
}
// The lambda holds its value by reference, which is sound because BuildNetRequest calls it before
// returning and does not keep it.
SNetRequest u16Of(uint8_t type, uint8_t id, uint16_t value) {
    return BuildNetRequest(type, id, [&](CPayloadWriter& w) { w.u16(value); });
}
SNetRequest u64Of(uint8_t type, uint8_t id, uint64_t value) {
    return BuildNetRequest(type, id, [&](CPayloadWriter& w) { w.u64(value); });
}
// Shared 4-byte layout of the shop purchases: item 300 with count 2 goes out as 2C 01 02 00.
// Changing it changes every message built through it.
SNetRequest itemAndCount(uint8_t id, uint16_t itemId, uint16_t count) {
    return BuildNetRequest(NMT_GS_SHOP, id, [&](CPayloadWriter& w) { w.u16(itemId).u16(count); });
}
// Six bytes with no padding between the keys and the value. A negative charge value travels as its
// two's complement bits.
SNetRequest chargeExtra(uint8_t id, uint8_t firstKey, uint8_t secondKey, int32_t chargeValue) {
    return BuildNetRequest(NMT_GS_AWARD, id, [&](CPayloadWriter& w) { w.u8(firstKey).u8(secondKey).i32(chargeValue); });
}
}  // namespace

SNetRequest Build_NET_GS_SHOP_LOTTERY(uint8_t drawType) { return bytesOf(NMT_GS_SHOP, NET_GS_SHOP_LOTTERY, drawType); }
SNetRequest Build_NET_GS_SHOP_SCORE(uint16_t itemId, uint16_t count) {
    return itemAndCount(NET_GS_SHOP_SCORE, itemId, count);
}
SNetRequest Build_NET_GS_SHOP_CHALLENGE_RESET(uint8_t resetKind, uint32_t targetId) {
    // Five packed bytes: the kind, then the target id directly after it, unaligned.
    return BuildNetRequest(NMT_GS_SHOP, NET_GS_SHOP_CHALLENGE_RESET,
                           [&](CPayloadWriter& w) { w.u8(resetKind).u32(targetId); });
}
SNetRequest Build_NET_GS_SHOP_TILI(uint8_t kind) { return bytesOf(NMT_GS_SHOP, NET_GS_SHOP_TILI, kind); }
SNetRequest Build_NET_GS_SHOP_CHARGE(uint32_t price) {
    return BuildNetRequest(NMT_GS_SHOP, NET_GS_SHOP_CHARGE, [&](CPayloadWriter& w) { w.u32(price); });
}
SNetRequest Build_NET_GS_SHOP_COMPETITION(uint16_t itemId, uint16_t count) {
    return itemAndCount(NET_GS_SHOP_COMPETITION, itemId, count);
}
// Nothing follows the message key here; type and id are the whole request.
SNetRequest Build_NET_GS_SHOP_REVIVE_IN_BOSS() { return MakeNetRequest(NMT_GS_SHOP, NET_GS_SHOP_REVIVE_IN_BOSS); }
SNetRequest Build_NET_GS_SHOP_RANDOMSHOP_BUY(uint16_t itemId, uint16_t count) {
    return itemAndCount(NET_GS_SHOP_RANDOMSHOP_BUY, itemId, count);
}
SNetRequest Build_NET_GS_SHOP_RANDOMSHOP_FRESH() { return MakeNetRequest(NMT_GS_SHOP, NET_GS_SHOP_RANDOMSHOP_FRESH); }
SNetRequest Build_NET_GS_SHOP_MONEY_PRODUCT(bool tenfold) {
    // The flag is turned into an explicit 1 or 0, one byte wide.
    return bytesOf(NMT_GS_SHOP, NET_GS_SHOP_MONEY_PRODUCT, tenfold ? 1 : 0);
}
SNetRequest Build_NET_GS_SHOP_VIPLEVEL_PRESENT(uint16_t vipLevel) {
    return u16Of(NMT_GS_SHOP, NET_GS_SHOP_VIPLEVEL_PRESENT, vipLevel);
}

SNetRequest Build_NET_GS_PRESNET_OPEN(uint64_t presentId) {
    return u64Of(NMT_GS_PRESENT, NET_GS_PRESNET_OPEN, presentId);
}
// Shares its id with the single open. That one carries an 8-byte present id, this one a lone byte
// 2, so the length tells them apart.
SNetRequest Build_NET_GS_PRESNET_OPEN_All() { return bytesOf(NMT_GS_PRESENT, NET_GS_PRESNET_OPEN, kTakeAll); }

SNetRequest Build_NET_GS_FRIEND_ADD(uint64_t roleId) { return u64Of(NMT_GS_FRIEND, NET_GS_FRIEND_ADD, roleId); }
SNetRequest Build_NET_GS_FRIEND_SEARCH(const char* name) {
    // The payload is 24 bytes whatever the name's length, since text() fills the rest of the field
    // with zeros.
    return BuildNetRequest(NMT_GS_FRIEND, NET_GS_FRIEND_SEARCH,
                           [&](CPayloadWriter& w) { w.text(name, kFriendNameField); });
}
SNetRequest Build_NET_GS_FRIEND_SEARCH_RANDOM() { return MakeNetRequest(NMT_GS_FRIEND, NET_GS_FRIEND_SEARCH_RANDOM); }
SNetRequest Build_NET_GS_FRIEND_HANDLE(bool accept, uint64_t applicantRoleId) {
    // Nine bytes: the decision, then the applicant. The first byte must stay 0 or 1, because 2
    // marks the accept-all form sent under the same id.
    return BuildNetRequest(NMT_GS_FRIEND, NET_GS_FRIEND_HANDLE,
                           [&](CPayloadWriter& w) { w.u8(accept ? 1 : 0).u64(applicantRoleId); });
}
SNetRequest Build_NET_GS_FRIEND_HANDLE_All(const std::vector<uint64_t>& applicantRoleIds) {
    // Checked before anything is written, so an oversized list gives an empty refused request and
    // not a shortened one. 255 entries pass and make 1 + 8 * 255 = 2041 bytes, within
    // kMaxRequestPayload; 256 are refused.
    if (applicantRoleIds.size() > kMaxCount8)
        return RefuseTooManyEntries(NMT_GS_FRIEND, NET_GS_FRIEND_HANDLE, applicantRoleIds.size());
    // The count travels in the length alone: 1 + 8n bytes.
    return BuildNetRequest(NMT_GS_FRIEND, NET_GS_FRIEND_HANDLE, [&](CPayloadWriter& w) {
        // With a single applicant this form is nine bytes long, just like the single answer, so
        // only this leading byte separates them. An empty list still produces a request, made of
        // this byte alone.
        w.u8(kAcceptAll);
        for (uint64_t id : applicantRoleIds) w.u64(id);
    });
}
SNetRequest Build_NET_GS_FRIEND_ENCOURAGE(uint64_t friendRoleId) {
    return u64Of(NMT_GS_FRIEND, NET_GS_FRIEND_ENCOURAGE, friendRoleId);
}
SNetRequest Build_NET_GS_FRIEND_DELETE(uint64_t friendRoleId) {
    return u64Of(NMT_GS_FRIEND, NET_GS_FRIEND_DELETE, friendRoleId);
}
SNetRequest Build_NET_GS_FRIEND_RECIVEPHYSICAL(uint64_t friendRoleId) {
    // The leading 0 selects one friend and the id follows. The form for all friends uses the same
    // message id with a lone 1 and no friend id.
    return BuildNetRequest(NMT_GS_FRIEND, NET_GS_FRIEND_RECIVEPHYSICAL,
                           [&](CPayloadWriter& w) { w.u8(0).u64(friendRoleId); });
}
SNetRequest Build_NET_GS_FRIEND_RECIVEPHYSICAL_All() { return bytesOf(NMT_GS_FRIEND, NET_GS_FRIEND_RECIVEPHYSICAL, 1); }

SNetRequest Build_NET_GS_CHAT_RECV(uint64_t friendRoleId, const char* text) {
    // Always 128 bytes: the friend id, then the text field. Going through text() keeps a
    // terminator, so a private line holds at most 119 bytes of text, one fewer than a channel
    // line.
    return BuildNetRequest(NMT_GS_CHAT, NET_GS_CHAT_RECV,
                           [&](CPayloadWriter& w) { w.u64(friendRoleId).text(text, kChatTextField); });
}
namespace {
// The channel lines' field is full at 120 bytes: no terminator then; a longer text is cut at a
// character boundary.
SNetRequest channelLine(uint8_t id, const char* text) {
    // The scan stops at 121 bytes, one past the field, which is enough to show that a text is too
    // long without reading all of it. A 130-byte ASCII text measures 121 and is cut to 120. If a
    // 3-byte character starts at offset 118 it would end at 121, so the cut falls at 118. A null
    // text counts as empty.
    const size_t length = text ? Utf8CutLength(text, strnlen(text, kChatTextField + 1), kChatTextField) : 0;
    // Text and padding always add up to 120 bytes; a cut at 118 is followed by two zeros. This
    // relies on length never exceeding the field, as the subtraction is unsigned and would wrap.
    // For a null text, bytes() returns before touching the pointer.
    return BuildNetRequest(NMT_GS_CHAT, id,
                           [&](CPayloadWriter& w) { w.bytes(text, length).zeros(kChatTextField - length); });
}
}  // namespace
SNetRequest Build_NET_GS_CHAT_WORLD(const char* text) { return channelLine(NET_GS_CHAT_WORLD, text); }
SNetRequest Build_NET_GS_CHAT_GUILD(const char* text) { return channelLine(NET_GS_CHAT_GUILD, text); }

SNetRequest Build_NET_GS_AWARD_LOGIN(uint8_t dayIndex) { return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_LOGIN, dayIndex); }
SNetRequest Build_NET_GS_AWARD_SIGN(uint8_t dayIndex) { return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_SIGN, dayIndex); }
SNetRequest Build_NET_GS_AWARD_ACHIEVEMENT(int32_t achievementId) {
    // Four bytes, signed: unlike the mission and daily task ids below, which take two.
    return BuildNetRequest(NMT_GS_AWARD, NET_GS_AWARD_ACHIEVEMENT, [&](CPayloadWriter& w) { w.i32(achievementId); });
}
SNetRequest Build_NET_GS_AWARD_GROWTHPLAN(uint16_t level) {
    return u16Of(NMT_GS_AWARD, NET_GS_AWARD_GROWTHPLAN, level);
}
SNetRequest Build_NET_GS_AWARD_TILI() { return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_TILI, 1); }
SNetRequest Build_NET_GS_AWARD_MONTHCARD() {
    // The same constant 1 as the request above, but four bytes wide: 01 00 00 00. Using bytesOf
    // here would shorten the payload to one byte.
    return BuildNetRequest(NMT_GS_AWARD, NET_GS_AWARD_MONTHCARD, [](CPayloadWriter& w) { w.i32(1); });
}
SNetRequest Build_NET_GS_AWARD_MISSION(uint16_t rewardId) {
    return u16Of(NMT_GS_AWARD, NET_GS_AWARD_MISSION, rewardId);
}
SNetRequest Build_NET_GS_AWARD_DAILYTASK(uint16_t taskId) {
    return u16Of(NMT_GS_AWARD, NET_GS_AWARD_DAILYTASK, taskId);
}
SNetRequest Build_NET_GS_AWARD_DAILYBOX(uint8_t boxIndex) {
    return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_DAILYBOX, boxIndex);
}
SNetRequest Build_NET_GS_AWARD_CDKEY(const char* giftCode) {
    // A fixed 16-byte field; a code longer than 15 bytes is cut, not refused.
    return BuildNetRequest(NMT_GS_AWARD, NET_GS_AWARD_CDKEY,
                           [&](CPayloadWriter& w) { w.text(giftCode, kGiftCodeField); });
}
SNetRequest Build_NET_GS_AWARD_CHARGESUCCESSION(uint8_t stepIndex) {
    return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_CHARGESUCCESSION, stepIndex);
}
SNetRequest Build_NET_GS_AWARD_PLOTCOMPETITION(uint8_t stepNumber) {
    // The number goes out unchanged, so the caller must already have added the 1 to its step
    // index. The charge succession request above takes the plain index instead.
    return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_PLOTCOMPETITION, stepNumber);
}
SNetRequest Build_NET_GS_AWARD_SEVENDAYTASK(uint8_t taskId) {
    return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_SEVENDAYTASK, taskId);
}
SNetRequest Build_NET_GS_AWARD_SEVENDAYALLTASK(uint8_t rewardLevel) {
    return bytesOf(NMT_GS_AWARD, NET_GS_AWARD_SEVENDAYALLTASK, rewardLevel);
}
SNetRequest Build_NET_GS_AWARD_BASICACTIVITY(uint16_t activityId) {
    return u16Of(NMT_GS_AWARD, NET_GS_AWARD_BASICACTIVITY, activityId);
}
SNetRequest Build_NET_GS_AWARD_TIMELIMITACTIVITY(uint16_t itemId) {
    return u16Of(NMT_GS_AWARD, NET_GS_AWARD_TIMELIMITACTIVITY, itemId);
}
SNetRequest Build_NET_GS_AWARD_CHARGEEACHEXTRA(uint8_t firstKey, uint8_t secondKey, int32_t chargeValue) {
    // Differs from the total variant below only in the message id; both share one layout, so the
    // id alone tells which award is meant.
    return chargeExtra(NET_GS_AWARD_CHARGEEACHEXTRA, firstKey, secondKey, chargeValue);
}
SNetRequest Build_NET_GS_AWARD_CHARGETOTALEXTRA(uint8_t firstKey, uint8_t secondKey, int32_t chargeValue) {
    return chargeExtra(NET_GS_AWARD_CHARGETOTALEXTRA, firstKey, secondKey, chargeValue);
}

}  // namespace GameNet
}  // namespace Dunmarrow
