#pragma once
// The gift box: the stored presents, one cell each, with the claim of all and the gift-code
// box. Only the (8,1) reply applies the pending claim (one present by its id, or all): a pushed
// present and the end of a login batch refresh the box too, and must not eat a claim whose
// reply is still on its way.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/Common/TableviewEX.h"
#include "UI/Seams/GiftSeams.h"

namespace Dunmarrow {

class CGiftLayer : public CFilterLayer,
                   public IGiftLayer,
                   public eng::TableViewDataSource,
                   public eng::TableViewDelegate {
public:
    static constexpr int kPriority = -1020;
    static constexpr int kItemTag = 1200;
    enum EClaimMode : uint8_t { kModeNone = 0, kModeOne = 1, kModeAll = 2 };

    // The open box, or a new one on the root scene's first overlay node.
    static CGiftLayer* ShareGiftBagLayerInstance();
    // The open box or null.
    static CGiftLayer* Instance();
    static CGiftLayer* create() { return eng::createAutoreleased<CGiftLayer>(); }
    CGiftLayer();
    ~CGiftLayer() override;
    bool init() override;
    void onExit() override;

    // The (8,1) reply: applies the pending claim, then refreshes.
    void RecvGiftBagMsgFromServer() override;
    // A pushed present or a login batch's end: refreshes, the pending claim stays.
    void ReloadGiftBag() override;
    bool IsGiftLayerRunning() const override { return isRunning(); }

    void InitTableView();
    // Reloads the table and scrolls it to its top.
    void RefreshTableView();

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    void BtnReceveAll();
    void BtnClose();
    void BtnJHKey();

    void SetClaimMode(EClaimMode mode) { m_byMode = mode; }
    EClaimMode ClaimMode() const { return m_byMode; }
    CTableViewEX* Table() const { return m_pTable; }

private:
    void refresh(bool applyClaim);

    CTableViewEX* m_pTable = nullptr;  // child of the box
    EClaimMode m_byMode = kModeNone;
};

}  // namespace Dunmarrow
