/*
 * Keeps one waiting overlay behind g_pNetDelayLayer. AddNetDelayLayer creates or reuses it,
 * RemoveNetDelayLayer counts the ask and takes it down, and updateNetTime removes it once the time
 * added up since onEnter passes the limit.
 */
#include "UI/Tips/NetDelayLayer.h"

#include "Engine/GameScene.h"
#include "engine/action.h"

namespace Dunmarrow {

CNetDelayLayer* g_pNetDelayLayer = nullptr;

CNetDelayLayer::CNetDelayLayer() { DM_CLAIM_INSTANCE(g_pNetDelayLayer, CNetDelayLayer); }

CNetDelayLayer::~CNetDelayLayer() { DM_DROP_INSTANCE(g_pNetDelayLayer, CNetDelayLayer); }

void CNetDelayLayer::onExit() {
    leaveInstance(g_pNetDelayLayer, this);
    CFilterLayer::onExit();
}

// A missing picture leaves m_pSpinner null and the layer works on without one, which is why the
// later uses test the pointer.
bool CNetDelayLayer::init() {
    initializeLayerFromJsonFile("json/net_delay_layer.json", kPriority);
    m_pSpinner = eng::Sprite::create("json/texture/pic/pic_loading.png");
    if (m_pSpinner) {
        m_pSpinner->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pSpinner->setPosition(384, 640);
        m_pSpinner->setScale(1.5f);
        m_pSpinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360.0f)));
        addChild(m_pSpinner);
    }
    return true;
}

void CNetDelayLayer::onEnter() {
    CFilterLayer::onEnter();
    m_fTime = 0;
}

void CNetDelayLayer::setImageVisible(bool visible) {
    if (m_pSpinner) m_pSpinner->setVisible(visible);
}

bool CNetDelayLayer::isImageVisible() const { return m_pSpinner && m_pSpinner->isVisible(); }

void CNetDelayLayer::updateNetTime(float dt) {
    m_fTime += dt;
    // Only the overlay node holds it: this removal destroys it, so nothing may follow.
    if (m_fTime > kTimeoutSeconds) removeFromParentAndCleanup(false);
}

// An overlay already up keeps its elapsed time; only the spinner changes.
void AddNetDelayLayer(bool showSpinner) {
    if (!g_pNetDelayLayer) {
        CNetDelayLayer* layer = CNetDelayLayer::create();
        if (!layer) return;
        Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
    }
    g_pNetDelayLayer->setImageVisible(showSpinner);
}

namespace {
// Compare two readings for a difference, not for size, as the unsigned count can wrap. The timeout
// in updateNetTime does not count.
unsigned s_removals = 0;
}  // namespace

void RemoveNetDelayLayer() {
    ++s_removals;
    if (g_pNetDelayLayer) g_pNetDelayLayer->removeFromParentAndCleanup(true);
}

unsigned NetDelayRemovals() { return s_removals; }

}  // namespace Dunmarrow
