#pragma once
// The daily-task pop-up: the day's score, its bar, the three score boxes and the task table.
// The day's state lives in CEveryDayUIData; the pop-up only draws it and sends the claims.
// One at a time (g_pEveryDayTaskLayer while it exists); the score-box preview it opens takes
// it as its top level and is detached when the pop-up leaves first.
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"

namespace Dunmarrow {

class CDailyBoxLayer;

class CEveryDayTaskLayer : public CFilterLayer, public eng::TableViewDataSource {
public:
    static constexpr int kPriority = -100;
    static constexpr int kTablePriority = -200;
    static constexpr int kRowTag = 101;
    static constexpr const char kPopupName[] = "CEveryDayTaskLayer";

    static CEveryDayTaskLayer* create() { return eng::createAutoreleased<CEveryDayTaskLayer>(); }
    CEveryDayTaskLayer();
    ~CEveryDayTaskLayer() override;
    bool init() override;
    void onExit() override;
    void setLevelTouchEnabled(bool enabled) override;

    void InitTableView();
    void RefreshTableView();
    void RefreshTopInfo();
    void sendBoxMsg(int box);
    void BtBox1() { sendBoxMsg(0); }
    void BtBox2() { sendBoxMsg(1); }
    void BtBox3() { sendBoxMsg(2); }
    void BtExit();
    // Leaves the scene and refreshes the side bar's daily-task dot.
    void RemoveFromParent();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Widget* find(const char* path) const;

private:
    CTableViewEX* m_pTableView = nullptr;  // child of this layer
};
extern CEveryDayTaskLayer* g_pEveryDayTaskLayer;

// The side bar's task button and OpenTask: one pop-up on the second overlay node, with `topLevel`
// (may be null) as the layer beneath it.
CEveryDayTaskLayer* OpenEveryDayTaskLayer(CGameBaseLayer* topLevel);

}  // namespace Dunmarrow
