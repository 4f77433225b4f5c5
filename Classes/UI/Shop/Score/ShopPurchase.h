#pragma once
// The purchase path the score shops and the grocery share: the buy test, the player's amount of
// a shop's currency, the dialog's maximum, the request and its booking. A queued request is
// remembered as the one pending purchase; the booking (`subShopValueRecvBuyMsg`) applies that
// purchase once and forgets it, so a duplicate or stray reply, or a reply reaching two screens,
// books nothing more. The two globals only carry the choice from the row to the dialog.
#include <cstdint>

namespace Dunmarrow {

struct SPkScoreShopData;
struct SGroceryShop;

// The row or entry index and the quantity of the purchase being chosen; a row constructor
// clears both (the pending purchase stays).
extern int g_iPkShopItemID;
extern int g_iPkShopMaxItemNum;

// What a queued purchase buys: its shop kind, row or entry index, quantity and, for a score
// row, its full id and price at the moment of the request.
struct SPendingShopPurchase {
    int iKind = 0;
    int iIndex = 0;
    int iQuantity = 0;
    int iFullId = 0;
    int iPrice = 0;
};

// The row of the current kind at index, or null outside its rows (no assertion is logged).
SPkScoreShopData* ScoreShopRow(int index);
// The grocery entry at the offer index, or null (no offers yet, an index outside 0..9, an id
// outside the goods table).
const SGroceryShop* GroceryEntry(int index);
// A score kind's id base (1, 100, 200, 300); -1 for any other kind.
int ScoreShopIdBase(int kind);

bool IsCanBuy(int kind, int index);
// The player's amount of the currency that pays for entry or row `index` of `kind`.
long long ShopCurrencyAmount(int kind, int index);
// The dialog's maximum: amount ÷ price, lowered to the rows left under a limit; a row priced 0
// allows its remaining limit, or 1 without a limit; never above what the request's 16 bits carry.
int ShopBuyMaximum(long long amount, int price, int limit, int bought);
constexpr int kMaxShopQuantity = 65535;

// Tests the connection (down: status 3 and the disconnect event, nothing sent), then sends the
// kind's request for `quantity` of `index` with the waiting overlay without spinner. True when
// it was queued; the purchase is then the pending one.
bool SendShopPurchase(int kind, int index, int quantity);
const SPendingShopPurchase* PendingShopPurchase();
// Books the pending purchase (the grocery entry's bought mark, or the row's bought count and the
// currency, never below 0) and forgets it; nothing without one.
void BookShopPurchase();
// A new login's replies answer nothing asked before it.
void ClearPendingShopPurchase();

}  // namespace Dunmarrow
