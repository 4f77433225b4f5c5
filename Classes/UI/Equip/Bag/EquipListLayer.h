#pragma once
// The equipment bag, interface 19: an equipment tab and an equipment soul tab, each a table of
// its own that is created once and kept (retained) while the other is shown. Make remembers the
// soul pile by its equipment base id, not by pointer: the pile may be gone (spent, or the login
// released) before the reply comes, so the reply looks it up again and a reply with none pending
// is ignored. Rows look their piece or pile up by id (EquipListItems.h).
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/HeroItemSeams.h"
#include "engine/geometry.h"

namespace eng::ui {
class Button;
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

struct SFunctionOpen;
namespace Data {
class CEquip;
class CDebrisItem;
}  // namespace Data

class CEquipListLayer : public CGameBaseLayer,
                        public IEquipListLayer,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate {
public:
    enum ETab { kEquipTab = 0, kSoulTab = 1 };
    static constexpr float kCellWidth = 640, kCellHeight = 135;
    static constexpr int kSaleSound = 12;
    // Over the Sell and Decompose buttons, in the layout's points: a row touch ending here is not
    // the row's.
    static constexpr int kIgnoreRectCount = 2;
    static const eng::Rect kIgnoreRects[kIgnoreRectCount];

    static CEquipListLayer* create() { return eng::createAutoreleased<CEquipListLayer>(); }
    // The screen while it exists (g_pEquipBagLayer), or null.
    static CEquipListLayer* Instance();
    CEquipListLayer();
    ~CEquipListLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void Refresh() override;
    void ChooseEquipList();
    void EquipListBtn();
    void EquipSoulBtn();
    void SaleBtn();
    void FenJieBtn();
    void SetOpenFuncInimature(const SFunctionOpen* row);
    // The soul row's Make: tests the connection, sends (15,6) and remembers the pile.
    void RequestMake(Data::CDebrisItem* soul);
    void ReceiveCreateEquipFromServer(uint64_t equipId) override;
    // The touch end (world points) lies over Sell or Decompose.
    bool IsIgnoredTouch(const eng::Vec2& point) const;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    int tab() const { return m_byTab; }
    const std::vector<Data::CEquip*>& equips() const { return m_Equips; }
    const std::vector<Data::CDebrisItem*>& souls() const { return m_Souls; }
    CTableViewEX* equipTable() const { return m_pEquipTable; }
    CTableViewEX* soulTable() const { return m_pSoulTable; }
    bool HasPendingSoul() const { return m_iPendingSoul != 0; }

private:
    CTableViewEX* CreateTable(int z);
    void ReloadEquips();
    void CopySouls();
    void ReloadSoulTableInPlace();
    void RefreshMarks();
    void ShowEquipControls(bool shown);
    void SetTabTextures(int tab);
    void SoulSelectMode();

    uint8_t m_byTab = kEquipTab;
    std::vector<Data::CEquip*> m_Equips;       // the player's; reloaded before each table reload
    std::vector<Data::CDebrisItem*> m_Souls;   // a copy of the player's equipment soul list
    CTableViewEX* m_pEquipTable = nullptr;     // retained
    CTableViewEX* m_pSoulTable = nullptr;      // retained, made on the first soul tab
    int m_iPendingSoul = 0;                    // the equipment base id of the pile being made; 0 none
    eng::ui::Button* m_pEquipTab = nullptr;
    eng::ui::Button* m_pSoulTab = nullptr;
    eng::ui::Widget* m_pSoulTabRed = nullptr;
    eng::ui::Widget* m_pSellBtn = nullptr;
    eng::ui::Widget* m_pFenJieBtn = nullptr;
    eng::ui::Label* m_pCount = nullptr;
    eng::ui::Widget* m_pCountTitle = nullptr;
};

}  // namespace Dunmarrow
