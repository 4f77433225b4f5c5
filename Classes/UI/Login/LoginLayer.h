/*
 * Declares a layer that offers two ways to log in, each with its own panel, and switches between
 * them through touch handlers. The handlers share the (sender, touch type) shape of the engine's
 * touch listeners, so they can be bound to buttons directly. The layer keeps plain pointers to the
 * widgets of its layout, and the getters hand these out as they are.
 */
#pragma once
// The login screen (interface 1): an own account and password, or the channel SDK's login.
// The password lives only in the password-mode field and the login's password buffer.
#include <string>

#include "Engine/GameLayer.h"
#include "UI/Login/LoginCommon.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Button;
class Label;
class TextField;
}

namespace Dunmarrow {

// Every byte an ASCII letter, a digit, '_', '.' or '@'; an empty text is legal.
bool IsTheStringLegal(const char* text);

class CLoginLayer : public CGameBaseLayer {
public:
    // The new layer is autoreleased: a caller that means to keep it must add it to a parent or
    // retain it.
    static CLoginLayer* create() { return eng::createAutoreleased<CLoginLayer>(); }
    CLoginLayer();
    ~CLoginLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void ShiftSDKBtn();
    void GetInputValue();
    void AccountInputBtn(eng::Ref* sender, eng::ui::TouchEventType type);
    void EnterGameBtn(eng::Ref* sender, eng::ui::TouchEventType type);
    void loginByPlatromSDK(eng::Ref* sender, eng::ui::TouchEventType type);
    void switchSDKAccount(eng::Ref* sender, eng::ui::TouchEventType type);
    void ChangeBtn(eng::Ref* sender, eng::ui::TouchEventType type);

    // These return the stored pointers unchecked, so a caller must be ready for null, and must not
    // delete what it gets.
    eng::ui::Label* getAccountLabel() const { return m_pAccountLabel; }
    eng::ui::TextField* getPasswordField() const { return m_pPasswordField; }
    eng::ui::Widget* getAccountPanel() const { return m_pAccountPanel; }
    eng::ui::Widget* getSdkPanel() const { return m_pSdkPanel; }
    eng::ui::Button* getEnterButton() const { return m_pEnterBtn; }
    eng::ui::Button* getSdkLoginButton() const { return m_pSdkLoginBtn; }

private:
    void prefillLastLogin();

    // Null until a lookup fills them. In the layout paths the SDK buttons lie under the SDK panel
    // (5/1 and 5/2 under 5) and the account widgets under the account panel, so hiding a panel
    // hides its widgets too.
    eng::ui::Label* m_pPlatformLabel = nullptr;
    eng::ui::Button* m_pChangeBtn = nullptr;
    eng::ui::Widget* m_pSdkPanel = nullptr;
    eng::ui::Button* m_pSdkLoginBtn = nullptr;
    eng::ui::Button* m_pSdkSwitchBtn = nullptr;
    eng::ui::Widget* m_pAccountPanel = nullptr;
    eng::ui::Button* m_pEnterBtn = nullptr;
    eng::ui::Button* m_pAccountBtn = nullptr;
    eng::ui::Label* m_pAccountLabel = nullptr;
    eng::ui::TextField* m_pPasswordField = nullptr;
    eng::ui::TextField* m_pAccountField = nullptr;

    std::string m_strPendingInput;
    uint8_t m_bInputReady = 0;
    uint8_t m_bReady = 0;
    int m_iPlatformSetIndex = 0;
    LoginUi::CPressGuard m_guard;
};

}  // namespace Dunmarrow
