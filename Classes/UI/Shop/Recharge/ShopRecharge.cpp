/*
 * Binds pop-up names to the functions that open the shop, VIP, gold purchase and success screens,
 * so a caller needs only a name and a std::any argument. Registration itself opens nothing; the
 * lambdas do that when they are invoked.
 */
#include "UI/Shop/Recharge/ShopRecharge.h"

#include <any>

#include "Core/Logger.h"
#include "UI/Home/RoleInfoLayer.h"
#include "UI/Home/TopLayers.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Shop/Recharge/MoneyProductLayer.h"
#include "UI/Shop/Recharge/MoneySuccessLayer.h"
#include "UI/Shop/Recharge/ShopLayer.h"

namespace Dunmarrow {

namespace {
// The opener's layer when the argument names one; none (or another type) opens without one.
CGameBaseLayer* openerOf(const std::any& argument) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The stored type
    // must be exactly CGameBaseLayer*, so a pointer stored as a derived class opens without an
    // opener.
    if (const auto* layer = std::any_cast<CGameBaseLayer*>(&argument)) return *layer;
    return nullptr;
}
}  // namespace

void RegisterShopRechargePopups() {
    const PopupFactory shop = [](const std::any& argument) { OpenShopLayer(openerOf(argument), false); };
    RegisterPopupFactory(kRechargeShopDoor, shop);
    RegisterPopupFactory(kShopLayerPopup, shop);
    RegisterPopupFactory(kVipPageDoor, [](const std::any& argument) { OpenVipLayer(openerOf(argument), false); });
    RegisterPopupFactory(kGoldPurchaseDoor, [](const std::any&) { CMoneyProductLayer::ShareMoneyProductInstance(); });
    RegisterPopupFactory(kMoneySuccessPopup, [](const std::any& argument) {
        const auto* info = std::any_cast<SMoneySuccessInfo>(&argument);
        // Tested before the board is requested, so a wrong argument brings up no empty board.
        if (!info) {
            Logger::LogError("Popup{%s} takes SMoneySuccessInfo: nothing opened", kMoneySuccessPopup);
            return;
        }
        if (CMoneySuccessLayer* board = CMoneySuccessLayer::ShareMoneySuccessInstance())
            board->SetSuccessBoardInfo(info->dwGold, info->byBonus);
    });
}

}  // namespace Dunmarrow
