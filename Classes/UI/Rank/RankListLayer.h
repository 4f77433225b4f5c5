#pragma once
// The rank list screen (interface 37): the top-20 list of the chosen kind with the player's own
// rank and value. A kind's list is requested only while it is empty, so every list is asked for
// once per visit: leaving the screen empties every list. The guild kind asks for the guild list
// with guild mode on (g_bAllianceRankInfo), so that reply comes here rather than to the guild
// list screen. Kept by the root scene; g_pRankListLayer names it while it exists.
#include <vector>

#include "Engine/GameLayer.h"
#include "GameLogic/Net/AllianceHandlers.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng::ui {
class Button;
}

namespace Dunmarrow {

class CRankListLayer : public CGameBaseLayer, public eng::TableViewDataSource, public IRankListLayer {
public:
    static constexpr int kTablePriority = -300;
    static constexpr int kRowTag = 14;
    static constexpr float kRowX = -8;

    static CRankListLayer* create() { return eng::createAutoreleased<CRankListLayer>(); }
    CRankListLayer();
    ~CRankListLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    void InitRankTableView() override;
    void RecvAllianceRankInfo(const std::vector<GameNet::_SSCGuildListData>& guilds) override;
    void InitTopInfo();
    void InitBottomInfo();

    void BtnValue();
    void BtnMissionStar() { showOrRequest(2); }
    void BtnCompetition() { showOrRequest(3); }
    void BtnBrave() { showOrRequest(5); }
    void BtnTitans() { showOrRequest(6); }
    void BtnMagic() { showOrRequest(4); }
    void BtnGongHui();

    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Button* kindButton(int kind) const;
    const std::vector<GameNet::_SSCGuildListData>& guilds() const { return m_guilds; }

private:
    // The kind becomes current and guild mode is left: the kind buttons' common start.
    void chooseKind(int kind);
    // A cached list shows at once; an empty one is asked for.
    void showOrRequest(int kind);
    void highlight();

    CTableViewEX* m_pTableView = nullptr;  // retained
    std::vector<GameNet::_SSCGuildListData> m_guilds;
};

}  // namespace Dunmarrow
