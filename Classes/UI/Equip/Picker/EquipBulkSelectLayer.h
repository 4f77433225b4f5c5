#pragma once
// What the sale and decompose lists share: the unworn pieces under the quality filter, ticked
// into g_ChooseHeroIndexList, Return and the filter button, and the one request of the ticked
// pieces whose ids the list keeps until the reply (the reply acts on exactly those pieces,
// found again by id). A request carries at most 255 pieces: the 256th tick is refused.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "GameLogic/NetMsg/NetRequest.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Equip/Picker/EquipSelectListItem.h"

namespace Dunmarrow {

class QualityFilterLayer;
namespace Data {
class CEquip;
}

class CEquipBulkSelectLayer : public CFilterLayer,
                              public eng::TableViewDataSource,
                              public eng::TableViewDelegate,
                              public IEquipSelectHost {
public:
    static constexpr float kCellWidth = 640, kCellHeight = 135;

    ~CEquipBulkSelectLayer() override;
    void onEnter() override;
    void onExit() override;

    // Also the quality filter's callback.
    void RefreshData();
    void SetItemSelectState();
    void ReturnBtn();
    void QualityFilterBtn();

    // IEquipSelectHost
    const eng::Node* IgnoreLayout() const override { return m_pLayoutRoot; }
    int IgnoreRectFirst() const override { return 0; }
    int IgnoreRectCount() const override { return 3; }
    const std::vector<CEquipSelectListItem*>& Cells() const override { return m_Cells; }
    bool AcceptTick() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    const std::vector<Data::CEquip*>& pieces() const { return m_Pieces; }
    const std::vector<uint64_t>& requestedIds() const { return m_Requested; }
    QualityFilterLayer* filter() const { return m_pFilter; }
    CTableViewEX* table() const { return m_pTable; }

protected:
    CEquipBulkSelectLayer(int mode) : m_iMode(mode) {}
    // Loads the layout and wires Return (path `returnBtn`) and the filter button.
    bool initList(const char* file, const char* returnBtn, const char* filterBtn);
    // On entering, before the first RefreshData.
    virtual void OnOpened() {}
    // After the filter ticked every listed piece (the sale sets its total).
    virtual void OnAllTicked() {}
    // Sends the ticked pieces with `build`; false, and nothing kept, when nothing is ticked or
    // the request did not go.
    bool SendTicked(GameNet::SNetRequest (*build)(const std::vector<uint64_t>&));
    // The pieces of the request under way are destroyed (those still owned), and forgotten.
    void DestroyRequested();
    bool IsRequestPending() const { return m_bPending; }

private:
    int m_iMode;
    std::vector<Data::CEquip*> m_Pieces;
    std::vector<uint64_t> m_Requested;
    bool m_bPending = false;
    std::vector<CEquipSelectListItem*> m_Cells;  // retained
    QualityFilterLayer* m_pFilter = nullptr;      // retained while the list is shown
    CTableViewEX* m_pTable = nullptr;             // retained
};

}  // namespace Dunmarrow
