#pragma once
// The seven-day carnival pop-up: the countdown, seven day buttons, three page buttons and the
// task table of the chosen day and page. One at a time (Instance() while it is on the overlay
// node; the award reply reaches it through g_pSevenDayCarnivalLayer).
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/EventPageSeams.h"

namespace Dunmarrow {

class CSevenDayCarnivalLayer : public CFilterLayer, public eng::TableViewDataSource, public ISevenDayCarnivalLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kRowTag = 101;
    static constexpr const char kPopupName[] = "CSevenDayCarnivalLayer";
    static constexpr unsigned kCountdownString = 228;
    static constexpr unsigned kEndedString = 217;
    static constexpr unsigned kDayLockedTip = 229;

    static CSevenDayCarnivalLayer* create() { return eng::createAutoreleased<CSevenDayCarnivalLayer>(); }
    static CSevenDayCarnivalLayer* Instance();
    CSevenDayCarnivalLayer();
    ~CSevenDayCarnivalLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void setLevelTouchEnabled(bool enabled) override;

    void initLayerData();
    void initCDTimeLabel();
    void initTopBtnLabel();
    void SetTopBtnSelect();
    void SetSevenDayBtnSelect();
    void RefreshRedImage();
    void InitRankTableView();
    // The seam's call from the claim reply passes false: the scroll offset stays.
    void RefreshTableView(bool toTop) override;
    void BtnTop(int tag);
    void BtnSevenDay(int tag);
    void BtnAll();
    void BtnClose();
    // Leaves the overlay node (a Go, the close button).
    void RemoveSelf();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    int currentDay() const { return m_iCurDay; }
    int currentPage() const { return m_iCurPage; }
    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Widget* find(const char* path) const;

private:
    CTableViewEX* m_pTableView = nullptr;  // child of this layer
    int m_iCurDay = 0;
    int m_iCurPage = 0;
    bool m_bCountdownRunning = false;
};

// The side bar's seven-day button: one pop-up on the first overlay node over `topLevel`.
CSevenDayCarnivalLayer* OpenSevenDayCarnivalLayer(CGameBaseLayer* topLevel);

}  // namespace Dunmarrow
