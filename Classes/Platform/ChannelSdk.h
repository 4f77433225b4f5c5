#pragma once
// The game's calls into the channel aggregator (platform id 13 only).
#include "channel/quick_sdk.h"

namespace Dunmarrow {
namespace Platform {

// The role record: seventeen text fields from the login's values for payment.
channel::GameRoleInfo initializeSubmitRoleInfo();
// Hands the role record to the aggregator; `createdNow`: the role was created in this run.
void submitRoleInfomation(bool createdNow);
// A recharge: price in yuan, diamonds bought, the goods row index.
void doSdkPay(int price, int diamonds, int index);
// The order of a recharge as the aggregator gets it.
channel::OrderInfo buildSdkOrder(int price, int diamonds, int index);

}  // namespace Platform
}  // namespace Dunmarrow
