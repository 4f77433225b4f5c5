#pragma once
// The arena screen (interface 25): the player's rank, honour and challenges left above three
// tabs, the challenge list, the top list and the honour exchange. The two lists share one table
// and the exchange has its own; both are made once, retained, and taken off the screen while the
// other tab shows. Kept by the root scene; g_pCompetitionLayer names it while it exists.
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

class CCompetitionLayer : public CGameBaseLayer, public eng::TableViewDataSource, public ICompetitionLayer {
public:
    enum ETab { kTabChallenge = 1, kTabTop = 2, kTabExchange = 3 };
    static constexpr int kDailyChallenges = 10;
    static constexpr int kRankRowTag = 1300;
    static constexpr int kExchangeRowTag = 1310;
    static constexpr int kGuideLeaveStep = 1192;
    static const eng::Color3B kGreyedColour;

    static CCompetitionLayer* create() { return eng::createAutoreleased<CCompetitionLayer>(); }
    CCompetitionLayer();
    ~CCompetitionLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    void InitTopInfo() override;
    void RefreshRankTableView() override;
    void RefreshExchangeTableView() override;
    void SetTriggerViewIdx();
    void setLevelTouchEnabled(bool enabled) override;

    void InitRankTableView();
    void InitExchangeTableView();
    void setBtnTexture(int tab);

    void BtnCompetition();
    void BtnRank();
    void BtnExchange();
    void BtnAddChangeNum();
    // More challenges: the buy-more pop-up of the arena while a purchase is left today, else
    // tip 89.
    void OfferMoreChallenges();

    int GetCurrentTab() const { return m_iTab; }
    CTableViewEX* rankTable() const { return m_pRankTable; }
    CTableViewEX* exchangeTable() const { return m_pExchangeTable; }
    eng::ui::Button* tabButton(int tab) const;
    eng::ui::Button* buyMoreButton() const { return m_pBuyMoreBtn; }
    eng::ui::Label* challengesLabel() const { return m_pChallengesLeft; }

private:
    void selectRankTab(int tab);
    void detach(CTableViewEX* table);

    eng::ui::Button* m_apTabs[3] = {};
    eng::ui::Button* m_pBuyMoreBtn = nullptr;
    eng::ui::Label* m_pOwnRank = nullptr;
    eng::ui::Label* m_pHonour = nullptr;
    eng::ui::Label* m_pChallengesLeft = nullptr;
    CTableViewEX* m_pRankTable = nullptr;      // retained
    CTableViewEX* m_pExchangeTable = nullptr;  // retained
    int m_iTab = kTabChallenge;
};

// The arena screen while it exists, or null.
CCompetitionLayer* CompetitionLayer();

// Registers interface 25 (start-up, before the first frame).
void RegisterCompetitionScreens();

}  // namespace Dunmarrow
