#pragma once
// The item bag, interface 31: every item of the player in one table, usable items (use mark 1)
// at the top. A use request remembers the item by unique id with the count and the row it was
// sent with; the reply looks the item up again (a pile may be gone meanwhile) and a reply with
// no request pending changes nothing.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/HeroItemSeams.h"

namespace eng::ui {
class Label;
}

namespace Dunmarrow {

struct SItemBaseData;
namespace Data {
class CItem;
}

class CItemListLayer : public CGameBaseLayer,
                       public IItemListLayer,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate {
public:
    static constexpr float kCellWidth = 640, kCellHeight = 135;

    static CItemListLayer* create() { return eng::createAutoreleased<CItemListLayer>(); }
    // The screen while it exists (g_pItemBagLayer), or null.
    static CItemListLayer* Instance();
    CItemListLayer();
    ~CItemListLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void Refresh();
    void ReceiveDropMsg() override;
    // A use request of `count` was queued for `item`.
    void SetPendingUse(const Data::CItem* item, int count);
    bool HasPendingUse() const { return m_qwPendingId != 0; }
    // A row button's touch ending at this screen point is taken for a drag.
    bool IsInIgnoreRect(const eng::Vec2& point) const { return m_IgnoreRect.containsPoint(point); }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    const std::vector<Data::CItem*>& items() const { return m_Items; }
    CTableViewEX* table() const { return m_pTable; }
    const eng::Rect& ignoreRect() const { return m_IgnoreRect; }

private:
    void ClearPending();

    std::vector<Data::CItem*> m_Items;  // the player's, not owned; re-read at every Refresh
    CTableViewEX* m_pTable = nullptr;   // a child of this screen
    eng::Rect m_IgnoreRect;
    eng::ui::Label* m_pCount = nullptr;
    uint64_t m_qwPendingId = 0;
    int m_iPendingCount = 0;
    const SItemBaseData* m_pPendingRow = nullptr;  // a table row: lives as long as the tables
};

}  // namespace Dunmarrow
