#pragma once
// The open-server reward page (tab 0): one reward per login day of a new server, five rows a
// frame; the tab goes for good once the last day is claimed.
#include "UI/Events/DayRewardPage.h"

namespace Dunmarrow {

class CAwardBaseData;

namespace Event {

class CRewardLayer : public CDayRewardPage {
public:
    static constexpr int kRowsPerFrame = 5;

    static CRewardLayer* create() { return eng::createAutoreleased<CRewardLayer>(); }

    void prepareProgress() override;
    void finishProgress() override;
    void OnShownByHub() override { TopAllocated(); }
    void TopAllocated() { ScrollCurrentRowToTop(); }
    // After the claim reply: today's row claimed.
    void RefreshBtnState() override { MarkTodayClaimed(); }

protected:
    int RowCount() const override;
    const SAwardBaseData* Row(int i) const override;
    int RowsPerFrame() const override { return kRowsPerFrame; }

private:
    const CAwardBaseData* m_pAwardData = nullptr;
};

}  // namespace Event
}  // namespace Dunmarrow
