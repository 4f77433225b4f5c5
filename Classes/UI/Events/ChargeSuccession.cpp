/*
 * Builds the consecutive-charge rewards, where row 0 is a fixed panel and the later rows are list
 * items. prepareProgress fills the panel, then updateProgress adds one list row per call until the
 * table's rows are used up. m_iRowCount counts the panel too, so it is both the number of rows
 * built and the index of the next one. Redraws go through FillRow, which maps a row index to its
 * widget.
 */
#include "UI/Events/ChargeSuccession.h"

#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "UI/Events/PlotPageLayouts.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {
namespace Event {

namespace {

// Null without the data manager; the result goes to initialize_RewardItemLayer as it is.
const SAwardBaseData* tableRow(int i) {
    return GGameDataMgr ? GGameDataMgr->m_AwardBaseData.GetChargeSuccessionAward(i) : nullptr;
}

}  // namespace

CChargeSuccession::CChargeSuccession() { InitAwardDayBase(ET_CHARGE_SUCCESSION, false, 0); }

void CChargeSuccession::prepareProgress() {
    const bool firstRun = m_pRootWidget == nullptr;
    if (!PrepareTimedList(ChargeSuccessionLayout::kFile, ChargeSuccessionLayout::kList,
                          ChargeSuccessionLayout::kCountdown))
        return;
    if (firstRun) {
        m_pGrandPanel = LoginLayouts::FindWidget(m_pRootWidget, ChargeSuccessionLayout::kGrandPanel);
        ShowCZSuccessionTime();
    }
    // The panel is row 0 of every build.
    if (RowCount() > 0) initialize_RewardItemLayer(m_pGrandPanel, 0, tableRow(0));
    // Starts at 1 because the panel counts as row 0. With 8 table rows, updateProgress then pushes
    // rows 1 to 7 and finishes on the call after.
    m_iRowCount = 1;
}

int CChargeSuccession::RowCount() {
    return RowsWithin(GGameDataMgr ? GGameDataMgr->m_AwardBaseData.GetChargeSuccessionAwardNum() : 0, kMaxRows);
}

void CChargeSuccession::updateProgress() {
    if (m_iRowCount >= RowCount()) {
        m_iBuildState = kFinish;
        return;
    }
    eng::ui::Widget* row = PushRow();
    // Finishing here keeps a list that yields no row from being tried again on each frame.
    if (!row) {
        m_iBuildState = kFinish;
        return;
    }
    initialize_RewardItemLayer(row, m_iRowCount, tableRow(m_iRowCount));
    ++m_iRowCount;
}

void CChargeSuccession::FillRow(int index) {
    // Rows not built yet are skipped; updateProgress fills them from the current data when it gets
    // there.
    if (index < 0 || index >= m_iRowCount || index >= RowCount()) return;
    eng::ui::Widget* row = index == 0 ? m_pGrandPanel : (m_pListView ? m_pListView->getItem(index - 1) : nullptr);
    initialize_RewardItemLayer(row, index, tableRow(index));
}

void CChargeSuccession::RefreshBtnState() {
    RemoveNetDelayLayer();
    const int index = m_iCurrentIndex;
    if (index < 0 || index >= kMaxRows) return;
    // The flag is set before FillRow so that the redraw can see the row as claimed.
    Data::g_player.SetCZSuccessionFlag(index, true);
    FillRow(index);
}

void CChargeSuccession::RefreshAllBtnState() {
    for (int i = 0; i < m_iRowCount; ++i) FillRow(i);
}

void CChargeSuccession::ShowCZSuccessionTime() { ShowLeftTime(Data::g_player.GetPlayerData().iCZSuccessionLeftTime); }

}  // namespace Event
}  // namespace Dunmarrow
