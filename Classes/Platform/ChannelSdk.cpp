/*
 * Builds the role and order records for the channel aggregator and hands them over, doing nothing
 * under other platform ids. Reporting a role and paying each build a fresh role record from the
 * current payment values, so neither relies on an earlier call. A payment also builds an order,
 * whose game-side id is requested at that moment.
 */
#include "Platform/ChannelSdk.h"

#include <cstdio>
#include <string>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/role/PayValues.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace Platform {

namespace {

constexpr int kAggregatorPlatform = 13;

// Building a std::string from a null pointer is undefined, so null becomes "".
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

}  // namespace

channel::GameRoleInfo initializeSubmitRoleInfo() {
    channel::GameRoleInfo r;
    // The largest 64-bit number has 20 digits, so 32 bytes always hold it with its terminator.
    char roleId[32];
    std::snprintf(roleId, sizeof roleId, "%llu",
                  static_cast<unsigned long long>(Data::GetRoleIdForPay()));
    r.serverId = std::to_string(Data::GetSelectedServerIdForPay());
    r.serverName = text(Data::GetSelectedServerNameForPay());
    r.roleName = text(Data::GetPlayerNameForPay());
    r.roleId = roleId;
    r.balance = "0";
    r.vipLevel = std::to_string(Data::GetVipLevelForPay());
    r.roleLevel = std::to_string(Data::GetLevelForPay());
    r.partyName = "-";
    r.roleCreateTime = std::to_string(Data::GetRoleCreateTimeForPay());
    eng::Console::writef("pay for role create time:%s", r.roleCreateTime.c_str());
    r.partyId = "0";
    r.gender = "1";
    r.power = "0";
    r.partyRoleId = "0";
    r.partyRoleName = "-";
    r.professionId = "-";
    r.profession = "-";
    r.friendList = "-";
    return r;
}

void submitRoleInfomation(bool createdNow) {
    if (Config::g_iPlatfromID != kAggregatorPlatform) return;
    channel::GameRoleInfo role = initializeSubmitRoleInfo();
    channel::QuickSDK::updateRoleInfoWith(role, createdNow);
}

channel::OrderInfo buildSdkOrder(int price, int diamonds, int index) {
    channel::OrderInfo o;
    char goods[32];
    // The row index counts from 0 and the goods id from 1: index 0 gives "No.1".
    std::snprintf(goods, sizeof goods, "No.%d", index + 1);
    o.goodsId = goods;
    o.goodsName = "钻石";
    o.goodsDesc = "钻石";
    o.quantifier = "";
    // An order id is requested on every build, so doSdkPay builds the order once and logs and pays
    // with that same object.
    o.cpOrderId = text(Data::generatePayOrder());
    o.callbackUrl = "";
    o.extrasParams = text(Data::getUserId());
    // One pack is bought whatever its size: 6 yuan for 60 diamonds gives count 1.0, price 6.0 and
    // goodsCount 60.
    o.count = 1.0;
    o.price = static_cast<double>(price);
    o.goodsCount = diamonds;
    return o;
}

void doSdkPay(int price, int diamonds, int index) {
    if (Config::g_iPlatfromID != kAggregatorPlatform) return;
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "[Exit] show Shop-BtnBuy detail: CNY:%d, stone:%d", price,
                   diamonds);
    channel::OrderInfo order = buildSdkOrder(price, diamonds, index);
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "order:%s", order.cpOrderId.c_str());
    channel::GameRoleInfo role = initializeSubmitRoleInfo();
    channel::QuickSDK::pay(order, role);
}

}  // namespace Platform
}  // namespace Dunmarrow
