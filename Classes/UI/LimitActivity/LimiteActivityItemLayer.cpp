/*
 * Fills one reward cell of the limited-activity pop-up and acts on its button. InitItemInfo finds
 * the table row for an item of a slot, then sets progress, button and rewards from the two; the
 * look chosen for the button also decides what a press does. A claim notes the item id and sends
 * the request, without changing the item's state here, while Go jumps to the place of the task and
 * closes the pop-up.
 */
#include "UI/LimitActivity/LimiteActivityItemLayer.h"

#include <algorithm>
#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/LimitActivityData.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/LimitActivity/LimiteActivityLayer.h"
#include "UI/LimitActivity/LimitUiData.h"
#include "UI/SevenDay/ActivityGo.h"
#include "UI/SevenDay/SevenDayLayouts.h"

namespace Dunmarrow {

bool SendLimitActivityClaim(int itemId) {
    // The request carries the id in 16 bits: 65535 still fits, but 65536 would be cut to 0 by the
    // cast below and claim another item.
    if (itemId < 0 || itemId > 0xFFFF) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "limited-activity item %d does not fit the claim: not sent", itemId);
        return false;
    }
    // Both notes of the id are made before the request goes out, so they are in place when the
    // reply is handled.
    CLimitUiData::GetInstance()->setLastClaimed(itemId);
    g_iLimitActivityAwardID = itemId;
    GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_TIMELIMITACTIVITY(static_cast<uint16_t>(itemId)),
                            GameNet::ENetWait::Spinner);
    return true;
}

eng::ui::Widget* CLimiteActivityItemLayer::find(const char* path) const {
    return LoginLayouts::FindWidget(m_pLayoutRoot, path);
}

bool CLimiteActivityItemLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(SevenDayItemLayout::kFile, kPriority, true)) return false;
    if (eng::ui::Widget* button = find(SevenDayItemLayout::kButton)) {
        // The listener is added once and reads m_eLook at the moment of the press, so refilling
        // the cell needs no new listener. In the other looks a press does nothing.
        button->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::Ended) return;
            if (m_eLook == ETaskButton::Claim) BtnReceive();
            else if (m_eLook == ETaskButton::Go) BtnGo();
        });
    }
    return true;
}

void CLimiteActivityItemLayer::InitItemInfo(const SLimitItemInfo* slot, int index) {
    // The slot is kept by pointer, not copied, so it must outlive the cell. A later change in the
    // slot shows only when the cell is filled again.
    m_pSlot = slot;
    m_iIndex = index;
    m_pRow = nullptr;
    // The index is checked against iCount before aItems is read. A null slot, a bad index or a
    // missing data manager all end in the branch without a row.
    if (slot && index >= 0 && index < slot->iCount && GGameDataMgr)
        m_pRow = GGameDataMgr->m_LimitActivityData.GetBaseDataByID(slot->aItems[index].iId);
    if (!m_pRow) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no limited-activity row for item %d", index);
        // Without a row the button takes the received look, so a press neither claims nor jumps.
        m_eLook = ETaskButton::Received;
        TaskCell::ShowButton(find(SevenDayItemLayout::kButton), find(SevenDayItemLayout::kProgress), m_eLook);
        return;
    }
    InitProcess();
    InitBtn();
    InitRewardInfo();
}

void CLimiteActivityItemLayer::InitProcess() {
    if (!m_pRow || !m_pSlot) return;
    // Progress can run past the target, and the label stops there: 12 of 10 shows as 10/10.
    const int progress = std::min(m_pSlot->iProgress, m_pRow->iTarget);
    TaskCell::SetLabel(find(SevenDayItemLayout::kProgress), std::to_string(progress) + "/" + std::to_string(m_pRow->iTarget));
}

void CLimiteActivityItemLayer::InitBtn() {
    if (!m_pRow || !m_pSlot) return;
    switch (m_pSlot->aItems[m_iIndex].iState) {
        case SLimitItemInfo::kClaimable: m_eLook = ETaskButton::Claim; break;
        case SLimitItemInfo::kClaimed: m_eLook = ETaskButton::Received; break;
        // An item not yet reached gets a Go button only if its row offers one, otherwise the
        // not-finished look.
        default: m_eLook = LimitRowOffersGo(*m_pRow) ? ETaskButton::Go : ETaskButton::NotFinished; break;
    }
    TaskCell::ShowButton(find(SevenDayItemLayout::kButton), find(SevenDayItemLayout::kProgress), m_eLook);
}

void CLimiteActivityItemLayer::InitRewardInfo() {
    if (!m_pRow) return;
    // A row may have no text, and a null pointer is turned into an empty string before it reaches
    // the label.
    TaskCell::SetLabel(find(SevenDayItemLayout::kDescription), m_pRow->aszText[1] ? m_pRow->aszText[1] : "");
    TaskCell::ShowRewards(find(SevenDayItemLayout::kRewards), m_pRow->aAward);
}

void CLimiteActivityItemLayer::BtnReceive() {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    if (m_pRow) SendLimitActivityClaim(m_pRow->iId);
}

void CLimiteActivityItemLayer::BtnGo() {
    EventSystem::Sound::playEffect(TaskCell::kClickSound);
    if (!m_pRow) return;
    // A refused jump leaves the pop-up open, so the player stays where the button was pressed.
    if (GoByActivityTaskType(m_pRow->iKind) == EGoResult::Refused) return;
    if (CLimiteActivityLayer* layer = CLimiteActivityLayer::Instance()) layer->RemoveSelf();
}

}  // namespace Dunmarrow
