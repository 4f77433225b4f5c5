/*
 * Shows the month card's remaining days and sends the claim for today's reward. The widgets are
 * looked up once in prepareProgress, and updateLayerInfo then redraws them from the player's day
 * count and claimed flag. BtnGetReward records when a claim was sent, and IsClaimInFlight uses
 * that time to refuse further taps until a refresh or the time-out.
 */
#include "UI/Events/MonthCardLayer.h"

#include <string>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Data/role/Player.h"
#include "Engine/ShellClock.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/RechargeIcons.h"
#include "UI/Events/RechargePageLayouts.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {
namespace Event {

namespace {
int daysLeft() { return Data::g_player.GetPlayerData().byMonthCardDays; }
bool takenToday() { return Data::g_player.GetGameFlag(Data::EGF_MONTH_CARD); }
}  // namespace

void CMonthCardLayer::prepareProgress() {
    if (m_pRootWidget) return;
    if (!LoadRootWidget(MonthCardLayout::kFile)) return;
    // Without the card's row the icons keep the layout's pictures; the buttons still work.
    ShowRechargeIcons(m_pRootWidget, GGameDataMgr ? GGameDataMgr->m_AwardBaseData.getMonthlyCardAward() : nullptr, false);
    using LoginLayouts::FindWidget;
    m_pBuy = FindWidget(m_pRootWidget, MonthCardLayout::kBuy);
    m_pClaim = FindWidget(m_pRootWidget, MonthCardLayout::kClaim);
    m_pLeftDaysTips = FindWidget(m_pRootWidget, MonthCardLayout::kLeftDaysTips);
    m_pDays = FindWidget(m_pRootWidget, MonthCardLayout::kDays);
    m_pBuyTips = FindWidget(m_pRootWidget, MonthCardLayout::kBuyTips);
    OnTouchEnded(m_pBuy, [this] { BtnPay(); });
    OnTouchEnded(m_pClaim, [this] { BtnGetReward(); });
    updateLayerInfo();
}

void CMonthCardLayer::updateLayerInfo() {
    m_bClaimInFlight = false;
    const int days = daysLeft();
    const bool hasCard = days != 0;
    // The three labels show only while days remain, so the early return below can leave old text
    // in the hidden day label.
    for (eng::ui::Widget* label : {m_pLeftDaysTips, m_pDays, m_pBuyTips})
        if (label) label->setVisible(hasCard);
    if (m_pClaim) m_pClaim->setEnabled(hasCard);
    if (!hasCard) return;
    // Today's reward taken: one day less to come, and the button dimmed (it still takes touches).
    const bool taken = takenToday();
    if (m_pClaim) m_pClaim->setBright(!taken);
    // With 30 days left the label reads 30 before today's claim and 29 after it; on the last day
    // it goes from 1 to 0.
    if (auto* label = dynamic_cast<eng::ui::Label*>(m_pDays)) label->setText(std::to_string(taken ? days - 1 : days));
}

bool CMonthCardLayer::IsClaimInFlight() const {
    // The time-out does not clear the flag; it only stops counting. A claim sent at second 100
    // blocks taps until just before 115, and the next successful send sets a new start time.
    return m_bClaimInFlight && Engine::wallClockSeconds() - m_dClaimSentAt < kClaimTimeoutSeconds;
}

void CMonthCardLayer::BtnGetReward() {
    if (takenToday()) return;  // not even the click
    EventSystem::Sound::playEffect(kClickSound);
    if (daysLeft() == 0) return;
    if (IsClaimInFlight()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "month-card claim already sent: tap ignored");
        return;
    }
    // The claim counts as in flight only if the send succeeded, so after a failed send the player
    // can tap again at once.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_AWARD_MONTHCARD())) return;
    m_bClaimInFlight = true;
    m_dClaimSentAt = Engine::wallClockSeconds();
}

void CMonthCardLayer::BtnPay() {
    EventSystem::Sound::playEffect(kClickSound);
    // With 3 days left the shop still opens; with 4 the tap ends here.
    if (daysLeft() > kBuyDaysLimit) return;
    OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(nullptr));
}

}  // namespace Event
}  // namespace Dunmarrow
