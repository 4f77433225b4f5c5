/*
 * Lays out each login road request as a zero-filled byte vector with fixed offsets and
 * little-endian numbers, then sends such a vector from the main thread. The builders read only
 * their arguments, so the bytes can be made ahead of time and handed over. SendRequest borrows a
 * packet from the manager, copies the payload in and queues it.
 */
#include "GameLogic/Net/LoginRoadRequests.h"

#include <algorithm>
#include <cstring>

#include "Core/TextUtil.h"
#include "GameLogic/Net/GameNetManager.h"
#include "NetWork/NetPacket.h"
#include "UI/Tips/NetDelayLayer.h"

namespace Dunmarrow {
namespace GameNet {

namespace {

constexpr size_t kLoginMergeSize = 1040;
constexpr size_t kGameLoginSize = 102;
constexpr size_t kCreateRoleSize = 25;
constexpr size_t kMaxPhoneText = 2045;
constexpr size_t kMaxPhonePayload = 2048;
const char kDeviceText[] = "0f-18-19-23-34-32";

// Low byte first: 0x0102 is stored as 02 01. The caller must have sized the vector to cover the
// offset.
void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void put64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// A null text leaves the field as zeros; a longer text is limited by the field size.
void putText(std::vector<uint8_t>& out, size_t at, size_t field, const char* text) {
    if (text) appStrcpy(reinterpret_cast<char*>(out.data() + at), text, field);
}
// Takes 12 bytes: app at +0 to +5, res at +6 to +11.
void putVersions(std::vector<uint8_t>& out, size_t at, const SClientVersions& v) {
    for (int i = 0; i < 3; ++i) put16(out, at + 2 * i, v.app[i]);
    for (int i = 0; i < 3; ++i) put16(out, at + 6 + 2 * i, v.res[i]);
}

// The first 16 bytes are common to both login forms. The channel text fills the other 1024, hence
// 1040; the account form ends at 132 and leaves zeros behind it.
std::vector<uint8_t> loginMergeHead(const SClientVersions& v) {
    std::vector<uint8_t> out(kLoginMergeSize, 0);
    put16(out, 0, static_cast<uint16_t>(v.platformId));
    put16(out, 2, 2);
    putVersions(out, 4, v);
    return out;
}

}  // namespace

std::vector<uint8_t> BuildLoginMergeAccount(const SClientVersions& v, const char* account, const char* password) {
    std::vector<uint8_t> out = loginMergeHead(v);
    putText(out, 16, 72, account);
    putText(out, 88, 24, password);
    putText(out, 112, 20, kDeviceText);
    return out;
}

std::vector<uint8_t> BuildLoginMergeChannel(const SClientVersions& v, const char* loginText) {
    std::vector<uint8_t> out = loginMergeHead(v);
    putText(out, 16, 1024, loginText);
    return out;
}

// The fields add up to 72 + 8 + 4 + 2 + 2 + 2 + 12 = 102 bytes.
std::vector<uint8_t> BuildGameLogin(const SClientVersions& v, const char* account, uint64_t key, uint16_t serverId) {
    std::vector<uint8_t> out(kGameLoginSize, 0);
    putText(out, 0, 72, account);
    put64(out, 72, key);
    put32(out, 80, static_cast<uint32_t>(v.platformId));
    put16(out, 84, serverId);
    put16(out, 86, 0);
    put16(out, 88, 2);
    putVersions(out, 90, v);
    return out;
}

std::vector<uint8_t> BuildCreateRole(const char* name, uint8_t gender) {
    std::vector<uint8_t> out(kCreateRoleSize, 0);
    putText(out, 0, 24, name);
    out[24] = gender;
    return out;
}

std::vector<uint8_t> BuildPhoneInfo(const char* text) {
    const size_t length = text ? std::min(std::strlen(text), kMaxPhoneText) : 0;
    // Room for the two-byte length and the text, in multiples of four: no text gives 4 bytes, 5
    // characters give 12. The longest text, 2045, would round to 2052 and is held at 2048, which
    // still fits its 2047 bytes.
    std::vector<uint8_t> out(std::min((length + 7) / 4 * 4, kMaxPhonePayload), 0);
    put16(out, 0, static_cast<uint16_t>(length));
    if (length) std::memcpy(out.data() + 2, text, length);
    return out;
}

void SendRequest(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload, bool awaitReply) {
    if (!g_GameNetManager) return;
    Net::_SNetPacket* packet = g_GameNetManager->GetNewSendMsg(type, id, static_cast<int>(payload.size()));
    if (!packet) return;
    if (!payload.empty()) packet->WriteBytes(payload.data(), static_cast<uint32_t>(payload.size()));
    g_GameNetManager->SendOneMsg(packet);
    // Reached only after a send, so a dropped request shows no overlay.
    if (awaitReply) AddNetDelayLayer(true);
}

}  // namespace GameNet
}  // namespace Dunmarrow
