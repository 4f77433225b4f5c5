#pragma once
// The battle-value activity (interface 50): rank rewards, reach rewards and the live ranking in
// three tabs over one table view, with the countdown to the activity's end. The table is made by
// the first ranking reply and kept. A cell shows the row of the current tab only: a cell the
// table hands back still holding a row of another tab loses it first, so a visit that ended on
// the ranking never leaves rank rows under reward rows. Kept by the root scene;
// g_pBattleValueActivityLayer names it while it exists.
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/EventPageSeams.h"

namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

enum BattleValueTab { BVT_NONE = 0, BVT_FINISHED = 1, BVT_REWARD = 2, BVT_RANK = 3 };

class CBattleValueActivityLayer : public CGameBaseLayer, public eng::TableViewDataSource, public IBattleValueActivityLayer {
public:
    static constexpr int kTablePriority = -300;
    static constexpr int kClickSound = 2;
    static constexpr int kRewardCellTag = 1000, kFinishedCellTag = 2000, kRankCellTag = 3000;
    static constexpr float kRowX = -8;

    static CBattleValueActivityLayer* create() { return eng::createAutoreleased<CBattleValueActivityLayer>(); }
    CBattleValueActivityLayer();
    ~CBattleValueActivityLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    void InitRankTableView() override;
    void RefreshTableView() override;
    void ChangeBtnImage(int tab);
    void ChangeCellInfo(int tab);
    void initCDTimeLabel();
    void InitLabel();
    void BtnTab(int tab);

    int currentTab() const { return m_iTab; }
    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Widget* find(const char* path) const;
    static int CellTagOf(int tab);

private:
    // Empties the cells the table holds, of whatever tab they show.
    void clearCells();

    eng::ui::Button* m_pTabBtn[3] = {};  // by tab 1..3 less one
    eng::ui::Label* m_pCountdown = nullptr;
    CTableViewEX* m_pTableView = nullptr;  // retained
    int m_iTab = BVT_NONE;
};

}  // namespace Dunmarrow
