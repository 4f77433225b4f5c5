/*
 * Shows the first-charge award as icons with a pay button that leads to the recharge shop. The
 * root widget doubles as the mark that the page is built, so later preparations return at once and
 * the button is wired a single time.
 */
#include "UI/Events/FirstRechargeLayer.h"

#include "Data/doc/GameDataManager.h"
#include "Event/EventMsg.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Events/RechargeIcons.h"
#include "UI/Events/RechargePageLayouts.h"
#include "UI/Home/TopLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {
namespace Event {

void CFirstRechargeLayer::prepareProgress() {
    if (m_pRootWidget) return;
    // After a failed load the root stays null, so a later preparation tries again.
    if (!LoadRootWidget(FirstRechargeLayout::kFile)) return;
    ShowRechargeIcons(m_pRootWidget, GGameDataMgr ? GGameDataMgr->m_AwardBaseData.getFirstFeeAward() : nullptr, true);
    OnTouchEnded(LoginLayouts::FindWidget(m_pRootWidget, FirstRechargeLayout::kPay), [this] { BtnPay(); });
}

void CFirstRechargeLayer::BtnPay() {
    EventSystem::Sound::playEffect(kClickSound);
    OpenPopup(kRechargeShopDoor, static_cast<CGameBaseLayer*>(nullptr));
}

}  // namespace Event
}  // namespace Dunmarrow
