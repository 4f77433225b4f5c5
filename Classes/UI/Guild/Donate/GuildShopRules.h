#pragma once
// The guild shop's rules over one goods entry of a level row. The purchase request carries the
// goods id in one byte, so an id outside 0 to 255 cannot be bought here at all (it would buy
// the goods of that id mod 256). Only goods priced in guild contribution (money kind 13) are
// checked and booked locally; any other currency comes back with the server's player values.
#include <cstdint>

namespace Dunmarrow {

struct SAllianceShopItemData;

namespace GuildShopRules {

constexpr int kContributionMoney = 13;

// The entry's values in table order: goods id, item kind, item id, item count, money kind, price.
int GoodsId(const SAllianceShopItemData& goods);
int ItemKind(const SAllianceShopItemData& goods);
int ItemId(const SAllianceShopItemData& goods);
int ItemCount(const SAllianceShopItemData& goods);
int MoneyKind(const SAllianceShopItemData& goods);
int Price(const SAllianceShopItemData& goods);

bool FitsOnWire(int goodsId);

enum class EBuyCheck { Send, NotOnWire, ShortOfContribution };
EBuyCheck CheckBuy(const SAllianceShopItemData& goods, uint32_t contribution);

// The contribution once a purchase of `goods` is answered: lowered by the price for goods in
// contribution, never below 0; unchanged for any other currency.
uint32_t ContributionAfterPurchase(const SAllianceShopItemData& goods, uint32_t contribution);

}  // namespace GuildShopRules
}  // namespace Dunmarrow
