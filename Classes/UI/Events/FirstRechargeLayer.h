#pragma once
// The first-charge offer (tab 1): the single first-charge award row in four icons and a pay
// button that opens the recharge screen. It has no rows and builds once; the tab goes when a
// recharge reply arrives.
#include "UI/Events/InitializeProgress.h"

namespace Dunmarrow {
namespace Event {

class CFirstRechargeLayer : public CInitializeProgress {
public:
    static constexpr int kClickSound = 2;

    static CFirstRechargeLayer* create() { return eng::createAutoreleased<CFirstRechargeLayer>(); }
    CFirstRechargeLayer() { InitAwardDayBase(ET_FIRST_RECHARGE, false, 0); }
    bool init() override { return eng::Layer::init(); }

    // First run only: the layout, the icons, the pay button; later runs keep it all.
    void prepareProgress() override;
    void BtnPay();
};

}  // namespace Event
}  // namespace Dunmarrow
