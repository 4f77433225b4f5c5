/*
 * Runs the account login screen. init() finds the widgets, prefills the last login in two of the
 * login states and shows either the account panel or the SDK panel, depending on the platform id.
 * A typed account travels from the input dialog through m_strPendingInput to the label in
 * update(), while the password stays in its own field. Enter collects both, checks them, stores
 * them with initializeLoginInfo and only then connects, with a press guard against repeated
 * attempts.
 */
#include "UI/Login/LoginLayer.h"

#include <cstring>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Config/LoginInfoFile.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/LoginRoad.h"
#include "Data/login/LoginValues.h"
#include "Platform/PlatformBridge.h"
#include "UI/Login/LoginLayouts.h"
#include "UI/Tips/NetDelayLayer.h"
#include "engine/console.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {

using eng::ui::TouchEventType;
namespace L = LoginLayouts;

constexpr size_t kMinAccount = 4;
constexpr size_t kMaxAccount = 24;

enum EString : unsigned {
    kStrBothEmpty = 4, kStrAccountEmpty = 5, kStrPasswordEmpty = 6, kStrAccountIllegal = 183, kStrAccountLength = 184,
    kStrInputHint = 177, kStrInputTitle = 176,
};

// Bytes of 0x80 and above match none of the ranges, so any multi-byte UTF-8 character makes an
// account illegal, as do spaces and hyphens.
bool legalByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '@';
}

// The first failing check's string, or 0 when the entry may go on.
unsigned firstFailingCheck(const std::string& account, const std::string& password) {
    // Both entries empty is tested first, otherwise it would be reported as a missing account
    // alone. Length goes before characters: "a b" has three bytes and gets 184, while "ab c" has
    // four and gets 183. The password is only tested for being present.
    if (account.empty() && password.empty()) return kStrBothEmpty;
    if (account.empty()) return kStrAccountEmpty;
    if (password.empty()) return kStrPasswordEmpty;
    if (account.size() < kMinAccount || account.size() > kMaxAccount) return kStrAccountLength;
    if (!IsTheStringLegal(account.c_str())) return kStrAccountIllegal;
    return 0;
}

template <class F>
void bind(eng::ui::Widget* widget, CLoginLayer* self, F handler) {
    // The listener keeps a bare pointer to the layer, so it must not fire after the layer is
    // destroyed. A widget missing from the layout is skipped and gets no listener.
    if (widget) widget->addTouchEventListener([self, handler](eng::Ref* s, TouchEventType t) { (self->*handler)(s, t); });
}

}  // namespace

bool IsTheStringLegal(const char* text) {
    // Null and empty text both count as legal; firstFailingCheck refuses an empty account before
    // it gets here.
    if (!text) return true;
    for (const char* p = text; *p; ++p)
        if (!legalByte(static_cast<unsigned char>(*p))) return false;
    return true;
}

CLoginLayer::CLoginLayer() { logCreateNow("CLoginLayer", this, __FUNCTION__, __LINE__); }

CLoginLayer::~CLoginLayer() {
    LoginUi::DropInputOwner(this);
    logDestroyNow("CLoginLayer", this, __FUNCTION__, __LINE__);
}

bool CLoginLayer::init() {
    initializeLayerFromJsonFile(L::kLoginFile);
    m_bReady = 1;
    m_pPlatformLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kLoginPlatformLabel);
    m_pChangeBtn = L::Find<eng::ui::Button>(m_pLayoutRoot, L::kLoginChangeBtn);
    m_pSdkPanel = L::FindWidget(m_pLayoutRoot, L::kLoginSdkPanel);
    m_pSdkLoginBtn = L::Find<eng::ui::Button>(m_pLayoutRoot, L::kLoginSdkBtn);
    m_pSdkSwitchBtn = L::Find<eng::ui::Button>(m_pLayoutRoot, L::kLoginSdkSwitchBtn);
    m_pAccountPanel = L::FindWidget(m_pLayoutRoot, L::kLoginAccountPanel);
    m_pEnterBtn = L::Find<eng::ui::Button>(m_pLayoutRoot, L::kLoginEnterBtn);
    m_pAccountBtn = L::Find<eng::ui::Button>(m_pLayoutRoot, L::kLoginAccountBtn);
    m_pAccountLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kLoginAccountLabel);
    m_pPasswordField = L::Find<eng::ui::TextField>(m_pLayoutRoot, L::kLoginPasswordField);
    m_pAccountField = L::Find<eng::ui::TextField>(m_pLayoutRoot, L::kLoginAccountField);

    bind(m_pChangeBtn, this, &CLoginLayer::ChangeBtn);
    bind(m_pSdkLoginBtn, this, &CLoginLayer::loginByPlatromSDK);
    bind(m_pSdkSwitchBtn, this, &CLoginLayer::switchSDKAccount);
    bind(m_pEnterBtn, this, &CLoginLayer::EnterGameBtn);
    bind(m_pAccountBtn, this, &CLoginLayer::AccountInputBtn);
    if (m_pPasswordField) m_pPasswordField->setPasswordEnabled(true);

    const bool multiPlatform = g_bOpenMultiPlatformKey != 0;
    if (m_pPlatformLabel) m_pPlatformLabel->setVisible(multiPlatform);
    if (m_pChangeBtn) m_pChangeBtn->setEnabled(multiPlatform);
    LoginUi::SetWidgetShown(m_pSdkSwitchBtn, false);
    // Must come after the widget lookups, since prefillLastLogin() fills the label and the field
    // and skips whichever is null.
    if (g_iLoginStatus == 1 || g_iLoginStatus == 2) prefillLastLogin();
    m_bInputReady = 0;
    m_iPlatformSetIndex = 0;
    ShiftSDKBtn();
    // ShiftSDKBtn() may just have written entry 0 of g_PlatformSet into this label; this later
    // write makes the selected platform's name the one shown.
    if (multiPlatform && m_pPlatformLabel) m_pPlatformLabel->setText(g_SelectPlatformName);
    return true;
}

void CLoginLayer::prefillLastLogin() {
    // The held password is wiped once the last login is sealed again, so a screen built later in
    // the run (after a logout or an account switch) unseals it from the file, as a launch does.
    if (Data::g_szLoginPassword[0] == '\0') Config::loadLastLoginInfo();
    if (m_pPasswordField) m_pPasswordField->setText(Data::g_szLoginPassword);
    if (m_pAccountLabel) m_pAccountLabel->setText(Data::g_szLoginAccount);
    // Enter takes the password from the field again.
    Data::WipeLoginPassword();
}

void CLoginLayer::ShiftSDKBtn() {
    // Platform id 0 uses the account panel and any other id swaps in the SDK panel, so the two are
    // never switched on together.
    const bool ownAccount = Config::g_iPlatfromID == 0;
    LoginUi::SetWidgetShown(m_pAccountPanel, ownAccount);
    LoginUi::SetWidgetShown(m_pSdkPanel, !ownAccount);
    if (g_bOpenMultiPlatformKey && !g_PlatformSet.empty() && m_pPlatformLabel &&
        m_iPlatformSetIndex >= 0 && static_cast<size_t>(m_iPlatformSetIndex) < g_PlatformSet.size())
        m_pPlatformLabel->setText(g_PlatformSet[static_cast<size_t>(m_iPlatformSetIndex)]);
}

void CLoginLayer::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
}

void CLoginLayer::onExit() {
    unscheduleUpdate();
    LoginUi::DropInputOwner(this);
    m_guard.Release();
    CGameBaseLayer::onExit();
}

void CLoginLayer::update(float) {
    if (!m_bInputReady) return;
    m_bInputReady = 0;
    if (m_pAccountLabel) m_pAccountLabel->setText(m_strPendingInput);
}

void CLoginLayer::AccountInputBtn(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    LoginUi::RegisterInputOwner(this, [this] { GetInputValue(); });
    Platform::OpenInputText(Game::GameString(kStrInputTitle), Game::GameString(kStrInputHint),
                            m_pAccountLabel ? m_pAccountLabel->getStringValue() : std::string());
}

void CLoginLayer::GetInputValue() {
    // The answer is only stored here; the label changes at the next update(), and a second answer
    // before then replaces the first.
    m_strPendingInput = Platform::GetInputString();
    m_bInputReady = 1;
    const std::string shown = m_pAccountLabel ? m_pAccountLabel->getStringValue() : std::string();
    eng::Console::writef("CLoginLayer:Len=%d, %s", static_cast<int>(shown.size()), shown.c_str());
}

void CLoginLayer::loginByPlatromSDK(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || Config::g_iPlatfromID == 0) return;
    Platform::doSdkLogin();
    AddNetDelayLayer(true);
}

void CLoginLayer::switchSDKAccount(eng::Ref*, TouchEventType) {}
void CLoginLayer::ChangeBtn(eng::Ref*, TouchEventType) {}

void CLoginLayer::EnterGameBtn(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !m_bReady || !m_guard.IsFree()) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    const std::string password = m_pPasswordField ? m_pPasswordField->getStringValue() : std::string();
    std::string account;
    // With id 0 the account is read from the label that the input dialog fills, otherwise from the
    // separate account field. A missing widget leaves the account empty, which the checks then
    // refuse.
    if (Config::g_iPlatfromID == 0) {
        if (m_pAccountLabel) account = m_pAccountLabel->getStringValue();
    } else if (m_pAccountField) {
        account = m_pAccountField->getStringValue();
    }
    if (const unsigned failed = firstFailingCheck(account, password)) {
        Game::CRootScene::ShowSystemTips(Game::GameString(failed));
        return;
    }
    Data::initializeLoginInfo(account.c_str(), password.c_str());
    // Taken before connecting, so the removal count it stores predates any answer to this attempt.
    // A failed check returns earlier and leaves the guard free.
    m_guard.Take();
    GameNet::connectLoginServer();
}

}  // namespace Dunmarrow
