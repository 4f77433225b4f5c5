#pragma once
// One row of the recharge list: a monthly card, the growth plan or a diamond pack, and the start
// of its purchase (through the channel SDK, or (7,5) without one). At most one purchase start
// per second of wall-clock time, across all rows.
#include "Engine/GameLayer.h"

namespace eng::ui {
class ImageView;
}

namespace Dunmarrow {

struct SShopRechargeBaseData;

constexpr int kTipPayClosed = 254;
constexpr int kTipCardStillRunning = 84;
constexpr int kCardDaysBeforeRebuy = 3;

class CShopItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -2003;
    static CShopItemLayer* create() { return eng::createAutoreleased<CShopItemLayer>(); }
    bool init() override;

    // Fills the row from recharge row `index` (checked against the table).
    void InitLayerInfo(int index);
    // Starts the purchase of row `index`; true when one was started (an SDK payment or a sent
    // request).
    bool BtnBuy(int index);
    eng::ui::ImageView* BuyPicture() const { return m_pBuy; }
    int RowIndex() const { return m_iRow; }

private:
    int m_iRow = -1;
    eng::ui::ImageView* m_pBuy = nullptr;  // tag 3 in the file, 261 once built
};

// The wall-clock second of the last purchase start (tests start from a fresh state).
void ResetRechargeStartClock();

}  // namespace Dunmarrow
