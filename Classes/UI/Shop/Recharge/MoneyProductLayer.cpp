/*
 * Shows the gold purchase board and sends its single and ten-fold buys. ShareMoneyProductInstance
 * creates the layer, puts it on the overlay node and fills the board. SetMoneyProductBoardInfo
 * stores a snapshot in m_sBoard, and both the labels and the buy buttons work from it, so it has
 * to run again whenever the role's counts or diamonds change. A buy that passes the checks goes
 * out as a request and is then reported to the two activity counters.
 */
#include "UI/Shop/Recharge/MoneyProductLayer.h"

#include <cstdio>

#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/GameDataManager.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "UI/Home/TopLayers.h"
#include "UI/Shop/Recharge/RechargeLayouts.h"
#include "UI/Shop/Recharge/RechargeUi.h"

namespace Dunmarrow {

CMoneyProductLayer* _pMondeyProductLayer = nullptr;

using namespace RechargeUi;

CMoneyProductLayer* CMoneyProductLayer::ShareMoneyProductInstance() {
    if (_pMondeyProductLayer) return _pMondeyProductLayer;
    // The constructor claims the global pointer, so a second call finds this layer and returns it
    // instead of stacking another.
    CMoneyProductLayer* layer = create();
    if (!layer) return nullptr;
    Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
    layer->SetMoneyProductBoardInfo();
    return layer;
}

CMoneyProductLayer* CMoneyProductLayer::GetMoneyProductInstance() { return _pMondeyProductLayer; }

CMoneyProductLayer::CMoneyProductLayer() {
    DM_CLAIM_INSTANCE(_pMondeyProductLayer, CMoneyProductLayer);
    g_pMoneyProductLayer = this;
}

CMoneyProductLayer::~CMoneyProductLayer() {
    DM_DROP_INSTANCE(_pMondeyProductLayer, CMoneyProductLayer);
    // The comparison keeps a late destructor from clearing the pointer of a newer layer.
    if (g_pMoneyProductLayer == this) g_pMoneyProductLayer = nullptr;
}

bool CMoneyProductLayer::init() {
    if (!initializeLayerFromJsonFile(RechargeLayout::kMoneyFile, kPriority)) return false;
    auto find = [this](const char* path) { return LoginLayouts::FindWidget(m_pLayoutRoot, path); };
    OnTouchEnded(find(RechargeLayout::kMoneyClose), [this] { Close(); });
    OnTouchEnded(find(RechargeLayout::kMoneyOnce), [this] { BuyOnce(); });
    OnTouchEnded(find(RechargeLayout::kMoneyTen), [this] { BuyTen(); });
    return true;
}

void CMoneyProductLayer::onExit() {
    leaveInstance(_pMondeyProductLayer, this);
    // Given up on leaving the scene, since the object itself may live on for as long as something
    // retains it.
    if (g_pMoneyProductLayer == this) g_pMoneyProductLayer = nullptr;
    CFilterLayer::onExit();
}

void CMoneyProductLayer::SetMoneyProductBoardInfo() {
    // Starts from an empty board, so without the data manager it shows 0/0 and both buttons stop
    // at the no-buys-left tip.
    m_sBoard = SMoneyBoard();
    if (GGameDataMgr) {
        m_sBoard = ComputeMoneyBoard(CurrentGoldBuyer(), GGameDataMgr->m_MoneyProductData,
                                     GGameDataMgr->m_VipBaseData.GetVipBaseNum());
    }
    char text[64];
    SetText(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kMoneyGold), std::to_string(m_sBoard.dwGold));
    SetText(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kMoneyCost), std::to_string(m_sBoard.llCost));
    std::snprintf(text, sizeof text, "%d/%d", m_sBoard.iUsed, m_sBoard.iAllowed);
    SetText(LoginLayouts::FindWidget(m_pLayoutRoot, RechargeLayout::kMoneyCount), text);
}

void CMoneyProductLayer::BuyOnce() {
    // The order picks the message: sold out for everyone, then the player's own VIP allowance,
    // then too few diamonds.
    if (m_sBoard.bSoldOut) return ShowTip(kTipSoldOut);
    if (m_sBoard.iUsed >= m_sBoard.iAllowed) return ShowTip(kTipNoBuysLeft);
    if (!m_sBoard.bCanOne) return CreateChargeTipsLayer();
    buy(false);
}

void CMoneyProductLayer::BuyTen() {
    if (m_sBoard.bSoldOut) return ShowTip(kTipSoldOut);
    // All ten must fit: with 5 used, an allowance of 15 passes (14 < 15) and one of 14 is refused.
    if (m_sBoard.iUsed + kTenBuys - 1 >= m_sBoard.iAllowed) return ShowTip(kTipNoBuysLeft);
    if (!m_sBoard.bCanTen) return CreateChargeTipsLayer();
    buy(true);
}

void CMoneyProductLayer::buy(bool ten) {
    if (!CheckConnected()) return;
    // A request that fails to go out returns here, before any progress is added.
    if (!GameNet::SendNetRequest(GameNet::Build_NET_GS_SHOP_MONEY_PRODUCT(ten), GameNet::ENetWait::Spinner)) return;
    // Counted only for a request that went out.
    const int amount = ten ? kTenBuys : 1;
    if (g_pSevenDayUIData) g_pSevenDayUIData->addSevenDayTypeProgress(kGoldBuyProgressKind, amount);
    if (g_pLimitUiData) g_pLimitUiData->addLimitProgress(kGoldBuyProgressKind, amount);
}

void CMoneyProductLayer::Close() {
    removeFromParentAndCleanup(true);  // only the overlay node holds it: nothing may follow
}

}  // namespace Dunmarrow
