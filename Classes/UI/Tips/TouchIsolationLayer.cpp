/*
 * Keeps at most one touch-blocking layer behind g_pIsolationLayer, which counts its own life in
 * update and goes when that is over or when RemoveTouchIsolationLayer comes first.
 */
#include "UI/Tips/TouchIsolationLayer.h"

#include "Engine/GameScene.h"

namespace Dunmarrow {

CTouchIsolationLayer* g_pIsolationLayer = nullptr;

CTouchIsolationLayer::CTouchIsolationLayer() {
    DM_CLAIM_INSTANCE(g_pIsolationLayer, CTouchIsolationLayer);
    // Set here because init loads no layout, the step that gives other filter layers their
    // priority.
    setFilterPriority(kPriority);
}

CTouchIsolationLayer::~CTouchIsolationLayer() { DM_DROP_INSTANCE(g_pIsolationLayer, CTouchIsolationLayer); }

void CTouchIsolationLayer::onExit() {
    leaveInstance(g_pIsolationLayer, this);
    CFilterLayer::onExit();
}

bool CTouchIsolationLayer::init() {
    m_fTime = 0;
    scheduleUpdate();
    return true;
}

void CTouchIsolationLayer::update(float dt) {
    m_fTime += dt;
    if (m_fTime > kLifeSeconds) removeFromParentAndCleanup(true);
}

void AddTouchIsolationLayer() {
    // A call while one is up does not restart its 2 s.
    if (g_pIsolationLayer) return;
    if (CTouchIsolationLayer* layer = CTouchIsolationLayer::create()) {
        Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
    }
}

void RemoveTouchIsolationLayer() {
    if (g_pIsolationLayer) g_pIsolationLayer->removeFromParentAndCleanup(true);
}

}  // namespace Dunmarrow
