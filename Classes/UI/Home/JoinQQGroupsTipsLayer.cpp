/*
 * Shows a small pop-up with two group numbers from the configuration and a button that hands the
 * first group's key to the platform. Touches pass two stages: the layer's own handler claims those
 * outside the join button, and the ones it declines go on to the widgets at the next priority.
 * onEnter and onExit add and remove that handler, so it is in place just while the pop-up is on
 * screen.
 */
#include "UI/Home/JoinQQGroupsTipsLayer.h"

#include "Config/GameConfig.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "Platform/PlatformBridge.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

constexpr int kClickSound = 2;
// In layout coordinates: touches here are the join button's; touches ending outside the panel close.
const eng::Rect kJoinRect(308, 569, 124, 53);
// Spans x 170 to 587 and y 560 to 745, so the join button, x 308 to 432 and y 569 to 622, lies
// wholly inside it.
const eng::Rect kPanelRect(170, 560, 417, 185);

const SQQ_Join_Group* group(const char* key) {
    const auto it = g_QQIdMap.find(key);
    return it == g_QQIdMap.end() ? nullptr : &it->second;
}

void showGroup(eng::ui::Widget* root, const char* path, const char* key) {
    auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
    const SQQ_Join_Group* entry = group(key);
    // An unknown key leaves the text that came with the layout.
    if (label && entry) label->setText(FieldText(entry->szId, sizeof entry->szId));
}

}  // namespace

bool CJoinQQGroupsTipsLayer::init() {
    // The widgets come right after the pop-up's own delegate, which leaves them the join button.
    if (!initializeLayerFromJsonFile(QQGroupLayout::kFile, kPriority + 1)) return false;
    showGroup(m_pLayoutRoot, QQGroupLayout::kFirstGroup, "QQ1");
    showGroup(m_pLayoutRoot, QQGroupLayout::kSecondGroup, "QQ2");
    if (eng::ui::Widget* join = LoginLayouts::FindWidget(m_pLayoutRoot, QQGroupLayout::kJoinBtn)) {
        join->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) JoinBtn();
        });
    }
    return true;
}

void CJoinQQGroupsTipsLayer::onEnter() {
    CGameBaseLayer::onEnter();
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, kPriority, true);
}

void CJoinQQGroupsTipsLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    CGameBaseLayer::onExit();
}

bool CJoinQQGroupsTipsLayer::onTouchBegan(eng::Touch* touch) {
    const eng::Vec2 at = m_pLayoutRoot ? m_pLayoutRoot->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // A touch at (350, 600) is declined and reaches the button, while one at (100, 600) is
    // claimed.
    return !kJoinRect.containsPoint(at);
}

void CJoinQQGroupsTipsLayer::onTouchEnded(eng::Touch* touch) {
    const eng::Vec2 at = m_pLayoutRoot ? m_pLayoutRoot->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // This can destroy the layer, so no member may be used after it.
    if (!kPanelRect.containsPoint(at)) removeFromParentAndCleanup(true);
}

void CJoinQQGroupsTipsLayer::JoinBtn() {
    EventSystem::Sound::playEffect(kClickSound);
    const SQQ_Join_Group* entry = group("QQ1");
    if (entry) Platform::CallQQJoinFunc(FieldText(entry->szKey, sizeof entry->szKey).c_str());
}

void OpenJoinQQGroupsTipsLayer() {
    if (CJoinQQGroupsTipsLayer* layer = CJoinQQGroupsTipsLayer::create())
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(layer);
}

}  // namespace Dunmarrow
