#pragma once
// One bag item: base row and pile count.
#include "Data/role/GameObject.h"
#include "Data/role/RoleRecords.h"

#include <cstdint>

namespace Dunmarrow {

struct SItemBaseData;

namespace Data {

class CItem : public CGameObject {
public:
    ~CItem() override = default;

    static CItem* new_item();
    // Null for a null record or an item id without a row.
    static CItem* ConstructItem(const GameNet::SSCItem* record);
    // Null for id 0 or an id without a row; pile 0.
    static CItem* CreateItem(int itemId, uint64_t uniqueId);

    // A count of 0 makes the player destroy the item: do not use it afterwards.
    void SetPileNum(uint16_t count);
    uint16_t GetPileNum() const { return m_wPileNum; }
    uint16_t GetSaleNum() const { return m_wSaleNum; }
    void SetSaleNum(uint16_t n) { m_wSaleNum = n; }

    const SItemBaseData* GetBase() const { return m_pBase; }
    int GetID() const;
    const char* GetItemName() const;
    int GetItemType() const;
    int GetSellPrice() const;
    int GetOrderSortKey() const;

private:
    CItem() : CGameObject(ET_ITEM) {}
    const SItemBaseData* m_pBase = nullptr;
    uint16_t m_wPileNum = 0;
    uint16_t m_wSaleNum = 1;
};

}  // namespace Data
}  // namespace Dunmarrow
