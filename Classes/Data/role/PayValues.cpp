/*
 * Reads the global player's current record for payment use and composes an order string from role
 * id, time and server.
 */
#include "Data/role/PayValues.h"

#include <cstdio>

#include "Data/role/Player.h"

namespace Dunmarrow {
namespace Data {

namespace {
char s_szPayOrder[256] = {};
}  // namespace

const char* generatePayOrder() {
    // Dividing by 1000 drops the last three digits, so 1234567 becomes 1234.
    std::snprintf(s_szPayOrder, sizeof s_szPayOrder, "%llu_%lld_%d",
                  static_cast<unsigned long long>(g_player.GetPlayerData().qwRoleID),
                  static_cast<long long>(getCurrentTime() / 1000), static_cast<int>(g_SelectedServerId));
    return s_szPayOrder;
}

uint64_t GetRoleIdForPay() { return g_player.GetPlayerData().qwRoleID; }
uint32_t GetRoleCreateTimeForPay() { return g_player.GetPlayerData().dwCreateTime; }
uint16_t GetLevelForPay() { return g_player.GetPlayerData().wLevel; }
// Only the low byte survives: a level of 258 would be reported as 2.
uint8_t GetVipLevelForPay() { return static_cast<uint8_t>(g_player.GetPlayerData().wVipLevel & 0xFF); }
const char* GetPlayerNameForPay() { return g_player.GetPlayerData().szRoleName; }

}  // namespace Data
}  // namespace Dunmarrow
