/*
 * Connects the score shops to the rest of the game by handing callbacks to the registries, so
 * nothing is opened here. The lambdas capture nothing and read the globals when they run.
 */
#include "UI/Shop/Score/ShopScoreScreens.h"

#include "Data/doc/GameDataManager.h"
#include "Data/doc/ScoreShopData.h"
#include "Engine/GameScene.h"
#include "Event/GuiSystem.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Shop/Score/AllShopLayer.h"
#include "UI/Shop/Score/PkShopLayer.h"
#include "UI/Shop/Score/ShopPurchase.h"

namespace Dunmarrow {

void RegisterShopScoreScreens() {
    SetShopValueBooking(&BookShopPurchase);
    Game::RegisterInterfaceFactory(Game::UILT_AllShop, [] { return static_cast<eng::Node*>(CAllShopLayer::create()); });
    RegisterPopupFactory(CPkShopLayer::kPopupName, [](const std::any&) { OpenPkShopLayer(); });
    GuiSystem::setUIRefresh(EventSystem::UI::UMO_UpdateGerceryShopTime, [](int) {
        // The cast gives null for a closed shop or another layer type, and the kind check keeps a
        // grocery time update from restarting the countdown on another tab.
        auto* shop = dynamic_cast<CAllShopLayer*>(g_pAllShopListLayer);
        if (shop && GGameDataMgr && GGameDataMgr->m_PkScoreShopData.GetShopKind() == SHOP_GROCERY) shop->InitCountDownTime();
    });
    Game::registerPerLoginReset([] { ClearPendingShopPurchase(); });
}

}  // namespace Dunmarrow
