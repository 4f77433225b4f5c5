/*
 * Builds the hub's list of entry buttons from its layout, greys the ones the player's level does
 * not reach, and moves the shared guide finger onto an entry when asked. The widgets are found and
 * wired in init, while onEnter refreshes the locks and clears the finger state on each entry to
 * the layer. A row given to SetOpenFunctionRow waits in m_pOpenRow until visit passes it to
 * placeFinger, which consumes it. A material slot must be set after onEnter, which clears it. Each
 * tap handler plays the click and hides the finger before it goes on.
 */
#include "UI/EventCopy/EventCopyLayer.h"

#include <string>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/doc/GuideData.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "System/BattleLayerData.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/EventCopy/ChallengeLayer.h"
#include "UI/EventCopy/EventCopyLayouts.h"
#include "UI/Home/GrayBackground.h"
#include "UI/Home/MainBottomLayer.h"
#include "engine/armature/armature.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

CEventCopyLayer* g_pEventCopyLayer = nullptr;

namespace {

constexpr int kClickSound = 2;
constexpr unsigned kLockedString = 143;
constexpr unsigned kBelowLevelTip = 142;
constexpr unsigned kLevelTip = 123;
const eng::Color3B kGrey(66, 66, 66);
const eng::Color3B kWhite(255, 255, 255);

void hideFinger() {
    if (Game::g_pIndicateArmature) Game::g_pIndicateArmature->setVisible(false);
}

void showTip(unsigned id, int level) {
    Game::CRootScene::ShowSystemTips(Game::FormatGameStringInt(id, level).c_str());
}

// The level lock of entry `key`: false (and the tip) while the player is below it.
bool reached(int key, unsigned tip) {
    // With a limit of 20, level 20 passes and level 19 gets the tip showing 20.
    const int limit = LevelLimit(key);
    if (PlayerLevel() >= limit) return true;
    showTip(tip, limit);
    return false;
}

template <class Pred>
int firstActivity(Pred pred) {
    // Returns the first id in the container's order that satisfies the predicate. Zero means that
    // none did, so callers test for it before using the result.
    for (const auto& entry : CGmameResetBuyTimesData::ShareData()->getActivitys())
        if (pred(entry.first)) return entry.first;
    return 0;
}

}  // namespace

int PlayerLevel() { return Data::g_player.GetPlayerData().wLevel; }

// A key outside the table gives 0, a limit that every level meets, so such an entry counts as
// open.
int LevelLimit(int key) { return key >= 0 && key < kLevelLimitKinds ? g_iLevelLimit[key] : 0; }

CEventCopyLayer::CEventCopyLayer() { DM_CLAIM_INSTANCE(g_pEventCopyLayer, CEventCopyLayer); }

CEventCopyLayer::~CEventCopyLayer() { DM_DROP_INSTANCE(g_pEventCopyLayer, CEventCopyLayer); }

bool CEventCopyLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(EventCopyLayout::kFile, true)) return false;
    using LoginLayouts::FindWidget;
    // Both images are hidden once here, and a layout without them still loads.
    for (const char* path : {EventCopyLayout::kImage3, EventCopyLayout::kImage4})
        if (eng::ui::Widget* image = FindWidget(m_pLayoutRoot, path)) image->setVisible(false);
    m_pList = LoginLayouts::Find<eng::ui::ListView>(m_pLayoutRoot, EventCopyLayout::kList);
    // The order is that of the list items and of kLevelKey: index 1 is the gold entry and uses
    // limit key 6. Moving an item in the layout means moving it in both arrays.
    void (CEventCopyLayer::*const handlers[kEntries])() = {
        &CEventCopyLayer::OnEvent_MaterialActivity, &CEventCopyLayer::OnEvent_GoldActivity,
        &CEventCopyLayer::OnEvent_Myserious_Treasure, &CEventCopyLayer::OnEvent_Wizard,
        &CEventCopyLayer::OnEvent_KillBoss,        &CEventCopyLayer::OnEvent_Crazy_Adventure};
    for (int i = 0; i < kEntries; ++i) {
        // The lambda copies the member pointer, because the array is a local that is gone when the
        // button is tapped.
        auto handler = handlers[i];
        OnTouchEnded(entryButton(i), [this, handler] { (this->*handler)(); });
    }
    return true;
}

eng::ui::Button* CEventCopyLayer::entryButton(int i) const {
    // Null covers a missing list, a missing item and an item that is not a button, so callers test
    // the result.
    return m_pList ? dynamic_cast<eng::ui::Button*>(m_pList->getItem(i)) : nullptr;
}

void CEventCopyLayer::onEnter() {
    OpenDifferentLayerNoviceGuide();
    CGameBaseLayer::onEnter();
    ShowMainBottomLayer(this);
    // The locks are worked out on every entry, since the player may have gained levels since the
    // last one.
    initItem();
    m_bFingerPlaced = 0;
    m_bMaterialFinger = 0;
    m_iMaterialSlot = 0;
}

void CEventCopyLayer::onExit() {
    HideMainBottomLayer();
    CGameBaseLayer::onExit();
    hideFinger();
    // A row that was never drawn is dropped here and cannot place a finger on a later visit.
    m_pOpenRow = nullptr;
}

void CEventCopyLayer::initItem() {
    const int level = PlayerLevel();
    for (int i = 0; i < kEntries; ++i) {
        eng::ui::Button* button = entryButton(i);
        if (!button) continue;
        const int limit = LevelLimit(kLevelKey[i]);
        const bool locked = level < limit;
        // The colour is set both ways, so an entry unlocked since the last visit turns white
        // again.
        button->setColor(locked ? kGrey : kWhite);
        auto* label = dynamic_cast<eng::ui::Label*>(button->getChildByTag(EventCopyLayout::kLockLabelTag));
        if (!label) continue;
        label->setVisible(locked);
        if (locked) label->setText(Game::FormatGameStringInt(kLockedString, limit));
    }
}

void CEventCopyLayer::visit() {
    // The flag allows one finger per stay: a further row handed over later waits unused until
    // onExit drops it.
    if (m_pOpenRow && !m_bFingerPlaced) placeFinger();
    CGameBaseLayer::visit();
}

void CEventCopyLayer::placeFinger() {
    const int entry = m_pOpenRow->aiValue[1];
    // The row is consumed before anything can fail. Otherwise a bad entry number would be tried
    // and logged again at every draw.
    m_pOpenRow = nullptr;
    m_bFingerPlaced = 1;
    // Entry numbers start at 1 and list indexes at 0, so entry 6 is button 5.
    eng::ui::Button* button = entry >= 1 && entry <= kEntries ? entryButton(entry - 1) : nullptr;
    if (!button) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "unlock row entry %d is not one of the hub's %d entries", entry, kEntries);
        return;
    }
    // The item becomes the first visible one: its top at the top of the list's view.
    if (eng::ui::Layout* inner = m_pList->getInnerContainer()) {
        const float viewHeight = m_pList->getContentSize().height;
        const float innerHeight = inner->getContentSize().height;
        // The position refers to the anchor point, so the part above it is added: y 100, height 80
        // and anchor 0.5 give a top of 140.
        const float itemTop = button->getPosition().y + button->getContentSize().height * (1.0f - button->getAnchorPoint().y);
        // With a view of 400 and an inner height of 900, an item top at 700 gives y = -300. The
        // clamps keep y within -500 to 0, so the list never scrolls past its ends. The lower clamp
        // comes last and wins when the content is shorter than the view: an inner height of 300
        // gives y = 100, which keeps the content at the top.
        float y = viewHeight - itemTop;
        if (y > 0) y = 0;
        if (y < viewHeight - innerHeight) y = viewHeight - innerHeight;
        inner->setPosition(eng::Vec2(inner->getPosition().x, y));
    }
    eng::Armature* finger = Game::g_pIndicateArmature;
    if (!finger) return;
    finger->setVisible(true);
    // This must follow the scroll, which moves the button on screen. The button's position is in
    // its parent's space, so it goes through world space into that of the layout root.
    const eng::Vec2 world = button->getParent() ? button->getParent()->convertToWorldSpace(button->getPosition()) : button->getPosition();
    finger->setPosition(m_pLayoutRoot->convertToNodeSpace(world));
}

void CEventCopyLayer::SetMaterialFinger(int slot) {
    // The slot counts from 1, as JudgeActivityOpen on the material page compares it with its index
    // plus one.
    m_bMaterialFinger = 1;
    m_iMaterialSlot = slot;
}

void CEventCopyLayer::GoGoldActivity() {
    // No level is tested here; OnEvent_GoldActivity does that before it calls.
    const int id = firstActivity([](int activity) { return Battle::IsGoldActivity(activity); });
    if (id != 0) CreateChallengeLayer(static_cast<unsigned short>(id));
}

void CEventCopyLayer::OnEvent_MaterialActivity() {
    EventSystem::Sound::playEffect(kClickSound);
    hideFinger();
    if (g_GuideId == kMaterialGuideStep && g_pGrayBackground) g_pGrayBackground->AddArrowGuideStep();
    if (!reached(kLevelKey[0], kBelowLevelTip)) return;
    // The page opens only when at least one material activity is on record; otherwise the tap ends
    // with the click sound.
    if (firstActivity([](int activity) { return Battle::IsMaterialActivity(activity); }) != 0)
        Game::CRootScene::OpenInterface(Game::UILT_EventMaterial);
}

void CEventCopyLayer::OnEvent_GoldActivity() {
    EventSystem::Sound::playEffect(kClickSound);
    hideFinger();
    if (reached(kLevelKey[1], kBelowLevelTip)) GoGoldActivity();
}

void CEventCopyLayer::OnEvent_Myserious_Treasure() {
    EventSystem::Sound::playEffect(kClickSound);
    hideFinger();
    Battle::sendEnterTreasureLayerMsg();
}

void CEventCopyLayer::OnEvent_Wizard() {
    EventSystem::Sound::playEffect(kClickSound);
    hideFinger();
    if (reached(kLevelKey[3], kLevelTip)) Game::CRootScene::OpenInterface(Game::UILT_EventWizard);
}

void CEventCopyLayer::OnEvent_KillBoss() {
    EventSystem::Sound::playEffect(kClickSound);
    hideFinger();
    Battle::sendEnterKillBossShowLayerMsg();
}

void CEventCopyLayer::OnEvent_Crazy_Adventure() {
    EventSystem::Sound::playEffect(kClickSound);
    hideFinger();
    Battle::EnterCrazyAdventureLayer();
}

}  // namespace Dunmarrow
