/*
 * Offers a player without a guild two buttons, one opening the guild list and one opening guild
 * creation. init() wires them once, while the bottom bar is shown and hidden each time the screen
 * enters or leaves the scene.
 */
#include "UI/Guild/NotAllianceMemberLayer.h"

#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Home/MainBottomLayer.h"

namespace Dunmarrow {

namespace {
constexpr int kClickSound = 2;
}

bool CNotAllianceMemberLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(NotAllianceMemberLayout::kFile, true)) return false;
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, NotAllianceMemberLayout::kJoinBtn), [this] { JoinBtn(); });
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, NotAllianceMemberLayout::kFoundBtn), [this] { FoundBtn(); });
    return true;
}

void CNotAllianceMemberLayer::onEnter() {
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
}

void CNotAllianceMemberLayer::onExit() {
    // The bar goes before the base class leaves the scene, the reverse of the order in onEnter.
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
}

void CNotAllianceMemberLayer::JoinBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_AllianceApplicationList);
}

void CNotAllianceMemberLayer::FoundBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_CreateAlliance);
}

}  // namespace Dunmarrow
