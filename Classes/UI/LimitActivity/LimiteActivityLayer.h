#pragma once
// The limited-time activity pop-up: the countdown of the current tab's activity, five tabs (the
// open activities in the server's order) and the reward table of the current tab. One at a time
// (Instance() while on the overlay node; the claim reply reaches it through g_pLimiteActivityLayer).
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/EventPageSeams.h"

namespace Dunmarrow {

class CLimiteActivityLayer : public CFilterLayer, public eng::TableViewDataSource, public ILimiteActivityLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kRowTag = 100;
    static constexpr const char kPopupName[] = "CLimiteActivityLayer";
    static constexpr unsigned kCountdownString = 228;
    static constexpr unsigned kEndedString = 217;

    static CLimiteActivityLayer* create() { return eng::createAutoreleased<CLimiteActivityLayer>(); }
    static CLimiteActivityLayer* Instance();
    CLimiteActivityLayer();
    ~CLimiteActivityLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void setLevelTouchEnabled(bool enabled) override;

    void initLayerData();
    void initializeBtn();
    void initCDTimeLabel();
    void SetBtnSelect();
    void RefreshRedImage();
    void InitRankTableView();
    void RefreshTableView() override;
    void BtnSevenDay(int tag);
    void BtnClose();
    void RemoveSelf();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    int currentTab() const { return m_iCurTab; }
    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Widget* find(const char* path) const;

private:
    CTableViewEX* m_pTableView = nullptr;  // child of this layer
    int m_iCurTab = 0;
};

// The side bar's limited-activity button: one pop-up on the first overlay node over `topLevel`.
CLimiteActivityLayer* OpenLimiteActivityLayer(CGameBaseLayer* topLevel);

}  // namespace Dunmarrow
