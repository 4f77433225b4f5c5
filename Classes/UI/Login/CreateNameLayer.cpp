/*
 * Runs the screen where a player names a new role. init() wires the buttons, entering the screen
 * builds the figure for the current gender, and a new name reaches the label either from the
 * random button or from the input dialog. The dialog's text waits in m_strPendingInput until
 * update() moves it over. Confirm reads the label alone, checks it with CheckRoleName, stores it
 * and then sends the creation request, so the label is the single source of the name.
 */
#include "UI/Login/CreateNameLayer.h"

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/CharSet.h"
#include "Core/TextUtil.h"
#include "Data/doc/EffectData.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/LoginRoad.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/WordFilters.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/armature/armature.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
using eng::ui::TouchEventType;
namespace L = LoginLayouts;

// CheckRoleName returns the first three numbers and Btn_Confirm hands them straight to GameString,
// so they must match the string table, and none of them may be 0, which means the name passed.
enum EString : unsigned { kStrForbidden = 1, kStrTooShort = 2, kStrTooLong = 3, kStrInputHint = 174, kStrInputTitle = 175 };
constexpr size_t kShortest = 4;
constexpr size_t kLongest = 18;
constexpr uint16_t kFirstGuideStep = 1000;
constexpr int kGender1Effect = 42;
constexpr int kGender0Effect = 44;

template <class F>
void bind(eng::ui::Widget* root, const char* path, CCreateNameLayer* self, F handler) {
    if (eng::ui::Widget* w = L::FindWidget(root, path))
        w->addTouchEventListener([self, handler](eng::Ref* s, TouchEventType t) { (self->*handler)(s, t); });
}
}  // namespace

// Both limits count bytes, not characters: six three-byte characters make 18 and fit, seven make
// 21 and give 3. A name that breaks several rules reports the first one tested, so a forbidden
// word hides a wrong length.
unsigned CheckRoleName(const std::string& name) {
    if (g_IsIncludeForbidWords(name.c_str())) return kStrForbidden;
    int32_t length = 0, bad = 0;
    if (!IsLegalUtf8String(name.c_str(), length, bad)) return kStrForbidden;
    if (name.size() < kShortest) return kStrTooShort;
    if (name.size() > kLongest) return kStrTooLong;
    return 0;
}

CCreateNameLayer::CCreateNameLayer() { logCreateNow("CCreateNameLayer", this, __FUNCTION__, __LINE__); }

CCreateNameLayer::~CCreateNameLayer() {
    // The registered dialog callback captures this layer, so it must be dropped before the object
    // goes.
    LoginUi::DropInputOwner(this);
    delRoleArmature();
    logDestroyNow("CCreateNameLayer", this, __FUNCTION__, __LINE__);
}

bool CCreateNameLayer::init() {
    initializeLayerFromJsonFile(L::kNameFile);
    bind(m_pLayoutRoot, L::kNameConfirmBtn, this, &CCreateNameLayer::Btn_Confirm);
    bind(m_pLayoutRoot, L::kNameRandomBtn, this, &CCreateNameLayer::Btn_RandomName);
    bind(m_pLayoutRoot, L::kNameBackBtn, this, &CCreateNameLayer::PreBtn);
    bind(m_pLayoutRoot, L::kNameEntryBtn, this, &CCreateNameLayer::InputBtn);
    if (eng::ui::Widget* entry = L::FindWidget(m_pLayoutRoot, L::kNameEntryBtn)) entry->setTouchEnabled(true);
    m_pField = L::Find<eng::ui::TextField>(m_pLayoutRoot, L::kNameField);
    if (m_pField) {
        m_pField->setVisible(false);
        m_pField->setTouchEnabled(false);
    }
    m_pNameLabel = L::Find<eng::ui::Label>(m_pLayoutRoot, L::kNameLabel);
    if (m_pNameLabel) {
        m_pNameLabel->setText("");
        m_pNameLabel->setVisible(true);
    }
    return true;
}

void CCreateNameLayer::onEnter() {
    scheduleUpdate();
    eng::Layer::onEnter();
    // Removing first keeps a single figure when the screen is entered again, and the new one
    // follows the gender held at that moment.
    delRoleArmature();
    addRoleArmature();
}

void CCreateNameLayer::onExit() {
    unscheduleUpdate();
    LoginUi::DropInputOwner(this);
    m_guard.Release();
    delRoleArmature();
    CGameBaseLayer::onExit();
}

void CCreateNameLayer::update(float) {
    if (!m_bInputReady) return;
    m_bInputReady = false;
    if (m_pNameLabel) m_pNameLabel->setText(m_strPendingInput);
}

void CCreateNameLayer::addRoleArmature() {
    const bool gender1 = Data::g_PlayerGender == 1;
    const int effect = gender1 ? kGender1Effect : kGender0Effect;
    m_pFigure = LoginUi::CreateLoopingEffect(effect, 384, 625);
    if (!m_pFigure) return;
    m_iFigureEffect = effect;
    // A negative x scale mirrors the figure, so the other gender's effect is flipped but keeps the
    // same size.
    if (gender1) m_pFigure->setScale(0.8f);
    else m_pFigure->setScale(-0.8f, 0.8f);
    if (m_pLayoutRoot) m_pLayoutRoot->addNode(m_pFigure, kFigureZ, kFigureTag);
    else addChild(m_pFigure, kFigureZ, kFigureTag);
}

void CCreateNameLayer::delRoleArmature() {
    if (!m_pFigure) return;
    m_pFigure->removeFromParentAndCleanup(true);
    m_pFigure = nullptr;
    // The id saved at creation is used because g_PlayerGender could have changed since, and the
    // file of the wrong effect would then be removed.
    if (CEffectAnimationData* effects = LoginUi::Effects()) effects->removeArmatureFile(m_iFigureEffect);
    m_iFigureEffect = 0;
}

void CCreateNameLayer::InputBtn(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    LoginUi::RegisterInputOwner(this, [this] { GetInputValue(); });
    Platform::OpenInputText(Game::GameString(kStrInputTitle), Game::GameString(kStrInputHint),
                            m_pNameLabel ? m_pNameLabel->getStringValue() : std::string());
}

void CCreateNameLayer::GetInputValue() {
    m_strPendingInput = Platform::GetInputString();
    m_bInputReady = true;
}

void CCreateNameLayer::Btn_RandomName(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !GGameDataMgr || !GGameDataMgr->IsLoaded()) return;
    // The random name replaces whatever the label held and still has to pass CheckRoleName on
    // confirm.
    if (m_pNameLabel) m_pNameLabel->setText(GGameDataMgr->m_RoleNameBaseData.GetRoleNameBase());
}

void CCreateNameLayer::PreBtn(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_PlayerSelect);
}

void CCreateNameLayer::Btn_Confirm(eng::Ref*, TouchEventType type) {
    if (type != TouchEventType::Ended || !m_guard.IsFree()) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    const std::string name = m_pNameLabel ? m_pNameLabel->getStringValue() : std::string();
    if (const unsigned failed = CheckRoleName(name)) {
        Game::CRootScene::ShowSystemTips(Game::GameString(failed));
        return;
    }
    appStrcpy(Data::g_szCreateName, name.c_str(), sizeof Data::g_szCreateName);
    // Taken only after the checks, so a refused name can be corrected and confirmed at once, and
    // before createRole(), so an answer that follows counts as newer than the press.
    m_guard.Take();
    GameNet::createRole();
    std::string device;
    Platform::getPhoneInfo(device);
    GameNet::sendPhoneInfo(device.empty() ? "none" : device.c_str());
    g_iPlayStartAnumationState = g_iFreshmanGuideStatus == 1 ? 0 : 2;
    g_GuideId = kFirstGuideStep;
    Data::g_bCreateRole = 1;
}

}  // namespace Dunmarrow
