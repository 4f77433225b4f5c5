#pragma once
// The recharge and VIP pop-up: the recharge list (monthly card, growth plan, diamond packs) and
// one page per VIP level with its privileges and gift, under a header with the VIP level and the
// VIP charge total's progress. One instance (g_ShopLayer names it for the reply handlers).
//
// What a reply books is what its request asked: the page whose gift request is pending and the
// cell whose purchase started last are remembered and cleared by the reply that answers them,
// so a duplicate or stray reply marks and redraws nothing. A top level named by the opener is
// held (retained) while the pop-up exists, so giving its touch back on exit never reaches a
// freed screen.
#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/RankShopSeams.h"

namespace eng::ui {
class ImageView;
class PageView;
class Button;
}  // namespace eng::ui

namespace Dunmarrow {

constexpr int kTipVipTooLow = 213;
constexpr int kTipNoDiamonds = 35;

class CShopLayer : public CFilterLayer,
                   public IShopLayer,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate {
public:
    static constexpr int kPriority = -2001;
    static constexpr int kTablePriority = -2003;
    static constexpr int kItemTag = 1200;
    enum EMode { kModeRecharge = 0, kModeVip = 1 };

    static CShopLayer* create() { return eng::createAutoreleased<CShopLayer>(); }
    CShopLayer();
    ~CShopLayer() override;
    bool init() override;
    void onExit() override;

    // Names `parent` (may be null) as the top level and holds it while the pop-up exists.
    void SetOpener(CGameBaseLayer* parent, bool enabled);

    // Reply handlers' calls.
    void refreshVipGiftBtnState() override;
    void SetCurVipLvlInfo() override;
    void refreshByTag(uint32_t amount, uint16_t oldTag) override;
    void refreshByMonthlyCard(uint32_t amount, uint16_t oldTag) override;

    // Table view.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    void SwitchMode();
    void TurnPage(int step);
    void FillVipPage(int page);
    void BuyVipGift(int page);
    void Close();

    int Mode() const { return m_iMode; }
    CTableViewEX* Table() const { return m_pTable; }
    eng::ui::PageView* Pages() const { return m_pPages; }
    int PendingGiftPage() const { return m_iGiftPage; }
    int LastBoughtCell() const { return m_iLastCell; }

private:
    void initPages();
    void initTable();
    void openPayTip(uint32_t amount, uint16_t oldTag, bool monthlyCard);
    eng::ui::Widget* find(const char* path) const;

    int m_iMode = kModeRecharge;
    int m_iGiftPage = -1;  // the page whose gift request is pending
    int m_iLastCell = -1;  // the cell whose purchase started last
    CTableViewEX* m_pTable = nullptr;  // retained: detached in VIP mode
    eng::ui::PageView* m_pPages = nullptr;
    eng::ui::Button* m_pSwitch = nullptr;
    eng::ui::Widget* m_pPrev = nullptr;
    eng::ui::Widget* m_pNext = nullptr;
    CGameBaseLayer* m_pHeldTop = nullptr;  // retained
};
// The open pop-up or null.
CShopLayer* ShopLayerInstance();

// Open the pop-up (or answer the open one) on the first overlay node: the recharge list, or
// the VIP page of the player's level.
CShopLayer* OpenShopLayer(CGameBaseLayer* parent, bool flag);
CShopLayer* OpenVipLayer(CGameBaseLayer* parent, bool flag);

}  // namespace Dunmarrow
