/*
 * Works out the gold board's numbers from the role record and the price table. CurrentGoldBuyer
 * takes a snapshot of the role, and ComputeMoneyBoard turns it into counts, prices and flags
 * without touching the role itself.
 */
#include "UI/Shop/Recharge/GoldPurchaseRules.h"

#include <algorithm>

#include "Config/GameConfig.h"
#include "Data/doc/RechargeData.h"
#include "Data/role/Player.h"

namespace Dunmarrow {

int GoldBuysUsed() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    return role.byGoldBuySingle + kTenBuys * role.byGoldBuyTen;
}

SGoldBuyer CurrentGoldBuyer() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    SGoldBuyer buyer;
    buyer.iLevel = role.wLevel;
    buyer.iVipLevel = role.wVipLevel;
    buyer.dwDiamonds = role.dwDiamond;
    buyer.iUsed = GoldBuysUsed();
    return buyer;
}

int64_t GoldBuyCost(const CMoneyProductData& table, int n) {
    const int rows = table.GetMoneyProductNum();
    // An empty table must leave here, because std::clamp is undefined when its upper bound is
    // below its lower.
    if (rows <= 0) return 0;
    const int number = std::clamp(n, 1, rows);
    return static_cast<int64_t>(table.GetCostDiamondNumByTimes(number)) * g_iMultipleCostRate;
}

SMoneyBoard ComputeMoneyBoard(const SGoldBuyer& buyer, const CMoneyProductData& table, int highestVip) {
    SMoneyBoard board;
    board.iUsed = buyer.iUsed;
    board.iAllowed = table.GetTotalTimesByVipLvl(buyer.iVipLevel);
    board.bSoldOut = buyer.iUsed >= table.GetTotalTimesByVipLvl(highestVip);
    if (!board.bSoldOut) {
        // A level 40 player gets 40 * 500 + 30000 = 50000 gold per buy.
        board.dwGold = static_cast<uint32_t>(std::max(0, buyer.iLevel) * kGoldPerLevel + kGoldBase);
        board.llCost = GoldBuyCost(table, buyer.iUsed + 1);
    }
    const int64_t diamonds = buyer.dwDiamonds;
    // When sold out the cost stays 0 and this is true for any buyer, so bSoldOut has to be tested
    // first.
    board.bCanOne = diamonds >= board.llCost;
    if (!board.bSoldOut && board.iAllowed - buyer.iUsed >= kTenBuys) {
        // Each buy has its own price: with 25 used, numbers 26 to 35 are added up.
        for (int n = buyer.iUsed + 1; n <= buyer.iUsed + kTenBuys; ++n) board.llTenCost += GoldBuyCost(table, n);
        board.bCanTen = diamonds >= board.llTenCost;
    }
    return board;
}

}  // namespace Dunmarrow
