/*
 * Builds the reward rows of the running extra-charge activity and shows its countdown, for both
 * charge kinds. The two page classes differ in the constant description they pass to the shared
 * base, which reaches the right player readers through its member pointers. A build goes through
 * prepareProgress, which picks the activity and empties the list, and then updateProgress, which
 * fills it. Switching the activity restarts that sequence through ReLoadData instead of touching
 * the rows directly.
 */
#include "UI/Events/ExtraChargePage.h"

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/RechargePageLayouts.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Event {

namespace {

// The player's readers keep activities 1 to 15 and 1 to 7: the last id of each range reads a
// countdown of 0 and no claimed or completed step.
const SExtraChargeKind kEach = {ET_EACH_EXTRA_CHARGE,
                                1,
                                16,
                                ExtraChargeLayout::kEachFile,
                                &Data::CPlayer::GetCurEachExtraChargeStep,
                                &Data::CPlayer::GetEachExtraChargeTime};
const SExtraChargeKind kTotal = {ET_TOTAL_EXTRA_CHARGE,
                                 2,
                                 8,
                                 ExtraChargeLayout::kTotalFile,
                                 &Data::CPlayer::GetCurTotalExtraChargeStep,
                                 &Data::CPlayer::GetTotalExtraChargeTime};

}  // namespace

// The base keeps a reference to the description, not a copy, so it has to be an object with static
// lifetime like these constants.
CEachExtraCharge::CEachExtraCharge() : CExtraChargePage(kEach) {}
CTotalExtraCharge::CTotalExtraCharge() : CExtraChargePage(kTotal) {}

CExtraChargePage::CExtraChargePage(const SExtraChargeKind& kind) : m_rKind(kind) {
    // Activity 1 is a placeholder until prepareProgress asks the player for the running one.
    InitAwardDayBase(kind.page, false, 1, kind.chargeKind);
}

void CExtraChargePage::prepareProgress() {
    if (!m_pRootWidget) {
        if (!LoadRootWidget(m_rKind.file)) return;
        using LoginLayouts::FindWidget;
        m_pListView = LoginLayouts::Find<eng::ui::ListView>(m_pRootWidget, ExtraChargeLayout::kList);
        // The model is taken once: a rebuild must not clone a filled row (hidden icons, a
        // claimed mark) into the rows of the next activity.
        if (m_pListView && m_pListView->getItem(0)) m_pListView->setItemModel(m_pListView->getItem(0));
        m_pCountdown = FindWidget(m_pRootWidget, ExtraChargeLayout::kCountdown);
        if (eng::ui::Widget* manual = FindWidget(m_pRootWidget, ExtraChargeLayout::kManual)) {
            manual->setEnabled(false);
            OnTouchEnded(manual, [this] { OnBtnManual(); });
        }
        OnTouchEnded(FindWidget(m_pRootWidget, ExtraChargeLayout::kCharge), [this] { OnBtnCharge(); });
    }
    // Calls the reader this page kind was given. A result of 0 means that nothing runs, and the
    // page then shows activity 1 so that the table lookup has a valid id.
    const int running = (Data::g_player.*m_rKind.running)();
    InitAwardDayBase(m_rKind.page, false, running > 0 ? running : 1, m_rKind.chargeKind);
    if (m_pListView) m_pListView->removeAllItems();
    // Must be zeroed together with the list, because updateProgress builds nothing while the count
    // is not 0.
    m_iRowCount = 0;
}

void CExtraChargePage::updateProgress() {
    // Set before the early return, so a page without a list, row model or table still moves on;
    // otherwise InitializeUpdate would call this again on each step.
    m_iBuildState = kFinish;
    if (!m_pListView || !m_pListView->getItemModel() || !GGameDataMgr || m_iRowCount != 0) return;
    const CChargeExtraBaseData& table = GGameDataMgr->m_ChargeExtraBaseData;
    const int rows = table.GetFixedExtraNum(m_iActivityId, m_iChargeKind);
    // i counts from 0 for the row tag and the claim state, while the table's rows count from 1: i
    // = 0 looks up row 1.
    for (int i = 0; i < rows; ++i) {
        // Each row through the group's bounded lookup: a row that is not the group's is left out.
        const SChargeExtraData* row = table.GetFixedExtraRow(m_iActivityId, m_iChargeKind, i + 1);
        if (!row) {
            LOG_TRACE_INFO(__FUNCTION__, __LINE__, "extra-charge activity %d kind %d: row %d is not in its group",
                           static_cast<int>(m_iActivityId), static_cast<int>(m_iChargeKind), i + 1);
            continue;
        }
        m_pListView->pushBackDefaultItem();
        // The new item is found as the last one, not as item i, because a skipped row makes the
        // list shorter than i + 1. The tag still comes from i, so claims keep naming the right
        // table row.
        const auto items = m_pListView->getItems().size();
        initialize_RewardItemLayer(m_pListView->getItem(static_cast<int>(items) - 1), i, row);
    }
    // Counts the group's rows, including any that were left out above.
    m_iRowCount = rows;
}

void CExtraChargePage::SwitchToExtraCharge(int activityId, bool force) {
    if (!InRange(activityId)) return;
    if (activityId == m_iActivityId && !force) return;
    m_iActivityId = activityId;
    // The rebuild runs prepareProgress again, which replaces the id stored above with the one the
    // player reports as running.
    ReLoadData();
}

// The switch only schedules a rebuild; the label belongs to the root widget, which a rebuild
// keeps, so the countdown can be set at once.
void CExtraChargePage::ShowExtraChargeTime(int activityId, bool force) {
    if (!InRange(activityId)) return;
    if (activityId != m_iActivityId || force) SwitchToExtraCharge(activityId, force);
    const int32_t left = (Data::g_player.*m_rKind.countdown)(activityId);
    if (!m_pCountdown) return;
    // At 0 seconds the label is hidden and its old text is left in place.
    m_pCountdown->setVisible(left > 0);
    if (left <= 0) return;
    if (auto* label = dynamic_cast<eng::ui::Label*>(m_pCountdown)) label->setText(GetLeftTimeForStr(left, kTimeShowDayHourMinSec));
}

void CExtraChargePage::OnBtnCharge() {
    if (!Engine::isGameConnected()) {
        GameNet::g_iGameNetStatus = 3;
        EventSystem::Net::generateDisconnectMsg();
        return;
    }
    EventSystem::Sound::playEffect(kClickSound);
    // The cast passes a null of type CGameBaseLayer*, where a bare nullptr would be a
    // std::nullptr_t.
    OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(nullptr));
}

void CExtraChargePage::OnBtnManual() { EventSystem::Sound::playEffect(kClickSound); }

}  // namespace Event
}  // namespace Dunmarrow
