/*
 * Ties the login screens to their interface ids and the two notice windows to their pop-up names,
 * so other code can open them without including their classes. Registration stores factories; the
 * screens themselves are created when a factory runs.
 */
#include "UI/Login/LoginScreens.h"

#include <any>

#include "Engine/GameScene.h"
#include "UI/Login/CreateNameLayer.h"
#include "UI/Login/LoginLayer.h"
#include "UI/Login/LoginSelectServerLayer.h"
#include "UI/Login/LogoLayer.h"
#include "UI/Login/NoticeLayer.h"
#include "UI/Login/PlayerSelectLayer.h"
#include "UI/Login/SelectServerLayer.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

namespace {
template <class T>
void screen(unsigned id) {
    // The lambda names eng::Node as its result so that factories for different screen classes
    // share one type.
    Game::RegisterInterfaceFactory(id, [] { return static_cast<eng::Node*>(T::create()); });
}
}  // namespace

void RegisterLoginScreens() {
    screen<CLogoLayer>(Game::UILT_Logo);
    screen<CLoginLayer>(Game::UILT_Login);
    screen<SelectServerLayer>(Game::UILT_LoginSelectSever);
    screen<CLoginSelectServerLayer>(Game::UILT_ServerList);
    screen<CPlayerSelectLayer>(Game::UILT_PlayerSelect);
    screen<CCreateNameLayer>(Game::UILT_CreateName);
    RegisterPopupFactory(kNoticePopup, [](const std::any& argument) {
        CNoticeLayer* board = CNoticeLayer::create();
        if (!board) return;
        // The board joins the scene before it is placed over the screen below.
        Game::CRootScene::sharedRootScene()->Add2ndNodeChild(board);
        // any_cast matches the exact type: an empty argument, or a pointer stored as a derived
        // class, gives null here, and the board then opens without a screen below it.
        if (const auto* below = std::any_cast<CGameBaseLayer*>(&argument); below && *below)
            board->initTopLevel(*below, false);
    });
    RegisterPopupFactory(kImageNoticePopup, [](const std::any&) {
        if (CImageNoticeLayer* notice = CImageNoticeLayer::create())
            Game::CRootScene::sharedRootScene()->Add2ndNodeChild(notice);
    });
}

}  // namespace Dunmarrow
