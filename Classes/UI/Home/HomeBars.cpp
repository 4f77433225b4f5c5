/*
 * Passes player data changes and shared UI events on to the home screen's layers. The hooks look
 * up the global layer pointers at the moment of the call and skip a layer that is not open, so
 * layers may come and go freely. RegisterHomeBars sets up the guide mask, the retained bars, the
 * stamina refreshes and the role card popup; InstallHomePlayerHooks hands the hook object to the
 * player data.
 */
#include "UI/Home/HomeBars.h"

#include "Engine/GameScene.h"
#include "Event/GuiSystem.h"
#include "System/WarFront.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/RoleInfoLayer.h"
#include "UI/Seams/EventSeams.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"
#include "UI/Home/TopLayers.h"

namespace Dunmarrow {

void CScreenPlayerHooks::RefreshTopBar() {
    if (g_pMainTopLayer) g_pMainTopLayer->InitRoleInfo();
}

void CScreenPlayerHooks::RefreshFirstChargeState() {
    if (g_pSideBar) g_pSideBar->RefreshFirstChargeState();
}

void CScreenPlayerHooks::RefreshJewelTime() {
    if (g_pCallEquipLayer) g_pCallEquipLayer->RefreshJewelTime();
}

void CScreenPlayerHooks::RefreshSkillsPage() {
    // The skills page is reached by a registry key, not a pointer, so availability takes the place
    // of the null test.
    if (IsPopupAvailable(kSkillPageShowInfoRefresh)) OpenPopup(kSkillPageShowInfoRefresh);
}

int CScreenPlayerHooks::CurrentPrayWindow() const { return CurrentPrayWindowFromSource(); }

void CScreenPlayerHooks::UpdateEventPage(int kind) {
    if (g_pEventMainLayer) g_pEventMainLayer->UpdateEventPage(kind);
}

void CScreenPlayerHooks::RemoveEventPage(int kind) {
    if (g_pEventMainLayer) g_pEventMainLayer->RemoveNoUseActivityLayer(kind);
}

void CScreenPlayerHooks::ShowCZSuccessionTime() {
    if (g_pEventMainLayer) g_pEventMainLayer->ShowCZSuccessionTime();
}

void CScreenPlayerHooks::ShowPlotCompetitionTime() {
    if (g_pEventMainLayer) g_pEventMainLayer->ShowPlotCompetitionTime();
}

void CScreenPlayerHooks::RefreshCZSuccessionButtons() {
    if (g_pEventMainLayer) g_pEventMainLayer->RefreshCZSuccessionButtons();
}

void CScreenPlayerHooks::ExtraChargeStep(bool total, Data::EExtraChargeChange change, int step, bool fromServer) {
    if (g_pEventMainLayer) g_pEventMainLayer->ExtraChargeStep(total, static_cast<int>(change), step, fromServer);
}

void RegisterHomeBars() {
    RegisterGuideMask();
    // The battle screen adds its guide countdown when it lands.
    SGuideBattleHooks battle;
    battle.setFrontState = [](int state) { Front::g_WarFront.SetState(state); };
    // Replaces the whole hook set. The countdown hook stays empty, which the guide tests for; code
    // adding it later must keep setFrontState in the set it installs.
    SetGuideBattleHooks(std::move(battle));
    Game::registerRetainedInstance(g_pMainBottomLayer);
    Game::registerRetainedInstance(g_pMainTopLayer);
    GuiSystem::setUIRefresh(EventSystem::UI::UMO_ChangeSelfTili, [](int) {
        if (g_pMainTopLayer) g_pMainTopLayer->UpdateTiliInfo();
        if (g_pSelfRoleInfoLayer) g_pSelfRoleInfoLayer->updateTiliChange(true);
    });
    GuiSystem::setUIRefresh(EventSystem::UI::UMO_UpdateSelfTiliTime, [](int flag) {
        // The event's integer serves as a flag: any nonzero value is passed on as true.
        if (g_pSelfRoleInfoLayer) g_pSelfRoleInfoLayer->updateTiliChange(flag != 0);
    });
    RegisterPopupFactory(kRoleCardDoor, [](const std::any&) { OpenSelfRoleInfoLayer(); });
}

void InstallHomePlayerHooks() {
    // Static because its address is handed out and must stay valid after this function returns.
    static CScreenPlayerHooks hooks;
    Data::SetPlayerHooks(&hooks);
}

}  // namespace Dunmarrow
