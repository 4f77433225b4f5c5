/*
 * Builds the plot-competition reward rows one per update, then asks the server for the claim
 * counts. Their arrival redraws the rows already built through FillRow. A claim reply instead
 * changes the player's stored count and claimed flag for the remembered index and redraws that
 * single row, so the page stays current without another request.
 */
#include "UI/Events/PlotCompetition.h"

#include <cstdint>

#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/PlotPageLayouts.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/ui/scroll_widgets.h"

namespace Dunmarrow {
namespace Event {

namespace {

const SAwardBaseData* tableRow(int i) {
    return GGameDataMgr ? GGameDataMgr->m_AwardBaseData.GetPlotCompetitionAward(i) : nullptr;
}

// The player keeps the counts as the reply's record: one more claim of `index` is written back
// through it.
void CountOneClaim(int index) {
    Data::CPlayer& player = Data::g_player;
    uint8_t record[2 * CPlotCompetition::kMaxRows] = {};
    for (int k = 0; k < CPlotCompetition::kMaxRows; ++k) {
        // All seven counts are copied because the record is written back whole; only the claimed
        // one changes. At 65535 it stays put, since one more would wrap to 0 in the two bytes.
        uint32_t count = player.GetPlotCompetitionCount(k);
        if (k == index && count < UINT16_MAX) ++count;
        // Low byte first: a count of 300 is stored as 44 and then 1, as 44 + 1 * 256 = 300.
        record[2 * k] = static_cast<uint8_t>(count);
        record[2 * k + 1] = static_cast<uint8_t>(count >> 8);
    }
    player.SetPlotCompetitionRecord(record, sizeof record);
}

}  // namespace

CPlotCompetition::CPlotCompetition() { InitAwardDayBase(ET_PLOT_COMPETITION, false, 0); }

void CPlotCompetition::prepareProgress() {
    const bool firstRun = m_pRootWidget == nullptr;
    if (!PrepareTimedList(PlotCompetitionLayout::kFile, PlotCompetitionLayout::kList, PlotCompetitionLayout::kCountdown))
        return;
    // Later prepares reuse the same root widget, so the manual button is set up only once.
    if (!firstRun) return;
    // The manual stays shut: its button only clicks.
    if (eng::ui::Widget* manual = LoginLayouts::FindWidget(m_pRootWidget, PlotCompetitionLayout::kManual)) {
        manual->setTouchEnabled(false);
        OnTouchEnded(manual, [this] { OnBtnManual(); });
    }
}

int CPlotCompetition::RowCount() {
    return RowsWithin(GGameDataMgr ? GGameDataMgr->m_AwardBaseData.GetPlotCompetitionAwardNum() : 0, kMaxRows);
}

void CPlotCompetition::updateProgress() {
    // With seven rows the eighth call ends the build and sends the request, so the counts are
    // asked for once per build.
    if (m_iRowCount >= RowCount()) {
        m_iBuildState = kFinish;
        SendDoneNumQuest();
        return;
    }
    eng::ui::Widget* row = PushRow();
    if (!row) {
        // No list or no row model in the layout: nothing more can be built.
        m_iBuildState = kFinish;
        SendDoneNumQuest();
        return;
    }
    initialize_RewardItemLayer(row, m_iRowCount, tableRow(m_iRowCount));
    ++m_iRowCount;
}

void CPlotCompetition::SendDoneNumQuest() { GameNet::SendNetRequest(GameNet::Build_NGL_PlotCompetition()); }

void CPlotCompetition::FillRow(int index) {
    // The limit is the rows built so far, not the table's size. A reply in the middle of a build
    // skips the rest, which updateProgress fills later.
    if (!m_pListView || index < 0 || index >= m_iRowCount) return;
    initialize_RewardItemLayer(m_pListView->getItem(index), index, tableRow(index));
}

void CPlotCompetition::RecDoneNumFromServer() {
    for (int i = 0; i < m_iRowCount; ++i) FillRow(i);
}

void CPlotCompetition::RefreshBtnState() {
    RemoveNetDelayLayer();
    const int index = m_iCurrentIndex;
    // The overlay is already gone by now, so an index out of range cannot leave it on screen.
    if (index < 0 || index >= kMaxRows) return;
    // The count and flag are stored before FillRow so that the redraw can use them. They are kept
    // even if the row is not built yet.
    CountOneClaim(index);
    Data::g_player.SetPlotCompetitionFlag(index, true);
    FillRow(index);
}

void CPlotCompetition::ShowPlotCompetitionTime() { ShowLeftTime(Data::g_player.GetPlayerData().iPlotCompetitionLeftTime); }

void CPlotCompetition::OnBtnManual() { EventSystem::Sound::playEffect(kClickSound); }

}  // namespace Event
}  // namespace Dunmarrow
