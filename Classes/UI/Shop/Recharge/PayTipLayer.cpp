/*
 * Builds the result box of a charge and handles the two ways out of it. The charge's values are
 * stored before the layout loads, and entering the scene writes the amount and strips the gift
 * parts from a later charge. Closing removes the box alone, while help after a first charge also
 * takes down the gold and shop pop-ups before the gift box opens.
 */
#include "UI/Shop/Recharge/PayTipLayer.h"

#include "UI/Home/HomePopups.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Shop/Recharge/MoneyProductLayer.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "UI/Shop/Recharge/RechargeUi.h"
#include "UI/Shop/Recharge/ShopLayer.h"

namespace Dunmarrow {

using namespace RechargeUi;

CPayTipLayer* CPayTipLayer::create(uint32_t amount, uint16_t oldTag, bool monthlyCard) {
    auto* layer = new CPayTipLayer();
    layer->m_dwAmount = amount;
    layer->m_wOldTag = oldTag;
    layer->m_bMonthlyCard = monthlyCard;
    // A layer that fails to load is not yet in the autorelease pool, so it has to be deleted by
    // hand.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CPayTipLayer::init() {
    if (!initializeLayerFromJsonFile(RechargeLayout::kPayTipFile, kPriority)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kPayClose), [this] { OnClose(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kPayHelp), [this] { OnHelp(); });
    return true;
}

void CPayTipLayer::onEnter() {
    CFilterLayer::onEnter();
    eng::ui::Widget* num = LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kPayNum);
    SetText(num, std::to_string(m_dwAmount));
    // A first charge keeps the positions of the layout file; a later one loses the gift tip and
    // help button, and its amount and text move to y 633.
    if (IsFirstCharge()) return;
    SetShown(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kPayGiftTips), false);
    SetShown(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kPayHelp), false);
    if (num) num->setPositionY(kLaterChargeY);
    if (eng::ui::Widget* text = LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kPayText))
        text->setPositionY(kLaterChargeY);
}

void CPayTipLayer::OnClose() {
    Click();
    removeFromParentAndCleanup(true);  // only the overlay node holds it: nothing may follow
}

void CPayTipLayer::OnHelp() {
    Click();
    // Read before the removal, so the rest of the method needs no member of a detached box.
    const bool firstCharge = IsFirstCharge();
    removeFromParentAndCleanup(true);  // the engine holds this object until the callback returns
    if (!firstCharge) return;
    if (CMoneyProductLayer* gold = CMoneyProductLayer::GetMoneyProductInstance()) gold->removeFromParentAndCleanup(true);
    if (CShopLayer* shop = ShopLayerInstance()) shop->removeFromParentAndCleanup(true);
    OpenPopup(kGiftBoxDoor);
}

}  // namespace Dunmarrow
