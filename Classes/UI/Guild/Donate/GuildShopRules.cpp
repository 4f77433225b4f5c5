/*
 * Reads a goods entry by position and decides whether a purchase may be sent and what contribution
 * it leaves. CheckBuy comes before the request, ContributionAfterPurchase once it is answered.
 */
#include "UI/Guild/Donate/GuildShopRules.h"

#include "Data/doc/AllianceData.h"

namespace Dunmarrow {
namespace GuildShopRules {

namespace {
constexpr int kWireMax = 255;
}  // namespace

int GoodsId(const SAllianceShopItemData& goods) { return goods.aiValue[0]; }
int ItemKind(const SAllianceShopItemData& goods) { return goods.aiValue[1]; }
int ItemId(const SAllianceShopItemData& goods) { return goods.aiValue[2]; }
int ItemCount(const SAllianceShopItemData& goods) { return goods.aiValue[3]; }
int MoneyKind(const SAllianceShopItemData& goods) { return goods.aiValue[4]; }
int Price(const SAllianceShopItemData& goods) { return goods.aiValue[5]; }

bool FitsOnWire(int goodsId) { return goodsId >= 0 && goodsId <= kWireMax; }

EBuyCheck CheckBuy(const SAllianceShopItemData& goods, uint32_t contribution) {
    if (!FitsOnWire(GoodsId(goods))) return EBuyCheck::NotOnWire;
    // Both sides are compared as signed 64-bit values; a plain uint32_t and int comparison would
    // turn a negative price into a huge one.
    if (MoneyKind(goods) == kContributionMoney && static_cast<long long>(contribution) < Price(goods))
        return EBuyCheck::ShortOfContribution;
    return EBuyCheck::Send;
}

uint32_t ContributionAfterPurchase(const SAllianceShopItemData& goods, uint32_t contribution) {
    if (MoneyKind(goods) != kContributionMoney || Price(goods) <= 0) return contribution;
    const uint32_t price = static_cast<uint32_t>(Price(goods));
    // The comparison guards the unsigned subtraction: 50 less a price of 80 gives 0 instead of
    // wrapping round.
    return contribution > price ? contribution - price : 0;
}

}  // namespace GuildShopRules
}  // namespace Dunmarrow
