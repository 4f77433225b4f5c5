/*
 * Opens and closes the two rate pop-ups. OpenProbabilityManualLayer creates the one asked for and
 * hangs it on the first overlay node; the shared base loads the layout and wires the close button,
 * which removes the pop-up again. Each class keeps one instance pointer, claimed in the
 * constructor and given up in onExit or, failing that, in the destructor, and the opener reads it
 * to avoid a second copy.
 */
#include "UI/Summon/Screen/ProbabilityLayers.h"

#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Summon/Screen/CallEquipLayer.h"
#include "UI/Summon/Screen/SummonLayouts.h"
#include "engine/ui/widget.h"

namespace Dunmarrow {

CProbabilitySilverLayer* g_ProbabilitySilverLayer = nullptr;
CProbabilityGoldLayer* g_ProbabilityGoldLayer = nullptr;

namespace {
constexpr int kClickSound = 2;
}

bool CProbabilityLayerBase::initWithFile(const char* file) {
    if (!initializeLayerFromJsonFile(file, kPriority)) return false;
    if (eng::ui::Widget* close = LoginLayouts::FindWidget(m_pLayoutRoot, ProbabilityLayout::kCloseBtn)) {
        close->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) OnBtnClose();
        });
    }
    return true;
}

void CProbabilityLayerBase::OnBtnClose() {
    EventSystem::Sound::playEffect(kClickSound);
    // Only the overlay node holds the pop-up: nothing may follow this removal.
    removeFromParentAndCleanup(true);
}

CProbabilitySilverLayer::CProbabilitySilverLayer() { claimInstance(g_ProbabilitySilverLayer, this, "ProbabilitySilverLayer", __FUNCTION__, __LINE__); }
CProbabilitySilverLayer::~CProbabilitySilverLayer() { dropInstance(g_ProbabilitySilverLayer, this, "ProbabilitySilverLayer", __FUNCTION__, __LINE__); }
bool CProbabilitySilverLayer::init() { return initWithFile(ProbabilityLayout::kSilverFile); }
void CProbabilitySilverLayer::onExit() {
    // Given up on leaving the scene rather than at destruction, so the pop-up can be opened again
    // even if something still holds the old object.
    leaveInstance(g_ProbabilitySilverLayer, this);
    CFilterLayer::onExit();
}

CProbabilityGoldLayer::CProbabilityGoldLayer() { claimInstance(g_ProbabilityGoldLayer, this, "ProbabilityGoldLayer", __FUNCTION__, __LINE__); }
CProbabilityGoldLayer::~CProbabilityGoldLayer() { dropInstance(g_ProbabilityGoldLayer, this, "ProbabilityGoldLayer", __FUNCTION__, __LINE__); }
bool CProbabilityGoldLayer::init() { return initWithFile(ProbabilityLayout::kGoldFile); }
void CProbabilityGoldLayer::onExit() {
    leaveInstance(g_ProbabilityGoldLayer, this);
    CFilterLayer::onExit();
}

// A repeated tap while the same pop-up is open leaves layer null and does nothing; the silver and
// the jewel pop-up do not block each other.
void OpenProbabilityManualLayer(CGameBaseLayer* /*caller*/, int kind) {
    CFilterLayer* layer = nullptr;
    if (kind == 1 && !g_ProbabilitySilverLayer)
        layer = CProbabilitySilverLayer::create();
    else if (kind == 2 && !g_ProbabilityGoldLayer)
        layer = CProbabilityGoldLayer::create();
    if (layer) Game::CRootScene::sharedRootScene()->Add1stNodeChild(layer);
}

}  // namespace Dunmarrow
