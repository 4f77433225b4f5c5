/*
 * Gives timed event pages their list and countdown handling. A page calls PrepareTimedList before
 * PushRow, since the list and row model are found there.
 */
#include "UI/Events/TimedRewardPage.h"

#include "Core/Logger.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Event {

bool CTimedRewardPage::PrepareTimedList(const char* file, const char* listPath, const char* countdownPath) {
    if (!m_pRootWidget) {
        if (!LoadRootWidget(file)) return false;
        m_pListView = LoginLayouts::Find<eng::ui::ListView>(m_pRootWidget, listPath);
        m_pCountdown = LoginLayouts::Find<eng::ui::Label>(m_pRootWidget, countdownPath);
        // The model is taken once: a rebuild must not clone a filled row.
        if (m_pListView && m_pListView->getItem(0)) m_pListView->setItemModel(m_pListView->getItem(0));
    }
    // Runs on a rebuild too, so old rows never stay beside new ones; the count restarts with the
    // list.
    if (m_pListView) m_pListView->removeAllItems();
    m_iRowCount = 0;
    return true;
}

eng::ui::Widget* CTimedRewardPage::PushRow() {
    if (!m_pListView || !m_pListView->getItemModel()) return nullptr;
    // The new row lands at the end, so back() is it. m_iRowCount is not touched here; the caller
    // advances it.
    m_pListView->pushBackDefaultItem();
    const auto& items = m_pListView->getItems();
    return items.empty() ? nullptr : items.back();
}

void CTimedRewardPage::ShowLeftTime(int32_t seconds) {
    if (!IsTheLayoutIsRunning() || !m_pCountdown) return;
    m_pCountdown->setVisible(seconds > 0);
    if (seconds > 0) m_pCountdown->setText(GetLeftTimeForStr(seconds, kTimeShowDayHourMinSec));
}

int CTimedRewardPage::RowsWithin(int tableRows, int limit) {
    // With a limit of 7, a table of 5 gives 5, one of 10 gives 7, and a negative count gives 0.
    if (tableRows <= limit) return tableRows < 0 ? 0 : tableRows;
    if (!m_bLoggedExtraRows) {
        m_bLoggedExtraRows = true;
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "events page %d: %d table rows, only the first %d are shown",
                       static_cast<int>(m_eKind), tableRows, limit);
    }
    return limit;
}

}  // namespace Event
}  // namespace Dunmarrow
