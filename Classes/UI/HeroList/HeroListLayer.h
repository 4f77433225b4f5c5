#pragma once
// The hero bag, interface 11: a hero tab and a hero soul tab, each a table of its own that is
// created once and kept (retained) while the other is shown. Composing a hero remembers the
// soul pile by kind and id, not by pointer: the pile may be gone (spent, or the login released)
// before the reply comes, so the reply looks it up again and a reply with none pending is ignored.
#include <cstdint>
#include <vector>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/HeroItemSeams.h"

namespace eng::ui {
class Button;
class Label;
class Widget;
}  // namespace eng::ui

namespace Dunmarrow {

namespace Data {
class CHero;
class CDebrisItem;
}  // namespace Data

class CHeroListLayer : public CGameBaseLayer,
                       public IHeroListLayer,
                       public eng::TableViewDataSource,
                       public eng::TableViewDelegate {
public:
    static constexpr float kCellWidth = 640, kCellHeight = 135;

    static CHeroListLayer* create() { return eng::createAutoreleased<CHeroListLayer>(); }
    // The screen while it exists (g_pHeroBagLayer), or null.
    static CHeroListLayer* Instance();
    CHeroListLayer();
    ~CHeroListLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void Refresh();
    void ChooseHeroList();
    void HeroSoulSelectMode() override;
    bool IsHeroListRunning() const override { return isRunning(); }
    void HeroListBtn();
    void HeroSoulBtn();
    // The soul cell's compose: tests the connection, sends (4,8) and remembers the pile.
    void RequestCompose(Data::CDebrisItem* soul);
    void ReceiveRaiseHeroFromServer(uint64_t newHeroId) override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}

    bool IsSoulMode() const { return m_bSoulMode; }
    const std::vector<Data::CHero*>& heroes() const { return m_Heroes; }
    const std::vector<Data::CDebrisItem*>& souls() const { return m_Souls; }
    CTableViewEX* heroTable() const { return m_pHeroTable; }
    CTableViewEX* soulTable() const { return m_pSoulTable; }
    bool HasPendingSoul() const { return m_iPendingKind != 0; }

private:
    CTableViewEX* CreateTable(int z);
    void ReloadHeroes();
    void CopySouls();
    void ReloadSoulTableInPlace();
    void RefreshMarks();
    void SetTabTextures(bool heroTabPressed);
    Data::CDebrisItem* PendingSoul() const;
    void ClearPending() { m_iPendingKind = m_iPendingId = 0; }

    bool m_bSoulMode = false;
    std::vector<Data::CHero*> m_Heroes;
    std::vector<Data::CDebrisItem*> m_Souls;
    CTableViewEX* m_pHeroTable = nullptr;  // retained
    CTableViewEX* m_pSoulTable = nullptr;  // retained, made on the first soul tab
    int m_iPendingKind = 0;                // the pending soul pile's kind and id; 0: none
    int m_iPendingId = 0;
    eng::ui::Button* m_pHeroTab = nullptr;
    eng::ui::Button* m_pSoulTab = nullptr;
    eng::ui::Widget* m_pHeroTabRed = nullptr;
    eng::ui::Widget* m_pSoulTabRed = nullptr;
    eng::ui::Widget* m_pSortBtn = nullptr;
    eng::ui::Label* m_pCount = nullptr;
    eng::ui::Widget* m_pCountTitle = nullptr;
};

}  // namespace Dunmarrow
