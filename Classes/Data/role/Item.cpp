/*
 * Builds bag items from a server record or from a bare item id, and reads their table values
 * through a cached row pointer. A new item belongs to the caller until the player stores it. From
 * then on, setting its pile to 0 makes the player delete it.
 */
#include "Data/role/Item.h"

#include "Core/Logger.h"
#include "Data/role/Player.h"
#include "Data/role/RoleTables.h"

namespace Dunmarrow {
namespace Data {

CItem* CItem::new_item() { return new CItem(); }

CItem* CItem::ConstructItem(const GameNet::SSCItem* record) {
    if (!record) return nullptr;
    const SItemBaseData* row = ItemRow(record->wItemId);
    if (!row) return nullptr;
    // A pile of 0 would be destroyed at once if it were the player's; as it is not put yet, it is
    // never made rather than handed out empty.
    if (record->wPileNum == 0) return nullptr;
    CItem* item = new CItem();
    item->m_pBase = row;
    item->m_wPileNum = record->wPileNum;
    item->SetUniqueID(record->qwUniqueId);
    return item;
}

CItem* CItem::CreateItem(int itemId, uint64_t uniqueId) {
    if (itemId == 0) return nullptr;
    const SItemBaseData* row = ItemRow(itemId);
    if (!row) return nullptr;
    CItem* item = new CItem();
    item->m_pBase = row;
    item->SetUniqueID(uniqueId);
    return item;
}

// The identity test keeps an item that is not stored, or another one sharing its id, from being
// destroyed. When it matches, this object is deleted inside the call, so nothing here may touch a
// member afterwards.
void CItem::SetPileNum(uint16_t count) {
    m_wPileNum = count;
    if (count == 0 && g_player.GetItem(GetUniqueID()) == this) g_player.DestoryItem(GetUniqueID());
}

#define DM_ITEM_ROW_GET(expr, fallback)            \
    if (!m_pBase) {                                \
        DM_ASSERT_INFO(false, __FUNCTION__);       \
        return fallback;                           \
    }                                              \
    return expr;

int CItem::GetID() const { DM_ITEM_ROW_GET(ItemRowId(m_pBase), 0) }
const char* CItem::GetItemName() const { DM_ITEM_ROW_GET(ItemRowName(m_pBase), nullptr) }
int CItem::GetItemType() const { DM_ITEM_ROW_GET(ItemRowType(m_pBase), 0) }
int CItem::GetSellPrice() const { DM_ITEM_ROW_GET(ItemRowSellPrice(m_pBase), 0) }
#undef DM_ITEM_ROW_GET

// Order outweighs id while ids stay below 65536: order 2 with id 5 gives 131077.
int CItem::GetOrderSortKey() const { return ItemRowId(m_pBase) + ItemRowOrder(m_pBase) * 65536; }

}  // namespace Data
}  // namespace Dunmarrow
