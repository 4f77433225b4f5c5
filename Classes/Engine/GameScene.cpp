/*
 * Runs the game's single scene: it opens numbered screens on demand, keeps them for reuse and
 * stacks overlays over them. Opening an id goes from the scene to a registered factory, then into
 * a slot of the interface layer, which detaches the old screen and attaches the new one. A slot
 * owns one reference to its screen, so a hidden screen survives until it is released by id or the
 * layer dies. The overlay nodes exist only after initializeAll, which must run before screens or
 * pop-ups are added. The per-login reset empties the overlays before it runs the registered
 * resets.
 */
#include "Engine/GameScene.h"

#include <climits>
#include <vector>

#include "Core/Logger.h"
#include "Data/doc/GameDataManager.h"
#include "Engine/Resolution.h"
#include "Engine/GameLayer.h"
#include "GameLogic/Net/GameNetManager.h"
#include "Platform/ChannelNotifiers.h"
#include "UI/Tips/TipsLayer.h"
#include "engine/armature/armature.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace Game {

// Set and cleared together with g_RootScene; both stay null until sharedRootScene is first called.
CRootScene* CRootScene::Instance = nullptr;
CRootScene* g_RootScene = nullptr;
eng::Armature* g_pIndicateArmature = nullptr;

namespace {

constexpr int kSystemTipTag = 1;
// Orders tips inside the system tips node only; that node's own z places it against the other
// overlays.
constexpr int kSystemTipZ = INT_MAX - 1;

// Screen classes by interface id; null: the id has no screen.
const char* const kInterfaceClasses[kMaxInterfaceId + 1] = {
    nullptr,
    "CLoginLayer", "CLoginSelectServerLayer", "CCreateNameLayer", "COrdinaryLevelLayer", nullptr,
    "CPlayerSelectLayer", "SelectServerLayer", nullptr, "CPartnerLayer", "CHeroTrainLayer",
    "CHeroListLayer", nullptr, "CFriendRankLayer", "CEventMainLayer", "CWizardEndLayer",
    "CHomePageLayer", nullptr, "CPkToTheEndLayer", "CEquipListLayer", "CCallEquipLayer",
    nullptr, nullptr, nullptr, "CLogoLayer", "CCompetitionLayer",
    "CEventCopyLayer", "CEventWizardLayer", "CEventPKToEndLayer", "CEventMaterialLayer", "Battle::CBattleLayer",
    "CItemListLayer", "CKillBossShowLayer", "CKillBossChallengeLayer", "CCrazyAdventureLayer", "CEliteLevelLayer",
    nullptr, "CRankListLayer", "CAllShopLayer", "CMysteriousTreasureLayer", "CMysteriousTreasureDescribeLayer",
    "CMysteriousTreasureExploreLayer", "CStartArmatureLayer", "CNotAllianceMemberLayer", "CCreateAllianceLayer",
    "CAllianceApplicationList",
    "CAllianceHomeLayer", "CCongressHallLayer", "CDonatePlace", "CAllianceShopListLayer",
    "CBattleValueActivityLayer",
};

// Indexed by interface id like the table above, with slot 0 unused. An empty function means that
// no class has registered for the id.
InterfaceFactory g_factories[kMaxInterfaceId + 1];

// A local static is built on first use, so a registration made during another file's static
// initialisation finds a ready list.
std::vector<std::function<void()>>& perLoginResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// The unsigned parameter also rejects negatives: -1 becomes a huge value, well above 50.
bool validId(unsigned id) { return id >= 1 && id <= kMaxInterfaceId; }

}  // namespace

const char* InterfaceClassName(unsigned id) { return validId(id) ? kInterfaceClasses[id] : nullptr; }

// Refuses ids outside 1 to 50 and ids without a class, such as 5 or 8. Registering an id again
// replaces its factory.
void RegisterInterfaceFactory(unsigned id, InterfaceFactory factory) {
    if (!InterfaceClassName(id)) {
        LogAssert("Layer tag is failed", "RegisterInterfaceFactory", __LINE__);
        return;
    }
    g_factories[id] = std::move(factory);
}

void ClearInterfaceFactories() {
    for (auto& f : g_factories) f = nullptr;
}

// --- CInterfaceLayer -------------------------------------------------------------------------

CInterfaceLayer::CInterfaceLayer() = default;

// Gives back the reference held by each filled slot, the login screen's included. ReleaseRelative
// is not called on this path.
CInterfaceLayer::~CInterfaceLayer() {
    for (unsigned id = 1; id <= kMaxInterfaceId; ++id) {
        if (m_pScreens[id]) m_pScreens[id]->release();
    }
}

void CInterfaceLayer::onEnter() {
    Logger::LogDebug("onEnter");
    Layer::onEnter();
}

void CInterfaceLayer::onEnterTransitionDidFinish() {
    Logger::LogDebug("onEnterTransitionDidFinish");
    Layer::onEnterTransitionDidFinish();
}

// Takes over the caller's reference without another retain. A node already in the slot is not
// released here, so the slot should be empty first, as OpenInterfaceLayer makes sure.
void CInterfaceLayer::AddInterfaceLayer(eng::Node* node, unsigned id) {
    if (!validId(id) || !node) return;
    m_pScreens[id] = node;
    m_uIds[id] = id;
    node->setTag(static_cast<int>(id));
}

eng::Node* CInterfaceLayer::InterfaceLayer(unsigned id) const { return validId(id) ? m_pScreens[id] : nullptr; }

void CInterfaceLayer::switchTo(unsigned id) {
    if (!validId(id) || !m_pScreens[id]) {
        LogAssert("wrong!", "switchTo", __LINE__);
        return;
    }
    // Cleanup is off so that the hidden screen keeps its actions for its next showing; the slot's
    // reference keeps it alive meanwhile.
    if (m_uCurrentId && m_pScreens[m_uCurrentId] && m_pScreens[m_uCurrentId]->getParent() == this) {
        removeChild(m_pScreens[m_uCurrentId], false);
    }
    // The login screen can still be attached while the current id is 0, after ReleaseAllLayer.
    // Reopening it then must not add it a second time.
    if (m_pScreens[id]->getParent() != this) addChild(m_pScreens[id]);
    m_uCurrentId = id;
    eng::Console::writef("[QUILLON]:open the interface[%u] %s", id, kInterfaceClasses[id]);
}

// The slot's reference keeps the screen alive through detaching and ReleaseRelative, so the
// release has to come last. The slot is cleared just before it, so that code run by the destructor
// does not find a dying screen there. An empty slot is no error.
void CInterfaceLayer::ReleaseLayer(unsigned id) {
    if (!validId(id)) return;
    if (id == m_uCurrentId) m_uCurrentId = 0;
    eng::Node* screen = m_pScreens[id];
    if (!screen) return;
    if (screen->getParent()) screen->removeFromParentAndCleanup(true);
    // A screen hidden by switchTo has no parent and was detached without cleanup, so its actions
    // have to be stopped here.
    screen->stopAllActions();
    // Slots hold plain nodes, so a screen not built on CGameBaseLayer just skips this call.
    if (auto* base = dynamic_cast<CGameBaseLayer*>(screen)) base->ReleaseRelative();
    m_pScreens[id] = nullptr;
    m_uIds[id] = 0;
    screen->release();
}

void CInterfaceLayer::ReleaseAllLayer() {
    for (unsigned id = 2; id <= kMaxInterfaceId; ++id) ReleaseLayer(id);
    m_uCurrentId = 0;
}

// --- CRootScene ------------------------------------------------------------------------------

CRootScene* CRootScene::sharedRootScene() {
    // The reference from new belongs to Instance and is given back only in destroyForTests. The
    // scene has no interface layer or overlays yet; initializeAll builds them.
    if (!Instance) {
        auto* scene = new CRootScene();
        scene->init();
        Instance = scene;
        g_RootScene = scene;
    }
    return Instance;
}

void CRootScene::destroyForTests() {
    if (!Instance) return;
    CRootScene* scene = Instance;
    // Both globals are cleared before the release, so code run by the destructor sees no scene.
    Instance = nullptr;
    g_RootScene = nullptr;
    scene->release();
}

bool CRootScene::init() { return Scene::init(); }

void CRootScene::initializeAll() { initializeInterface(); }

// Can be called again: parts that already exist are kept, and only the position is set anew.
void CRootScene::initializeInterface() {
    if (!m_pInterfaceLayer) {
        m_pInterfaceLayer = CInterfaceLayer::create();
        // Added before the item tip node, which has the same z of 0; with equal z the later child
        // is drawn on top.
        addChild(m_pInterfaceLayer, 0);
        m_pInterfaceLayer->setPosition(0, 0);
    }
    struct NodeSlot {
        eng::Node** node;
        int z;
    };
    const NodeSlot slots[] = {
        {&m_pFirstNode, 100}, {&m_pSecondNode, 50}, {&m_pItemTipNode, 0},
        {&m_pNDTipsNode, 120}, {&m_pSystemTipsNode, 150},
    };
    for (const NodeSlot& s : slots) {
        if (*s.node) continue;
        *s.node = eng::Node::create();
        addChild(*s.node, s.z);
    }
    Logger::LogInfo("Screen Offset[%f,%f], Frame Size[%f,%f]", g_fScreenOffsetX, g_fScreenOffsetY,
                    g_iScreenWidth, g_iScreenHeight);
    // Moves the whole scene, so screens and overlays shift by the same offset.
    setPosition(g_fScreenOffsetX, g_fScreenOffsetY);
}

void CRootScene::onEnter() {
    Scene::onEnter();
    // A scene can enter more than once, but the channel notifiers must be registered a single
    // time.
    if (m_bSdkNotifiersRegistered) return;
    m_bSdkNotifiersRegistered = true;
    eng::Console::write("register quick platform");
    RegisterSDKNotifier();
}

void CRootScene::RegisterSDKNotifier() { registerChannelNotifiers(); }

void CRootScene::OpenInterface(unsigned id) { sharedRootScene()->OpenInterfaceLayer(id); }

// The first opening builds the screen and fills its slot; later ones go straight to switchTo. If
// building fails, the current screen stays up and its id stays current.
void CRootScene::OpenInterfaceLayer(unsigned id) {
    if (!m_pInterfaceLayer) return;
    // Reopening the current screen does nothing, except for the battle: switchTo detaches and
    // attaches it again, so that its exit and enter code runs anew.
    if (id == m_pInterfaceLayer->getCurrentId() && id != UILT_Battle) return;
    // Has to come before switchTo, because it acts only while the battle is still the current id.
    CloseWarOverLayer();
    if (!m_pInterfaceLayer->InterfaceLayer(id)) {
        eng::Node* screen = LoadJsonPage(static_cast<int>(id));
        if (!screen) {
            Logger::LogInfo("load Interface{%d} failed", static_cast<int>(id));
            eng::Console::writef("load Interface{%d} failed", static_cast<int>(id));
            return;
        }
        // Factories hand out autoreleased nodes, as the create() methods do. This retain is the
        // reference the slot then owns and ReleaseLayer gives back.
        screen->retain();
        m_pInterfaceLayer->AddInterfaceLayer(screen, id);
    }
    m_pInterfaceLayer->switchTo(id);
}

unsigned CRootScene::GetInterfaceLayerTag() const {
    return m_pInterfaceLayer ? m_pInterfaceLayer->getCurrentId() : 0;
}

eng::Node* CRootScene::LoadJsonPage(int id) {
    const char* className = id >= 1 && id <= static_cast<int>(kMaxInterfaceId) ? kInterfaceClasses[id] : nullptr;
    if (!className) {
        LogAssert("Layer tag is failed", "LoadJsonPage", __LINE__);
        // Only an id of the range that has no screen class names the index; ids outside 1..50
        // stop at the failed check.
        if (id >= 1 && id <= static_cast<int>(kMaxInterfaceId)) eng::Console::writef("wrong layerIndex = %d", id);
        return nullptr;
    }
    // A known class without a factory is only traced, not treated as a failed check; the caller
    // gets null either way.
    if (!g_factories[id]) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "Interface{%d} %s is not available", id, className);
        return nullptr;
    }
    return g_factories[id]();
}

void CRootScene::ReleaseInterface(unsigned id) {
    if (Instance) Instance->ReleaseInterfaceLayer(id);
}

void CRootScene::ReleaseInterfaceLayer(unsigned id) {
    if (m_pInterfaceLayer) m_pInterfaceLayer->ReleaseLayer(id);
}

void CRootScene::ReleaseAllInterfaceLayer() {
    if (m_pInterfaceLayer) m_pInterfaceLayer->ReleaseAllLayer();
}

void CRootScene::ReleaseAllLayer() {
    ReleaseAllAttachedLayerNodes();
    ReleaseAllInterfaceLayer();
}

void CRootScene::ReleaseAllAttachedLayerNodes() {
    // Only the children go. The overlay nodes stay attached, so new pop-ups can be added straight
    // afterwards.
    for (eng::Node* node : {m_pFirstNode, m_pSecondNode, m_pItemTipNode, m_pNDTipsNode, m_pSystemTipsNode}) {
        if (node) node->removeAllChildrenWithCleanup(true);
    }
}

// Reports a null node, or an overlay not yet built, and adds nothing. The operation text carries
// the wrapper's name, so the log tells which overlay was meant.
bool CRootScene::addToNode(eng::Node* parent, eng::Node* node, const char* operation) {
    if (!node || !parent) {
        LogAssert(nullptr, operation, __LINE__);
        EngineAssertReport("GameScene", operation, __LINE__);
        return false;
    }
    parent->addChild(node);
    return true;
}

void CRootScene::Add1stNodeChild(eng::Node* node) { addToNode(m_pFirstNode, node, "Add1stNodeChild"); }
void CRootScene::Add2ndNodeChild(eng::Node* node) { addToNode(m_pSecondNode, node, "Add2ndNodeChild"); }
void CRootScene::AddItemTipNodeChild(eng::Node* node) { addToNode(m_pItemTipNode, node, "AddItemTipNodeChild"); }
void CRootScene::AddNDTipsNodeChild(eng::Node* node) { addToNode(m_pNDTipsNode, node, "AddNDTipsNodeChild"); }

// Unlike the Add methods, the Remove methods ignore a null node or a missing overlay without a
// report.
void CRootScene::Remove1stNodeChild(eng::Node* node) {
    if (m_pFirstNode && node) m_pFirstNode->removeChild(node, true);
}
void CRootScene::Remove2ndNodeChild(eng::Node* node) {
    if (m_pSecondNode && node) m_pSecondNode->removeChild(node, true);
}
void CRootScene::Remove1stNodeChildByTag(int tag) {
    if (m_pFirstNode) m_pFirstNode->removeChildByTag(tag, true);
}
void CRootScene::Remove2ndNodeChildByTag(int tag) {
    if (m_pSecondNode) m_pSecondNode->removeChildByTag(tag, true);
}

void CRootScene::ShowTips(const char* text) {
    // Stored before the early returns, so the last text is known even when no tip could be
    // displayed. Null becomes an empty text.
    m_sLastTip = text ? text : "";
    if (!m_pSystemTipsNode) return;
    CTipsLayer* tip = CTipsLayer::create();
    if (!tip) return;
    tip->setTag(kSystemTipTag);
    tip->AddText(text ? text : "");
    m_pSystemTipsNode->addChild(tip, kSystemTipZ);
}

void CRootScene::ShowSystemTips(const char* text) {
    eng::Console::writef("[QUILLON]:system tip{%s}", text ? text : "");
    sharedRootScene()->ShowTips(text);
}

// --- free functions --------------------------------------------------------------------------

void CloseWarOverLayer() {
    // Reads Instance instead of sharedRootScene, so that asking does not create a scene.
    CRootScene* scene = CRootScene::Instance;
    if (scene && scene->GetInterfaceLayerTag() == UILT_Battle) scene->Remove2ndNodeChildByTag(kWinLayerTag);
}

void registerPerLoginReset(std::function<void()> reset) { perLoginResets().push_back(std::move(reset)); }
void clearPerLoginResets() { perLoginResets().clear(); }

void AddIndicateArmature() {
    if (g_pIndicateArmature) return;
    constexpr int kGuidePointerEffect = 21;
    constexpr int kGuidePointerZ = 200;
    constexpr int kOwnLoop = -1;
    if (!GGameDataMgr) return;
    eng::Armature* pointer = GGameDataMgr->m_EffectAnimationData.createAndPlayAnimationByID(
        kGuidePointerEffect, eng::Vec2(0, 0), kOwnLoop, 1.0f, 0);
    if (!pointer) return;  // the effect loader has logged the missing row or armature
    g_pIndicateArmature = pointer;
    // Hidden before it is attached, so it does not flash at (0, 0) until someone places it.
    pointer->setVisible(false);
    CRootScene::sharedRootScene()->Add2ndNodeChild(pointer);
    // Add2ndNodeChild takes no z, so it is set afterwards. The 200 counts only among that node's
    // children; the node itself sits at z 50.
    pointer->setZOrder(kGuidePointerZ);
}

// A pop-up that exits switches on the touch of the screen beneath, so that screen must still exist
// when the overlays are emptied. The guide pointer is cleared because AddIndicateArmature returns
// early on a non-null one and would otherwise keep a dead address. Screens in the interface slots
// are not released directly here.
void CleanOtherGlobalInfo() {
    // Pop-ups name the screen beneath them; they go before any retained screen is released.
    if (CRootScene::Instance) CRootScene::Instance->ReleaseAllAttachedLayerNodes();
    // The pointer animation went with the second overlay node.
    g_pIndicateArmature = nullptr;
    GameNet::resetHeartBeat();
    // A run does not empty the list, so a reset must bear being repeated. registerRetainedInstance
    // manages this by nulling its pointer before the release and skipping null.
    for (auto& reset : perLoginResets()) reset();
}

}  // namespace Game
}  // namespace Dunmarrow
