/*
 * Shows two looping figures, stores the tapped gender in Data::g_PlayerGender and moves on to the
 * name screen. A tap goes through GenderBtn into that global, and tintFigures then recolours both
 * figures from it, so the screen keeps no choice of its own. init() has to load the effect files
 * before it creates the figures, and m_bReady holds back presses until it is done.
 */
#include "UI/Login/PlayerSelectLayer.h"

#include "Data/doc/EffectData.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "UI/Login/LoginCommon.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/armature/armature.h"

namespace Dunmarrow {

namespace {
using eng::ui::TouchEventType;
namespace L = LoginLayouts;
constexpr int kFigureZ = 4;
constexpr eng::Color3B kChosen(255, 255, 255);
constexpr eng::Color3B kOther(107, 107, 107);
}  // namespace

CPlayerSelectLayer::CPlayerSelectLayer() { logCreateNow("CPlayerSelectLayer", this, __FUNCTION__, __LINE__); }

// The figures leave the scene before the effect files they were made from are removed.
CPlayerSelectLayer::~CPlayerSelectLayer() {
    for (eng::Armature*& figure : m_pFigures) {
        if (figure) figure->removeFromParentAndCleanup(true);
        figure = nullptr;
    }
    if (CEffectAnimationData* effects = LoginUi::Effects())
        effects->removeMultiArmatureFile(kFigureEffect0, kFigureEffect1, 0);
    logDestroyNow("CPlayerSelectLayer", this, __FUNCTION__, __LINE__);
}

bool CPlayerSelectLayer::init() {
    initializeLayerFromJsonFile(L::kGenderFile);
    m_bReady = false;
    if (CEffectAnimationData* effects = LoginUi::Effects())
        effects->loadMultiArmatureFileSync(kFigureEffect0, kFigureEffect1, 0);
    const auto gender = [this](eng::Ref* s, TouchEventType t) { GenderBtn(s, t); };
    for (const char* path : {L::kGenderImage0, L::kGenderImage1, L::kGenderBtn0, L::kGenderBtn1}) {
        if (eng::ui::Widget* w = L::FindWidget(m_pLayoutRoot, path)) w->addTouchEventListener(gender);
    }
    if (eng::ui::Widget* next = L::FindWidget(m_pLayoutRoot, L::kGenderNextBtn))
        next->addTouchEventListener([this](eng::Ref* s, TouchEventType t) { NextBtn(s, t); });
    // The layout's two still pictures are hidden; the looping figures created below are shown
    // instead.
    for (const char* path : {L::kGenderImage0, L::kGenderImage1}) {
        if (eng::ui::Widget* w = L::FindWidget(m_pLayoutRoot, path)) w->setVisible(false);
    }
    m_pFigures[0] = LoginUi::CreateLoopingEffect(kFigureEffect0, 212, 620);
    if (m_pFigures[0]) {
        // The negative x scale mirrors this figure; the other one keeps its direction.
        m_pFigures[0]->setScale(-0.79f, 0.79f);
        addChild(m_pFigures[0], kFigureZ);
    }
    m_pFigures[1] = LoginUi::CreateLoopingEffect(kFigureEffect1, 576, 629);
    if (m_pFigures[1]) {
        m_pFigures[1]->setScale(0.8f);
        addChild(m_pFigures[1], kFigureZ);
    }
    tintFigures();
    m_bReady = true;
    return true;
}

// Reads the global: with gender 1 stored, figure 1 turns white and figure 0 grey. A figure that
// could not be created is skipped.
void CPlayerSelectLayer::tintFigures() {
    for (int gender = 0; gender < 2; ++gender) {
        if (m_pFigures[gender]) m_pFigures[gender]->setColor(gender == Data::g_PlayerGender ? kChosen : kOther);
    }
}

void CPlayerSelectLayer::GenderBtn(eng::Ref* sender, TouchEventType type) {
    if (!m_bReady || type != TouchEventType::Ended) return;
    auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
    if (!widget) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    const int tag = widget->getTag();
    // Two pairs of tags lead to the same genders: 5 and 6 give 0 and 1, and so do 8 and 9. Tag 7
    // gives -1 and is refused below.
    const int gender = tag == 5 || tag == 6 ? tag - 5 : tag - 8;
    if (gender != 0 && gender != 1) return;
    Data::g_PlayerGender = static_cast<uint8_t>(gender);
    tintFigures();
}

// Passes no gender on, since GenderBtn has already stored it.
void CPlayerSelectLayer::NextBtn(eng::Ref*, TouchEventType type) {
    if (!m_bReady || type != TouchEventType::Ended) return;
    EventSystem::Sound::playEffect(LoginUi::kClickSound);
    Game::CRootScene::OpenInterface(Game::UILT_CreateName);
}

}  // namespace Dunmarrow
