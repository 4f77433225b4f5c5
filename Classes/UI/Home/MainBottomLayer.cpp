/*
 * Runs the bottom navigation bar, one layer that is created on first use, kept by an extra
 * reference and moved between screens by ShowMainBottomLayer and HideMainBottomLayer. init ties
 * the buttons in a table to their handlers. A handler goes through pressed, which checks the
 * connection, plays the click and advances the guide, and it opens its screen when that returns
 * true. The summon and lineup dots are worked out from the player data again on entry.
 */
#include "UI/Home/MainBottomLayer.h"

#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "System/BattleLayerData.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

CMainBottomLayer* g_pMainBottomLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr uint16_t kLeaveBarGuideStep = 1191;

struct SBottomButton {
    const char* path;
    void (CMainBottomLayer::*handler)();
};
const SBottomButton kButtons[] = {
    {BottomLayout::kRiskBtn, &CMainBottomLayer::Btn_Risk},
    {BottomLayout::kActivityBtn, &CMainBottomLayer::Btn_Activity},
    {BottomLayout::kSpriteBtn, &CMainBottomLayer::Btn_DeckHero},
    {BottomLayout::kCallBtn, &CMainBottomLayer::Btn_Raise},
    {BottomLayout::kFriendsBtn, &CMainBottomLayer::Btn_HomePage},
    {BottomLayout::kCompetitionBtn, &CMainBottomLayer::Btn_Competition},
};

void setShown(eng::ui::Widget* widget, bool shown) {
    if (widget) widget->setVisible(shown);
}

}  // namespace

CMainBottomLayer::CMainBottomLayer() { DM_CLAIM_INSTANCE(g_pMainBottomLayer, CMainBottomLayer); }

CMainBottomLayer::~CMainBottomLayer() { DM_DROP_INSTANCE(g_pMainBottomLayer, CMainBottomLayer); }

bool CMainBottomLayer::init() {
    if (!initializeLayerFromJsonFile(BottomLayout::kFile)) return false;
    for (const SBottomButton& button : kButtons) {
        eng::ui::Widget* widget = LoginLayouts::FindWidget(m_pLayoutRoot, button.path);
        // A button missing from the layout is passed over, and the others still get their
        // handlers.
        if (!widget) continue;
        auto handler = button.handler;
        widget->addTouchEventListener([this, handler](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) (this->*handler)();
        });
    }
    m_pActivityDot = LoginLayouts::FindWidget(m_pLayoutRoot, BottomLayout::kActivityDot);
    m_pDeckDot = LoginLayouts::FindWidget(m_pLayoutRoot, BottomLayout::kSpriteDot);
    m_pCallDot = LoginLayouts::FindWidget(m_pLayoutRoot, BottomLayout::kCallDot);
    return true;
}

void CMainBottomLayer::onEnter() {
    CGameBaseLayer::onEnter();
    updateRedLabel();
    UpdateOneHeroOrEquipAvailableOnDeckFlag();
    UpdateFreeCallFlag();
}

// This guide step is completed by the bar leaving the screen, not by a certain button, so it is
// advanced here.
void CMainBottomLayer::onExit() {
    CGameBaseLayer::onExit();
    if (g_GuideId == kLeaveBarGuideStep && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
}

void CMainBottomLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

void CMainBottomLayer::updateRedLabel() {
    if (m_pActivityDot) m_pActivityDot->setEnabled(false);
}

void CMainBottomLayer::UpdateOneHeroOrEquipAvailableOnDeckFlag() {
    const int level = Data::g_player.GetPlayerData().wLevel;
    // A free place shows the dot: three heroes set where the level allows four gives 3 < 4, and a
    // full lineup hides it.
    setShown(m_pDeckDot, Data::g_player.GetDeckHeroSum() < GetAvailableDeckNum(level, kMainDeck));
}

void CMainBottomLayer::UpdateFreeCallFlag() {
    const GameNet::_SSCPlayerData& role = Data::g_player.GetPlayerData();
    // Either free summon is enough: at least one silver call left, or a jewel countdown of exactly
    // 0.
    setShown(m_pCallDot, role.byFreeSilverCall > 0 || role.iFreeJewelCountDown == 0);
}

// The connection test comes first, so a press without a connection makes no click, leaves the
// guide step alone and opens nothing; a disconnect message goes out instead. Group 0 stands for a
// button with no guide steps, as Btn_Competition passes.
bool CMainBottomLayer::pressed(int guideGroup) {
    if (!Engine::isGameConnected()) {
        GameNet::g_iGameNetStatus = 3;
        EventSystem::Net::generateDisconnectMsg();
        return false;
    }
    EventSystem::Sound::playEffect(kClickSound);
    if (guideGroup != 0 && IsTheSameGuideStepIds(guideGroup, 0) && g_pGrayBackground) {
        g_pGrayBackground->AddArrowGuideStep();
    }
    return true;
}

void CMainBottomLayer::Btn_Risk() {
    if (pressed(8)) Game::CRootScene::OpenInterface(Game::UILT_OrdinaryLevel);
}

void CMainBottomLayer::Btn_Activity() {
    if (pressed(38)) Game::CRootScene::OpenInterface(Game::UILT_EventCopy);
}

void CMainBottomLayer::Btn_DeckHero() {
    if (!pressed(4)) return;
    // The restart mark is asked for ahead of the screen. The result is not checked, so the lineup
    // opens either way.
    OpenPopup(kPartnerRestartDoor);
    Game::CRootScene::OpenInterface(Game::UILT_Partner);
}

void CMainBottomLayer::Btn_Raise() {
    if (pressed(1)) Game::CRootScene::OpenInterface(Game::UILT_CallEquip);
}

void CMainBottomLayer::Btn_HomePage() {
    if (pressed(22)) Game::CRootScene::OpenInterface(Game::UILT_HomePage);
}

void CMainBottomLayer::Btn_Competition() {
    if (pressed(0)) Battle::sendEnterPvPLayerMsg();
}

void ShowMainBottomLayer(eng::Node* parent) {
    if (!parent) return;
    // The constructor claims the slot, which is why the pointer can be used below right after
    // create.
    if (!g_pMainBottomLayer) {
        CMainBottomLayer* bar = CMainBottomLayer::create();
        if (!bar) return;
        bar->retain();  // the slot's own reference, dropped by the per-login release
    }
    // A node has one parent at a time, so the bar must leave its old screen before it joins the
    // new one. The extra reference keeps it alive in between.
    g_pMainBottomLayer->removeFromParentAndCleanup(true);
    parent->addChild(g_pMainBottomLayer, 0);
}

void HideMainBottomLayer() {
    if (g_pMainBottomLayer) g_pMainBottomLayer->removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
