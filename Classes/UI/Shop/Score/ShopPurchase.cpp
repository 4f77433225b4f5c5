/*
 * Carries a purchase from the buy test to the booked result for both the score shops and the
 * grocery. SendShopPurchase checks connection, quantity and entry, queues the request and records
 * it in one pending slot; BookShopPurchase later applies that record to the bought counts and the
 * player's currency and empties the slot. The rows and the dialog use the lookup and amount
 * functions here, so the screens and the sender judge an index by the same rules. Score lookups
 * depend on the kind currently set in the score table.
 */
#include "UI/Shop/Score/ShopPurchase.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/GroceryShopData.h"
#include "Data/doc/ScoreShopData.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"

namespace Dunmarrow {

int g_iPkShopItemID = 0;
int g_iPkShopMaxItemNum = 0;

namespace {

constexpr int kGoldMoney = 4;

// A flag of its own is needed because an all-zero record is a real purchase target: kind 0, row 0.
bool s_bPending = false;
SPendingShopPurchase s_Pending;

CSpkScoreShopData* scoreTable() { return GGameDataMgr ? &GGameDataMgr->m_PkScoreShopData : nullptr; }

// The role record's word of a score kind's currency.
template <class F>
void withScoreCurrency(int kind, F f) {
    GameNet::_SSCPlayerData& role = Data::g_player.GetMutablePlayerData();
    switch (kind) {
        case SHOP_PK_SCORE: f(role.wPkPoints); break;
        case SHOP_COMPETITION: f(role.dwArenaPoints); break;
        case SHOP_PRESTIGE: f(role.dwAdventurePoints); break;
        case SHOP_WAR_MERIT: f(role.dwShopCurrency); break;
        default: break;
    }
}

// The caller must have checked entry, kind and quantity: the grocery entry is used without a null
// test and the count is cut to 16 bits. fullId is written only for score kinds.
GameNet::SNetRequest buildRequest(int kind, int index, int quantity, int* fullId) {
    const uint16_t count = static_cast<uint16_t>(quantity);
    if (kind == SHOP_GROCERY) {
        const SGroceryShop* entry = GroceryEntry(index);
        return GameNet::Build_NET_GS_SHOP_RANDOMSHOP_BUY(static_cast<uint16_t>(entry->iId), count);
    }
    *fullId = ScoreShopIdBase(kind) + index;
    // The base is added to the row index: row 5 of kind 2 has id 205, and row 0 of kind 0 has id
    // 1.
    const uint16_t id = static_cast<uint16_t>(*fullId);
    if (kind == SHOP_COMPETITION) return GameNet::Build_NET_GS_SHOP_COMPETITION(id, count);
    return GameNet::Build_NET_GS_SHOP_SCORE(id, count);
}

}  // namespace

SPkScoreShopData* ScoreShopRow(int index) {
    CSpkScoreShopData* table = scoreTable();
    // The grocery has offers instead of score rows, so it gives null here even for an index within
    // the table's count.
    if (!table || table->GetShopKind() == SHOP_GROCERY || index < 0 || index >= table->GetDataNum()) return nullptr;
    return table->GetPkShopDataByID(index);
}

const SGroceryShop* GroceryEntry(int index) {
    CGroceryShopData* grocery = CGroceryShopData::ShareData();
    if (!grocery->hasRecvData() || index < 0 || index >= CGroceryShopData::kOfferNum) return nullptr;
    return grocery->getGroceryShopDataByRecvIndex(index);
}

int ScoreShopIdBase(int kind) {
    static constexpr int kBase[] = {1, 100, 200, 300};
    return kind >= SHOP_PK_SCORE && kind <= SHOP_WAR_MERIT ? kBase[kind] : -1;
}

bool IsCanBuy(int kind, int index) {
    if (kind == SHOP_GROCERY)
        return GroceryEntry(index) && CGroceryShopData::ShareData()->getGroceryBuyTime(index) == 0;
    CSpkScoreShopData* table = scoreTable();
    // The row lookup comes first and also covers a null table, so the table is only used once it
    // is known to exist.
    return ScoreShopRow(index) && table->IsShopCanBuy(index);
}

long long ShopCurrencyAmount(int kind, int index) {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    if (kind == SHOP_GROCERY)
        return CGroceryShopData::ShareData()->getMoneyType(index) == kGoldMoney ? role.dwGold : role.dwDiamond;
    // Stays 0 for a kind without a currency field, which then affords nothing with a price.
    long long amount = 0;
    withScoreCurrency(kind, [&](auto& word) { amount = word; });
    return amount;
}

// With 1000 held, a price of 30, a limit of 10 and 4 bought: 1000 / 30 gives 33, the limit leaves
// 6, so the result is 6; without a limit it is 33. The same limit at price 0 gives 6. A price of 0
// or less is split off first, which also avoids dividing by zero.
int ShopBuyMaximum(long long amount, int price, int limit, int bought) {
    const long long left = limit > 0 ? std::max(limit - bought, 0) : std::numeric_limits<long long>::max();
    long long maximum = 0;
    if (price <= 0) {
        maximum = limit > 0 ? left : 1;
    } else {
        maximum = std::max<long long>(amount, 0) / price;
        if (limit > 0 && bought < limit) maximum = std::min(maximum, left);
    }
    return static_cast<int>(std::clamp<long long>(maximum, 0, kMaxShopQuantity));
}

// All checks come before the request is built, as buildRequest relies on them. Each failed check
// returns false and leaves the pending record as it was.
bool SendShopPurchase(int kind, int index, int quantity) {
    if (!Engine::isGameConnected()) {
        GameNet::g_iGameNetStatus = 3;
        EventSystem::Net::generateDisconnectMsg();
        return false;
    }
    if (quantity < 1 || quantity > kMaxShopQuantity) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "quantity %d outside 1..%d: nothing sent", quantity, kMaxShopQuantity);
        return false;
    }
    const SPkScoreShopData* row = kind == SHOP_GROCERY ? nullptr : ScoreShopRow(index);
    if (kind == SHOP_GROCERY ? !GroceryEntry(index) : (!row || ScoreShopIdBase(kind) < 0)) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "shop %d has no entry %d: nothing sent", kind, index);
        return false;
    }
    int fullId = 0;
    if (!GameNet::SendNetRequest(buildRequest(kind, index, quantity, &fullId), GameNet::ENetWait::NoSpinner)) return false;
    // Recorded only once the request is queued. The price is kept with it, so the booking charges
    // what applied when the request was made even if the table changes meanwhile.
    s_Pending = {kind, index, quantity, fullId, row ? row->iPrice : 0};
    s_bPending = true;
    return true;
}

const SPendingShopPurchase* PendingShopPurchase() { return s_bPending ? &s_Pending : nullptr; }

void BookShopPurchase() {
    if (!s_bPending) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "a purchase reply with no purchase pending: nothing booked");
        return;
    }
    // Copied because clearing resets the shared record. Clearing before applying means a repeated
    // call finds nothing pending and can't charge twice.
    const SPendingShopPurchase p = s_Pending;
    ClearPendingShopPurchase();
    if (p.iKind == SHOP_GROCERY) {
        CGroceryShopData::ShareData()->addGroceryBuyTime(p.iIndex);
        // Only the bought mark is set for the grocery; gold and diamonds are not changed here.
        return;
    }
    if (CSpkScoreShopData* table = scoreTable()) table->setPkShopBuyTime(p.iFullId, p.iQuantity);
    // 64-bit product: a price of 50000 times 65535 is 3276750000, more than an int can hold.
    const long long cost = static_cast<long long>(p.iPrice) * p.iQuantity;
    withScoreCurrency(p.iKind, [&](auto& word) {
        // Subtracted as a signed 64-bit number and held at 0: 500 held and a cost of 600 leaves 0,
        // where an unsigned field would wrap to a huge amount. The result is then cast back to the
        // field's own type.
        const long long left = std::max<long long>(static_cast<long long>(word) - cost, 0);
        word = static_cast<std::remove_reference_t<decltype(word)>>(left);
    });
}

void ClearPendingShopPurchase() {
    s_bPending = false;
    s_Pending = {};
}

}  // namespace Dunmarrow
