#pragma once
// The consecutive-charge page (tab 7): one reward per number of consecutive recharge days and a
// grand reward for them all. The grand reward is row 0 and lives in a panel of its own above
// the list; row i from 1 on is list item i - 1.
#include "UI/Events/TimedRewardPage.h"
#include "UI/Seams/EventPageSeams.h"

namespace Dunmarrow {
namespace Event {

class CChargeSuccession : public CTimedRewardPage, public IChargeSuccession {
public:
    // Eight claimed bits: the panel and seven list rows.
    static constexpr int kMaxRows = 8;

    static CChargeSuccession* create() { return eng::createAutoreleased<CChargeSuccession>(); }
    CChargeSuccession();

    void prepareProgress() override;
    void updateProgress() override;
    // The claim reply: the remembered row is marked claimed and redrawn.
    void RefreshBtnState() override;
    // A recharge changed the days: the panel and every built row again, nothing claimed.
    void RefreshAllBtnState() override;
    void ShowCountdown() override { ShowCZSuccessionTime(); }
    void ShowCZSuccessionTime();

    eng::ui::Widget* GetGrandPanel() const { return m_pGrandPanel; }

private:
    int RowCount();
    void FillRow(int index);

    eng::ui::Widget* m_pGrandPanel = nullptr;  // inside the root widget
};

}  // namespace Event
}  // namespace Dunmarrow
