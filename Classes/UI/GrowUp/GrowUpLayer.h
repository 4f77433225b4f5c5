#pragma once
// The growth-fund pop-up: the price, the buy button and one reward row per level of the growth
// table (cell i shows row i + 1; row 0 is the price). The claimed bits and the bought flag live
// in the player model, so each new pop-up shows the current state. One at a time
// (g_pGrouplayer, and the handlers' seam g_pGrowUpLayer, while it exists).
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/EventPageSeams.h"

namespace Dunmarrow {

struct SGrowUpData;

// The cell whose claim is on its way.
extern int32_t m_iGroupItemID;

class CGrowUpLayer : public CFilterLayer, public eng::TableViewDataSource, public IGrowUpLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kTablePriority = -200;
    static constexpr int kRowTag = 1200;
    static constexpr const char kPopupName[] = "CGrowUpLayer";

    static CGrowUpLayer* create() { return eng::createAutoreleased<CGrowUpLayer>(); }
    CGrowUpLayer();
    ~CGrowUpLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void InitTableView();
    void RefreshTableView() override;
    void InitRechargeInfo() override;
    void RefreshGroupItem() override;
    void SetGroupData();
    void SetTriggerViewIdx();
    void BtnRecharge();
    void BtnInvest() {}
    void BtnClose();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Widget* find(const char* path) const;

private:
    CTableViewEX* m_pTableView = nullptr;  // child of this layer
};
extern CGrowUpLayer* g_pGrouplayer;

// The growth-table row at position `index` (0: the price), or null.
const SGrowUpData* GrowUpRow(int index);
// The claimed bit of a reward level (level / 5), or -1 when it falls outside the 32-bit word.
int GrowUpBit(int level);

// The side bar's growth-fund button: one pop-up on the second overlay node over `topLevel`.
CGrowUpLayer* OpenGrowUpLayer(CGameBaseLayer* topLevel);

}  // namespace Dunmarrow
