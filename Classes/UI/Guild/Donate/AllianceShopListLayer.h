#pragma once
// The guild shop (interface 49): the goods the guild's level row lists, bought for the player's
// guild contribution. The list shown is a copy of the level row's goods taken at each fill, and
// the purchase awaiting its answer is a copy of its goods entry, so a level that changes under
// the screen never leaves it reading past a list. Kept by the root scene;
// g_pAllianceShopListLayer names it while it exists.
#include <optional>
#include <vector>

#include "Data/doc/AllianceData.h"
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/GuildSeams.h"

namespace eng::ui {
class Button;
}

namespace Dunmarrow {

class CAllianceShopListLayer : public CGameBaseLayer, public eng::TableViewDataSource, public IAllianceShopListLayer {
public:
    static constexpr int kRowPriority = -1;
    static constexpr int kRowTag = 1501;

    static CAllianceShopListLayer* create() { return eng::createAutoreleased<CAllianceShopListLayer>(); }
    CAllianceShopListLayer();
    ~CAllianceShopListLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;

    void SetShopMsg();
    void RecvBuyMsg() override;
    void SetAwaitedPurchase(const SAllianceShopItemData& goods) { m_oAwaited = goods; }

    void BtnFirstTab();
    void BtnSecondTab();

    CTableViewEX* tableView() const { return m_pTableView; }
    eng::ui::Button* tab(int i) const;
    bool isPurchaseAwaited() const { return m_oAwaited.has_value(); }

private:
    void showLabels(const SAllianceLvlData* row);

    std::vector<SAllianceShopItemData> m_goods;
    std::optional<SAllianceShopItemData> m_oAwaited;
    CTableViewEX* m_pTableView = nullptr;  // retained
};

}  // namespace Dunmarrow
