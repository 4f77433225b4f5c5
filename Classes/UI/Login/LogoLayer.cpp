/*
 * Shows the start-up progress and sets the next start-up step going. Updates wait until one brings
 * elapsed time, which sends the patching message; from the following update on, each one copies
 * the shared loading counters to the bar. The layer only reads those counters and writes the
 * resulting share to g_fLoadPercent.
 */
#include "UI/Login/LogoLayer.h"

#include <algorithm>

#include "Data/doc/GameDataManager.h"
#include "Data/doc/Property.h"
#include "Event/EventMsg.h"
#include "Event/cb/GameSound.h"
#include "UI/Common/LoadingWords.h"
#include "UI/Login/LoginLayouts.h"
#include "engine/ui/bar_widgets.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
// Values of g_iLoadResourceType. In any other phase the last computed share stays on the bar.
constexpr int kTablePhase = 1;
constexpr int kSoundPhase = 2;
}  // namespace

CLogoLayer::CLogoLayer() { logCreateNow("CLogoLayer", this, __FUNCTION__, __LINE__); }
CLogoLayer::~CLogoLayer() { logDestroyNow("CLogoLayer", this, __FUNCTION__, __LINE__); }

bool CLogoLayer::init() {
    initializeLayerFromJsonFile(LoginLayouts::kLogoFile);
    m_pInfoLabel = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, LoginLayouts::kLogoLabel);
    m_pLoadingBar = LoginLayouts::Find<eng::ui::LoadingBar>(m_pLayoutRoot, LoginLayouts::kLogoBar);
    if (m_pInfoLabel) m_pInfoLabel->setVisible(false);
    m_bFirstUpdate = true;
    m_fElapsed = 0;
    return true;
}

void CLogoLayer::onEnter() {
    // Updates run only between onEnter and onExit, which schedule and unschedule them.
    eng::Layer::onEnter();
    scheduleUpdate();
}

void CLogoLayer::onExit() {
    unscheduleUpdate();
    CGameBaseLayer::onExit();
}

void CLogoLayer::update(float dt) {
    if (m_bFirstUpdate) {
        m_fElapsed += dt;
        // A frame without time only waits; the first one with time starts the next step.
        if (m_fElapsed > 0) {
            m_fElapsed = 0;
            // Cleared before the message goes out, so the message is sent once per layer.
            m_bFirstUpdate = false;
            EventSystem::Game::generatePatchingMsg();
        }
        return;
    }
    SetLoadBar();
}

void CLogoLayer::SetLoadBar() {
    const int phase = g_iLoadResourceType.load();
    if (phase == kTablePhase) {
        const int all = g_iLoadAllDataNum.load();
        // A total of 0 would divide by zero, so the old share is kept until the total is known.
        // With 30 of 120 loads done the share is 0.25 and the bar shows 25.
        if (all > 0) g_fLoadPercent = static_cast<float>(g_iLoadDataNum.load()) / static_cast<float>(all);
    } else if (phase == kSoundPhase) {
        // Without a data manager the row count is 0, which likewise leaves the share alone.
        const int rows = GGameDataMgr ? GGameDataMgr->m_SoundBaseData.getSoundNum() : 0;
        if (rows > 0) g_fLoadPercent = static_cast<float>(g_iLoadSoundNum) / static_cast<float>(rows);
    }
    // The table phase counts more loads than its total near the end: the bar stops at full.
    if (m_pLoadingBar) m_pLoadingBar->setPercent(std::clamp(g_fLoadPercent * 100.0f, 0.0f, 100.0f));
}

}  // namespace Dunmarrow
