#pragma once
// The month card (tab 4): the card's award row in four icons, the days left, a buy button and
// today's claim. It builds once and is refreshed only through updateLayerInfo (the claim
// reply, the card's clock running out, a purchase on the recharge screen).
//
// The claim (11,7) goes without the waiting overlay, so the page itself refuses a second tap
// while one claim is in flight: until the reply's refresh, or for the overlay's own time-out
// when no reply comes (a refused claim is answered by the error message only).
#include "UI/Events/InitializeProgress.h"

namespace Dunmarrow {
namespace Event {

class CMonthCardLayer : public CInitializeProgress {
public:
    static constexpr int kClickSound = 2;
    // More days left than this: the buy button only clicks.
    static constexpr int kBuyDaysLimit = 3;
    static constexpr double kClaimTimeoutSeconds = 15;

    static CMonthCardLayer* create() { return eng::createAutoreleased<CMonthCardLayer>(); }
    CMonthCardLayer() { InitAwardDayBase(ET_MONTH_CARD, false, 0); }
    bool init() override { return eng::Layer::init(); }

    // First run only: the layout, the icons, the buttons and labels, updateLayerInfo.
    void prepareProgress() override;
    // The days and the claim button from the role record and game flag 4; ends a claim in flight.
    void updateLayerInfo() override;
    void BtnPay();
    void BtnGetReward();
    bool IsClaimInFlight() const;

private:
    eng::ui::Widget* m_pBuy = nullptr;  // widgets inside the root widget
    eng::ui::Widget* m_pClaim = nullptr;
    eng::ui::Widget* m_pLeftDaysTips = nullptr;
    eng::ui::Widget* m_pDays = nullptr;
    eng::ui::Widget* m_pBuyTips = nullptr;
    bool m_bClaimInFlight = false;
    double m_dClaimSentAt = 0;  // shell wall clock
};

}  // namespace Event
}  // namespace Dunmarrow
