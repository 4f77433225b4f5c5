/*
 * Fills one row of the carnival table and acts on its button. InitItemInfo resolves a cell entry
 * to a table row, then progress, button look and rewards are drawn from that row. The look is kept
 * in m_eLook, and the single touch listener reads it to choose between claiming and jumping. Cells
 * are reused, so InitItemInfo has to run again whenever a cell gets another index.
 */
#include "UI/SevenDay/SevenDayCarnivalItemLayer.h"

#include <algorithm>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/SevenDayData.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/SevenDay/ActivityGo.h"
#include "UI/SevenDay/SevenDayCarnivalLayer.h"
#include "UI/SevenDay/SevenDayLayouts.h"
#include "UI/SevenDay/SevenDayUIData.h"

namespace Dunmarrow {

bool SendSevenDayTaskClaim(int taskId) {
    // One byte on the wire: a wider id would claim another task.
    if (taskId < 0 || taskId > 0xFF) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "seven-day task id %d does not fit the claim: not sent", taskId);
        return false;
    }
    // The id is noted in both places before the request goes out, so it is already there when a
    // reply arrives. A refused id returns above and leaves both untouched.
    CSevenDayUIData::GetInstance()->setPendingClaim(taskId);
    g_iSevenDayTaskAwardID = taskId;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_SEVENDAYTASK(static_cast<uint8_t>(taskId)),
                            GameNet::ENetWait::Spinner);
    return true;
}

eng::ui::Widget* CSevenDayCarnivalItemLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CSevenDayCarnivalItemLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(SevenDayItemLayout::kFile, kPriority, true)) return false;
    if (eng::ui::Widget* button = find(SevenDayItemLayout::kButton)) {
        button->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::Ended) return;
            // The look is read at the moment of the touch, so one listener serves every task a
            // reused cell shows. Received and NotFinished do nothing.
            if (m_eLook == ETaskButton::Claim) BtnReceive();
            else if (m_eLook == ETaskButton::Go) BtnGo();
        });
    }
    return true;
}

void CSevenDayCarnivalItemLayer::InitItemInfo(const SSevenDayUIItemInfo* cell, int index) {
    // Cleared first, so a reused cell cannot keep its former task when the new entry is invalid.
    m_pRow = nullptr;
    if (cell && index >= 0 && index < cell->iCount && GGameDataMgr)
        m_pRow = GGameDataMgr->m_SevenDayCarnivalData.GetSevenDayBaseDataByID(cell->aiId[index]);
    if (!m_pRow) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no carnival row for cell entry %d", index);
        TaskCell::ShowButton(find(SevenDayItemLayout::kButton), find(SevenDayItemLayout::kProgress),
                             ETaskButton::Received);
        // Received makes the listener ignore touches on a cell without a row.
        m_eLook = ETaskButton::Received;
        return;
    }
    InitProcess();
    InitRewardInfo();
}

void CSevenDayCarnivalItemLayer::InitProcess() {
    if (!m_pRow) return;
    // Capped at the target: progress 7 for a target of 5 reads 5/5 and still counts as finished in
    // InitBtn.
    const int progress = std::min(CSevenDayUIData::GetInstance()->getSevenDayTypeProgress(m_pRow), m_pRow->iTarget);
    TaskCell::SetLabel(find(SevenDayItemLayout::kProgress),
                       std::to_string(progress) + "/" + std::to_string(m_pRow->iTarget));
    InitBtn(progress);
}

void CSevenDayCarnivalItemLayer::InitBtn(int progress) {
    if (!m_pRow) return;
    // The taken test comes first, because a taken task normally still has its full progress and
    // would otherwise offer the claim again.
    if (m_pRow->bRewardTaken) m_eLook = ETaskButton::Received;
    else if (progress >= m_pRow->iTarget) m_eLook = ETaskButton::Claim;
    else m_eLook = SevenDayRowOffersGo(*m_pRow) ? ETaskButton::Go : ETaskButton::NotFinished;
    TaskCell::ShowButton(find(SevenDayItemLayout::kButton), find(SevenDayItemLayout::kProgress), m_eLook);
}

void CSevenDayCarnivalItemLayer::InitRewardInfo() {
    if (!m_pRow) return;
    TaskCell::SetLabel(find(SevenDayItemLayout::kDescription), m_pRow->szText ? m_pRow->szText : "");
    TaskCell::ShowRewards(find(SevenDayItemLayout::kRewards), m_pRow->aAward);
}

void CSevenDayCarnivalItemLayer::BtnReceive() {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    if (m_pRow) SendSevenDayTaskClaim(m_pRow->iId);
}

// Both Went and Nothing close the pop-up; only a refusal leaves it open, with this cell still in
// place.
void CSevenDayCarnivalItemLayer::BtnGo() {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    if (!m_pRow) return;
    // The jump may replace the screen under the pop-up; the pop-up (and this cell) goes last.
    if (GoByActivityTaskType(m_pRow->iProgressType) == EGoResult::Refused) return;
    if (CSevenDayCarnivalLayer* layer = CSevenDayCarnivalLayer::Instance()) layer->RemoveSelf();
}

}  // namespace Dunmarrow
