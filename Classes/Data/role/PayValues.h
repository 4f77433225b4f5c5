#pragma once
// The role's values that the channel SDK's role record and the payment road read. They live
// with the player they read, above the login values, so the login values need no player.
#include <cstdint>

#include "Data/login/LoginValues.h"

namespace Dunmarrow {
namespace Data {

// "%llu_%lld_%d": role id, whole seconds now, selected server id. The buffer is reused.
const char* generatePayOrder();

uint64_t GetRoleIdForPay();
uint32_t GetRoleCreateTimeForPay();
uint16_t GetLevelForPay();
uint8_t GetVipLevelForPay();
const char* GetPlayerNameForPay();

}  // namespace Data
}  // namespace Dunmarrow
