/*
 * Plays the opening animation with its music and starts loading the prologue battle when a lap
 * ends. Entry creates the animation, its movement events arrive in playArmatureEnd, and the first
 * accepted event sets the mission globals before calling the battle loader. A flag in the layer
 * makes that hand-over happen once.
 */
#include "UI/Home/StartArmatureLayer.h"

#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/armature/armature.h"
#include "engine/armature/armature_animation.h"
#include "engine/console.h"

namespace Dunmarrow {

CStartArmatureLayer::CStartArmatureLayer() { logCreateNow("CStartArmatureLayer", this, __FUNCTION__, __LINE__); }

CStartArmatureLayer::~CStartArmatureLayer() {
    // Releases the effect file used by the animation. The manager is tested because the layer may
    // be destroyed when it no longer exists.
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(kStartArmatureEffect);
    logDestroyNow("CStartArmatureLayer", this, __FUNCTION__, __LINE__);
}

bool CStartArmatureLayer::init() {
    if (!initializeLayerFromJsonFile(kStartArmatureLayout)) return false;
    Game::AddIndicateArmature();
    return true;
}

void CStartArmatureLayer::onEnter() {
    eng::Layer::onEnter();
    playFirstStartAnimation(kStartArmatureEffect);
    EventSystem::Sound::playMusic(kStartArmatureMusic);
}

void CStartArmatureLayer::onExit() { CGameBaseLayer::onExit(); }

void CStartArmatureLayer::playFirstStartAnimation(int id) {
    if (!m_pLayoutRoot || !GGameDataMgr) return;
    // A second entry starts the animation afresh rather than stacking a second one.
    if (m_pArmature) m_pArmature->removeFromParentAndCleanup(true);
    m_pArmature = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(id, eng::Vec2(384, 640), -1, 1.0f, 0);
    if (!m_pArmature) {
        // Without its animation the screen would never hand over: the prologue starts at once.
        eng::Console::writef("CStartArmatureLayer: effect %d cannot play: the prologue starts now", id);
        // Sends the same event a finished lap would, so the fallback shares the normal hand-over
        // and its once-only flag. The armature argument is null here.
        playArmatureEnd(nullptr, eng::MovementEventType::LoopComplete);
        return;
    }
    m_pArmature->setMovementEventCallFunc(
        [this](eng::Armature* armature, eng::MovementEventType type, const std::string&) { playArmatureEnd(armature, type); });
    m_pLayoutRoot->addChild(m_pArmature);
}

void CStartArmatureLayer::playArmatureEnd(eng::Armature* armature, eng::MovementEventType type) {
    // Other movement events are ignored. The flag is not reset on entry, so a screen entered again
    // replays its animation but does not start the battle a second time.
    if (type != eng::MovementEventType::LoopComplete || m_bHandedOver) return;
    m_bHandedOver = true;
    // These globals are written before the loader is called at the end, so they are in place when
    // loading begins.
    g_iMissionID = kPrologueMissionId;
    g_iPVEOrPVP = 1;
    AddNetDelayLayer(true);
    // Null when the animation could not be created, in which case there is nothing to stop.
    if (armature) armature->getAnimation()->stop();
    g_iPlayStartAnumationState = 1;
    eng::Console::writef("CStartArmatureLayer: first lap over: start-animation state 1, mission %d", kPrologueMissionId);
    // Loads the prologue asynchronously; its end opens the battle screen and releases this one.
    Battle::CBattleLayerData::SharedBattleBaseData()->initialize();
}

void RegisterStartArmatureScreen() {
    Game::RegisterInterfaceFactory(Game::UILT_StartArmature,
                                   [] { return static_cast<eng::Node*>(CStartArmatureLayer::create()); });
}

}  // namespace Dunmarrow
