/*
 * Builds a list with one reward row per day, spread over several frames, and handles today's row.
 * PrepareList loads the layout once and empties the list; updateProgress then appends rows until
 * RowCount is reached. The derived page supplies the table rows and the number added per frame.
 */
#include "UI/Events/DayRewardPage.h"

#include "UI/Events/EventLayouts.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {
namespace Event {

void CDayRewardPage::PrepareList(const char* file, const char* listPath, EventType kind, bool claimedToday,
                                 int todayIndex) {
    if (!m_pRootWidget) {
        if (!LoadRootWidget(file)) return;
        m_pListView = LoginLayouts::Find<eng::ui::ListView>(m_pRootWidget, listPath);
        // The model is taken once: a rebuild must not clone a filled row (its tens digit and
        // moved day picture) into every new row.
        if (m_pListView && m_pListView->getItem(0)) m_pListView->setItemModel(m_pListView->getItem(0));
    }
    // Runs on rebuilds too, so the day values follow the arguments of the latest call.
    InitAwardDayBase(kind, claimedToday, todayIndex);
    if (m_pListView) m_pListView->removeAllItems();
    m_iRowCount = 0;
}

void CDayRewardPage::updateProgress() {
    const int total = RowCount();
    if (!m_pListView || !m_pListView->getItemModel()) {
        m_iBuildState = kFinish;
        return;
    }
    // With 30 rows and 4 per frame, seven calls add 28 rows and the eighth adds 2 and finishes. An
    // empty table finishes on the first call.
    for (int n = 0; n < RowsPerFrame() && m_iRowCount < total; ++n) {
        m_pListView->pushBackDefaultItem();
        initialize_RewardItemLayer(m_pListView->getItem(m_iRowCount), m_iRowCount, Row(m_iRowCount));
        ++m_iRowCount;
    }
    if (m_iRowCount >= total) m_iBuildState = kFinish;
}

void CDayRewardPage::ScrollCurrentRowToTop() {
    if (!m_pListView) return;
    m_pListView->refreshView();
    eng::ui::Widget* row = m_pListView->getItem(m_iCurrentIndex);
    eng::ui::Widget* inner = m_pListView->getInnerContainer();
    if (!row || !inner) return;
    const float spare = inner->getContentSize().height - m_pListView->getContentSize().height;
    if (spare <= 0) return;  // every row fits
    const eng::Size& s = row->getContentSize();
    // Positions grow upwards, so the row's top edge is its position plus the part above its
    // anchor. With an inner height of 1000, a list height of 400 and a top at 850, the row lies
    // 150 from the top and spare is 600, which gives 25 percent.
    const float top = row->getPositionY() + (1.0f - row->getAnchorPoint().y) * s.height;
    const float fromTop = inner->getContentSize().height - top;
    m_pListView->jumpToPercentVertical(fromTop / spare * 100.0f);
}

void CDayRewardPage::MarkTodayClaimed() {
    // Set before RowState is asked, so that the answer can take it into account.
    m_bClaimedToday = 1;
    if (!m_pListView) return;
    if (eng::ui::Widget* row = m_pListView->getItem(m_iCurrentIndex)) SetButtonState(row, RowState(m_iCurrentIndex, Row(m_iCurrentIndex)));
}

}  // namespace Event
}  // namespace Dunmarrow
