#pragma once
// What the gold purchase board shows and allows, from the role and the gold and VIP tables.
//
// The role record keeps two counts of today's buys (single buys and ten-buys); a ten-buy spends
// ten buy numbers, so the board counts used = single + 10 x ten. Two guards against the tables:
// used at or above the highest VIP level's allowance is sold out (a count past it after a
// table change or a late reset never prices a buy beyond the table), and a buy number past the
// cost rows is priced at the last row, never at the 0 the table answers for a missing row.
#include <cstdint>

namespace Dunmarrow {

class CMoneyProductData;

struct SMoneyBoard {
    int iUsed = 0;
    int iAllowed = 0;        // today's buys at the player's VIP level
    bool bSoldOut = false;   // every buy of the highest VIP level used
    uint32_t dwGold = 0;     // gold per buy
    int64_t llCost = 0;      // diamonds of the next buy
    int64_t llTenCost = 0;   // diamonds of the next ten (0 when ten are not left)
    bool bCanOne = false;
    bool bCanTen = false;
};

struct SGoldBuyer {
    int iLevel = 0;
    int iVipLevel = 0;
    uint32_t dwDiamonds = 0;
    int iUsed = 0;
};

constexpr int kGoldPerLevel = 500;
constexpr int kGoldBase = 30000;
constexpr int kTenBuys = 10;

// used = single + 10 x ten, from the role record.
int GoldBuysUsed();
// The buyer as the role record stands.
SGoldBuyer CurrentGoldBuyer();
// Diamonds of buy number n (1-based) times the cost rate; past the rows, the last row's price.
int64_t GoldBuyCost(const CMoneyProductData& table, int n);
// highestVip: the VIP table's highest level.
SMoneyBoard ComputeMoneyBoard(const SGoldBuyer& buyer, const CMoneyProductData& table, int highestVip);

}  // namespace Dunmarrow
