/*
 * Plays one full-screen effect and, when it ends, removes the layer and passes any heroes to the
 * card preview. The two open functions share openLayer, which reuses the layer on screen or makes
 * one, and then start ShowRewardAnimation. EffectEnded is reached from the armature's end event,
 * or directly when no effect could be made, so heroes and effect id must be set before the start.
 */
#include "UI/Summon/Show/RewardAnimationLayer.h"

#include "Data/doc/GameDataManager.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Summon/Show/CallOnePreviewLayer.h"
#include "engine/action.h"
#include "engine/armature/armature.h"

namespace Dunmarrow {

CRewardAnimationLayer* g_pRewardAnimationLayer = nullptr;

namespace {
constexpr int kOwnLoop = -1;
const eng::Vec2 kEffectPlace(384, 640);
}  // namespace

CRewardAnimationLayer::CRewardAnimationLayer() { DM_CLAIM_INSTANCE(g_pRewardAnimationLayer, CRewardAnimationLayer); }

CRewardAnimationLayer::~CRewardAnimationLayer() {
    DM_DROP_INSTANCE(g_pRewardAnimationLayer, CRewardAnimationLayer);
    if (GGameDataMgr) GGameDataMgr->m_EffectAnimationData.removeArmatureFile(m_iEffectId);
}

bool CRewardAnimationLayer::init() {
    if (!CFilterLayer::init()) return false;
    setFilterPriority(kPriority - 1);  // the box registers itself at its priority + 1
    return true;
}

void CRewardAnimationLayer::onExit() {
    leaveInstance(g_pRewardAnimationLayer, this);
    CFilterLayer::onExit();
}

void CRewardAnimationLayer::ShowRewardAnimation() {
    EventSystem::Sound::playEffect(kSound);
    // A repeat opening drops the effect still playing, so two never overlap.
    if (m_pEffect) {
        m_pEffect->removeFromParentAndCleanup(true);
        m_pEffect = nullptr;
    }
    eng::Armature* effect = GGameDataMgr ? GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
                                               m_iEffectId, kEffectPlace, kOwnLoop, 1.0f, 0)
                                         : nullptr;
    if (!effect) {
        // No effect to wait for: the heroes go on and the pop-up goes at once.
        EffectEnded();
        return;
    }
    // Ended by an action, not inside the armature's own event.
    effect->setMovementEventCallFunc([this](eng::Armature* armature, eng::MovementEventType type, const std::string&) {
        // Either event ends the show, so a looping effect stops after its first pass.
        if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
            armature->runAction(eng::CallFunc::create([this] { EffectEnded(); }));
    });
    addChild(effect);
    m_pEffect = effect;
}

void CRewardAnimationLayer::EffectEnded() {
    // Copied to a local because the removal below can destroy this object and m_heroes with it;
    // after that only the local is read.
    const std::vector<GameNet::SShowRaiseHero> heroes = m_heroes;
    m_pEffect = nullptr;
    leaveInstance(g_pRewardAnimationLayer, this);
    // Held by the overlay node only (or by nothing yet): nothing of this follows.
    if (getParent()) removeFromParentAndCleanup(true);
    if (!heroes.empty())
        if (CCallOnePreviewLayer* preview = CCallOnePreviewLayer::ShareCallShowInstance()) preview->SetOnlyShowHeroData(heroes);
}

namespace {

// Reports through made whether the layer is new, since only a new one may still change its effect.
CRewardAnimationLayer* openLayer(bool& made) {
    made = false;
    if (g_pRewardAnimationLayer) return g_pRewardAnimationLayer;
    CRewardAnimationLayer* layer = CRewardAnimationLayer::create();
    if (!layer) return nullptr;
    Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
    made = true;
    return layer;
}

}  // namespace

void OpenRewardAnimationLayer(int kind) {
    bool made = false;
    CRewardAnimationLayer* layer = openLayer(made);
    if (!layer) return;
    // A reused layer keeps its id, so the destructor releases the file of the effect it really
    // played.
    if (made && kind == CRewardAnimationLayer::kGoldKind) layer->SetEffectId(CRewardAnimationLayer::kGoldEffect);
    layer->ShowRewardAnimation();
}

void OpenRewardAnimationLayer(const std::vector<GameNet::SShowRaiseHero>& heroes) {
    bool made = false;
    CRewardAnimationLayer* layer = openLayer(made);
    if (!layer) return;
    // Comes before the start: without an effect, EffectEnded runs inside ShowRewardAnimation and
    // needs the list already.
    layer->SetHeroes(heroes);
    layer->ShowRewardAnimation();
}

}  // namespace Dunmarrow
