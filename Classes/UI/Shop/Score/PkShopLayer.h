#pragma once
// The score exchange pop-up the quiz entry page, the world boss overview and the crazy adventure
// open after setting the shop kind: the currency in the header, the rows of the kind. One at a
// time (OpenPkShopLayer hands back the open one); g_PkShopLayer names it while it exists.
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/RankShopSeams.h"

namespace Dunmarrow {

class CPkShopLayer : public CGameBaseLayer, public eng::TableViewDataSource, public IPkShopLayer {
public:
    static constexpr int kPriority = -300;
    static constexpr const char kPopupName[] = "CPkShopLayer";

    static CPkShopLayer* create() { return eng::createAutoreleased<CPkShopLayer>(); }
    CPkShopLayer();
    ~CPkShopLayer() override;
    bool init() override;
    void onEnter() override;
    // Gone for the game once it leaves the overlay node (the object may live to the frame's end).
    void onExit() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    void initLayer();
    void BtnExit();
    void updateLayer() override;
    CTableViewEX* tableView() const { return m_pTableView; }

private:
    CTableViewEX* m_pTableView = nullptr;  // retained
};

// The open pop-up, else a new one on the root scene's second overlay node.
CPkShopLayer* OpenPkShopLayer();

}  // namespace Dunmarrow
