#pragma once
// The equipment picker for the slot of Data::g_sEquipDeck: a modal list of the bag's pieces of
// that position with one box each. OK puts the ticked piece on or, with nothing ticked, takes
// the slot's piece off through one move request; the reply acts only on the move this picker
// sent, and finds the hero and the piece again by their ids.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Equip/Picker/EquipSelectListItem.h"
#include "UI/Seams/HeroItemSeams.h"

namespace Dunmarrow {

namespace Data {
class CEquip;
}

class CEquipSelectListLayer : public CFilterLayer,
                              public eng::TableViewDataSource,
                              public eng::TableViewDelegate,
                              public IEquipSelectListLayer,
                              public IEquipSelectHost {
public:
    static constexpr float kCellWidth = 640, kCellHeight = 135;

    static CEquipSelectListLayer* create() { return eng::createAutoreleased<CEquipSelectListLayer>(); }
    static CEquipSelectListLayer* Instance();
    CEquipSelectListLayer();
    ~CEquipSelectListLayer() override;
    bool init() override;
    void onEnter() override;

    void SetMode(int mode) { m_iMode = mode; }
    int GetMode() const { return m_iMode; }
    void Refresh();
    void OkBtn();
    void ExitEquipSelectLayer();
    void ReceiveEquipMoveInfoFromServer() override;

    // IEquipSelectHost
    const eng::Node* IgnoreLayout() const override { return m_pLayoutRoot; }
    int IgnoreRectFirst() const override { return 1; }
    int IgnoreRectCount() const override { return 1; }
    const std::vector<CEquipSelectListItem*>& Cells() const override { return m_Cells; }

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    const std::vector<Data::CEquip*>& pieces() const { return m_Pieces; }
    CTableViewEX* table() const { return m_pTable; }
    bool IsMovePending() const { return m_Pending.active; }

private:
    struct SPendingMove {
        bool active = false;
        bool putOn = false;
        uint64_t heroId = 0;
        uint64_t pieceId = 0;
    };
    void Close();

    int m_iMode = -1;
    std::vector<Data::CEquip*> m_Pieces;
    std::vector<CEquipSelectListItem*> m_Cells;  // retained: the list outlives a cell the table lets go
    CTableViewEX* m_pTable = nullptr;            // retained
    SPendingMove m_Pending;
};

// Does nothing while a picker exists.
void OpenEquipSelectListLayer(int mode);

}  // namespace Dunmarrow
