#pragma once
// What the two day-based pages share: a list of one reward row per day, built a few rows a
// frame from the award table, with today's row scrolled to the top of the list.
#include <cstdint>

#include "UI/Events/InitializeProgress.h"

namespace eng::ui {
class ListView;
}

namespace Dunmarrow {
namespace Event {

class CDayRewardPage : public CInitializeProgress {
public:
    bool init() override { return eng::Layer::init(); }

    void updateProgress() override;
    // Refreshes the list's layout and scrolls so that today's row is the first visible row.
    void ScrollCurrentRowToTop();
    // Claimed-today is set and today's row shows its claimed mark.
    void MarkTodayClaimed();

    eng::ui::ListView* GetListView() const { return m_pListView; }
    int GetBuiltRowCount() const { return m_iRowCount; }

protected:
    // First run: the layout, the list (its item 0 becomes the row model once), the day values.
    // Every run: the list emptied and the row count reset.
    void PrepareList(const char* file, const char* listPath, EventType kind, bool claimedToday, int todayIndex);
    virtual int RowCount() const = 0;
    virtual const SAwardBaseData* Row(int i) const = 0;
    // Rows added per frame.
    virtual int RowsPerFrame() const = 0;

    eng::ui::ListView* m_pListView = nullptr;  // inside the root widget
    int32_t m_iRowCount = 0;
};

}  // namespace Event
}  // namespace Dunmarrow
