#pragma once
// The gold purchase pop-up: one buy or ten for diamonds, a daily allowance by VIP level. One
// instance at a time (_pMondeyProductLayer), on the first overlay node until closed; the daily
// refresh and the success board refill it through the seam g_pMoneyProductLayer.
#include "Engine/GameLayer.h"
#include "UI/Seams/MoneySeams.h"
#include "UI/Shop/Recharge/GoldPurchaseRules.h"

namespace Dunmarrow {

constexpr int kTipSoldOut = 204;     // every buy of the highest VIP level used
constexpr int kTipNoBuysLeft = 205;  // none (or fewer than ten) left at the player's VIP level
constexpr int kGoldBuyProgressKind = 4;  // seven-day task type and limited-activity slot

class CMoneyProductLayer : public CFilterLayer, public IMoneyProductLayer {
public:
    static constexpr int kPriority = -2000;
    static CMoneyProductLayer* create() { return eng::createAutoreleased<CMoneyProductLayer>(); }
    // The open pop-up; otherwise a new one, added to the first overlay node and filled.
    static CMoneyProductLayer* ShareMoneyProductInstance();
    // The open pop-up or null.
    static CMoneyProductLayer* GetMoneyProductInstance();

    CMoneyProductLayer();
    ~CMoneyProductLayer() override;
    bool init() override;
    void onExit() override;

    void SetMoneyProductBoardInfo() override;
    void BuyOnce();
    void BuyTen();
    void Close();
    const SMoneyBoard& Board() const { return m_sBoard; }

private:
    void buy(bool ten);
    SMoneyBoard m_sBoard;
};
extern CMoneyProductLayer* _pMondeyProductLayer;

}  // namespace Dunmarrow
