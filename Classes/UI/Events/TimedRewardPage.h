#pragma once
// What the plot-competition and consecutive-charge pages share: a list of reward rows built one
// a frame from the award table, capped at the rows the server can count, under a countdown
// label that shows the event's time left while the page is on stage.
#include <cstdint>

#include "UI/Events/InitializeProgress.h"

namespace eng::ui {
class Label;
class ListView;
}  // namespace eng::ui

namespace Dunmarrow {
namespace Event {

class CTimedRewardPage : public CInitializeProgress {
public:
    bool init() override { return eng::Layer::init(); }

    eng::ui::ListView* GetListView() const { return m_pListView; }
    eng::ui::Label* GetCountdownLabel() const { return m_pCountdown; }
    // Rows filled so far (for the consecutive page the grand panel counts as row 0).
    int GetBuiltRowCount() const { return m_iRowCount; }

protected:
    // First run: the layout, the list (its item 0 becomes the row model once) and the
    // countdown label. Every run: the list emptied and the row count reset. False without a root.
    bool PrepareTimedList(const char* file, const char* listPath, const char* countdownPath);
    // Appends a row made from the model; null without a list or a model.
    eng::ui::Widget* PushRow();
    // The countdown label, visible exactly while time is left; only while the page is on stage.
    void ShowLeftTime(int32_t seconds);
    // The table's rows, at most `limit`; the rows beyond are logged once and never built.
    int RowsWithin(int tableRows, int limit);

    eng::ui::ListView* m_pListView = nullptr;  // inside the root widget
    eng::ui::Label* m_pCountdown = nullptr;    // inside the root widget
    int32_t m_iRowCount = 0;

private:
    bool m_bLoggedExtraRows = false;
};

}  // namespace Event
}  // namespace Dunmarrow
