#pragma once
// The tabbed shop (interface 38): the grocery and the honour, prestige and war merit shops over
// one list, with the currencies above and, on the grocery tab, the free-refresh countdown and the
// paid refresh below. Kept by the root scene; g_pAllShopListLayer names it while it exists and
// g_cAllShopOpenFlag is set while it is in the scene, so the purchase replies refresh it only
// then. A paid refresh leaves the refresh button untouchable until its answer, an error answer
// or 15 s, so one press sends one request.
#include <array>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

class CAllShopLayer : public CGameBaseLayer, public eng::TableViewDataSource, public IAllShopLayer {
public:
    static constexpr int kRowPriority = -1;
    static constexpr float kRefreshWaitSeconds = 15.0f;

    static CAllShopLayer* create() { return eng::createAutoreleased<CAllShopLayer>(); }
    CAllShopLayer();
    ~CAllShopLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    void InitLayer() override;
    void updateData() override;
    void InitTableView();
    void InitTopLayer();
    void InitBottomLayer();
    void InitCountDownTime();
    void BtnTab(int kind);
    void BtnRefresh();

    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Button* tab(int kind) const;
    eng::ui::Button* refreshButton() const { return m_pRefreshBtn; }
    bool refreshPending() const { return m_bRefreshPending; }

private:
    void refreshWait(float dt);
    bool refreshAnswered() const;

    CTableViewEX* m_pTableView = nullptr;  // retained
    std::array<eng::ui::Button*, 4> m_apTabs = {};  // grocery, honour, prestige, war merit
    eng::ui::Button* m_pRefreshBtn = nullptr;
    bool m_bRefreshPending = false;
    float m_fRefreshWait = 0;
    unsigned m_uAnswersAtRefresh = 0;
    std::array<int, 21> m_aOffersAtRefresh = {};  // refreshes used, then each offer's id and bought count
};

}  // namespace Dunmarrow
