#pragma once
// The daily sign-in page (tab 5): one reward per day of the month, one row a frame; the page
// stays for the whole login.
#include "UI/Events/DayRewardPage.h"
#include "UI/Seams/EventPageSeams.h"

namespace Dunmarrow {
namespace Event {

class CInnerEverydaySign : public CDayRewardPage, public IInnerEverydaySign {
public:
    static constexpr int kRowsPerFrame = 1;

    static CInnerEverydaySign* create() { return eng::createAutoreleased<CInnerEverydaySign>(); }

    void prepareProgress() override;
    void finishProgress() override;
    void OnShownByHub() override { resetCurrentSign2TopView(); }
    void resetCurrentSign2TopView() { ScrollCurrentRowToTop(); }
    // After the sign-in reply: game flag 1 set, today's row claimed.
    void RefreshBtnState() override;

protected:
    int RowCount() const override;
    const SAwardBaseData* Row(int i) const override;
    int RowsPerFrame() const override { return kRowsPerFrame; }
};

}  // namespace Event
}  // namespace Dunmarrow
