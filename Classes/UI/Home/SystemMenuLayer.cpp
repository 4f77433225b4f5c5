/*
 * Shows the system menu and routes its buttons to other pop-ups. init() binds six buttons through
 * one shared wrapper that hides the pointing finger and plays the click before running the
 * handler. Some targets open over the menu, while the album replaces it. On exit the menu detaches
 * itself from boxes that still name it as their top level, then gives up its global pointer.
 */
#include "UI/Home/SystemMenuLayer.h"

#include <functional>

#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Home/HomePopups.h"
#include "UI/Home/RoleInfoLayer.h"
#include "UI/Home/SettingLayers.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Login/LoginScreens.h"
#include "UI/Login/NoticeLayer.h"
#include "UI/Seams/GiftSeams.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

CMenuLayer* g_pMenulayer = nullptr;

CMenuLayer::CMenuLayer() { DM_CLAIM_INSTANCE(g_pMenulayer, CMenuLayer); }

CMenuLayer::~CMenuLayer() { DM_DROP_INSTANCE(g_pMenulayer, CMenuLayer); }

bool CMenuLayer::init() {
    if (!initializeLayerFromJsonFile(MenuLayout::kFile, kPriority)) return false;
    // Handlers in this table must not play the click themselves, because the wrapper does.
    // CloseBtn plays its own and is therefore bound separately below; in the table it would sound
    // twice.
    const struct {
        const char* path;
        void (CMenuLayer::*handler)();
    } buttons[] = {
        {MenuLayout::kNoticeBtn, &CMenuLayer::GameNoticeBtn}, {MenuLayout::kRoleInfoBtn, &CMenuLayer::RoleInfoBtn},
        {MenuLayout::kPresentBtn, &CMenuLayer::GiftBagBtn},   {MenuLayout::kAlbumBtn, &CMenuLayer::TuJianBtn},
        {MenuLayout::kSettingBtn, &CMenuLayer::SettingBtn},   {MenuLayout::kHelpBtn, &CMenuLayer::HelpBtn},
    };
    for (const auto& b : buttons) {
        // Copied so that the callback holds the handler by value. The table is a local of init()
        // and is gone by the time a button is pressed.
        auto handler = b.handler;
        HomePopupUi::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, b.path), [this, handler] {
            // The finger first, then the click, then the button's own action.
            HomePopupUi::HideIndicateArmature();
            EventSystem::Sound::playEffect(HomePopupUi::kClickSound);
            (this->*handler)();
        });
    }
    HomePopupUi::OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, MenuLayout::kCloseBtn), [this] { CloseBtn(); });
    return true;
}

void CMenuLayer::onEnter() {
    CFilterLayer::onEnter();
    // Without gift data the dot is hidden, and the null test comes first so that the mail check is
    // not called on a null pointer.
    updateRedLabel(g_pGiftData && g_pGiftData->IsCanReadMail());
}

void CMenuLayer::onExit() {
    HomePopupUi::HideIndicateArmature();
    // A box still open over the menu (the per-login reset empties the node in order) must not
    // switch the menu's touch back on after the menu is gone.
    if (g_pNoticeLayer && g_pNoticeLayer->getTopLevel() == this) g_pNoticeLayer->initTopLevel(nullptr, true);
    // The comparison leaves alone a settings box opened through OpenSettingLayer, whose top level
    // is not this menu.
    if (g_pSettingLayer && g_pSettingLayer->getTopLevel() == this) g_pSettingLayer->initTopLevel(nullptr, true);
    leaveInstance(g_pMenulayer, this);
    CFilterLayer::onExit();
}

// Overrides the base switch to act on the menu's whole touch group. It does nothing while there is
// no group.
void CMenuLayer::setLevelTouchEnabled(bool enabled) {
    if (m_pTouchGroup) m_pTouchGroup->setTouchEnabled(enabled);
}

void CMenuLayer::GameNoticeBtn() { OpenPopup(kNoticePopup, static_cast<CGameBaseLayer*>(this)); }

void CMenuLayer::RoleInfoBtn() { OpenSelfRoleInfoLayer(); }

void CMenuLayer::GiftBagBtn() { OpenPopup(kGiftBoxDoor); }

void CMenuLayer::TuJianBtn() {
    removeFromParentAndCleanup(true);  // only the overlay node held it: only free calls follow
    OpenPopup(kAlbumDoor);
}

// Does not call OpenSettingLayer, because the box has to sit on the second overlay node, where the
// menu itself is, and needs the menu as its top level. An open box is left as it is.
void CMenuLayer::SettingBtn() {
    if (g_pSettingLayer) return;
    CSettingLayer* box = CSettingLayer::create();
    if (!box) return;
    Game::CRootScene::sharedRootScene()->Add2ndNodeChild(box);
    box->initTopLevel(this, false);
}

void CMenuLayer::HelpBtn() {}

void CMenuLayer::CloseBtn() {
    EventSystem::Sound::playEffect(HomePopupUi::kClickSound);
    removeFromParentAndCleanup(true);
}

// The dot's visible and enabled states are changed together, and IsRedLabelShown requires both. A
// layout without the dot is tolerated and reads as not shown.
void CMenuLayer::updateRedLabel(bool shown) {
    if (eng::ui::Widget* dot = LoginLayouts::FindWidget(m_pLayoutRoot, MenuLayout::kRedImage)) {
        dot->setVisible(shown);
        dot->setEnabled(shown);
    }
}

bool CMenuLayer::IsRedLabelShown() const {
    const eng::ui::Widget* dot = LoginLayouts::FindWidget(m_pLayoutRoot, MenuLayout::kRedImage);
    return dot && dot->isVisible() && dot->isEnabled();
}

// A second call while the menu is open changes nothing. The pointer is tested before creation
// because the constructor claims it.
void OpenMenuLayer() {
    if (g_pMenulayer) return;
    if (CMenuLayer* menu = CMenuLayer::create()) Game::CRootScene::sharedRootScene()->Add2ndNodeChild(menu);
}

}  // namespace Dunmarrow
