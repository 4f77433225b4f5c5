/*
 * Fills the race's result board from values that others have already stored: the race manager's
 * own totals, the g_iRcvMagic globals and the player data. It requests nothing itself, so these
 * must be set before the layer is entered. Its one button leads back to the wizard race page.
 */
#include "UI/Wizard/WizardEndLayer.h"

#include <cstdio>
#include <string>

#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameReplyHandlers.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/Common/WidgetHelpers.h"
#include "UI/Wizard/WizardLayouts.h"
#include "engine/ui/text_widgets.h"

namespace Dunmarrow {

namespace {
constexpr unsigned kRaceTimeString = 111;
}

CWizardEndLayer::CWizardEndLayer() { logCreateNow("CWizardEndLayer", this, __FUNCTION__, __LINE__); }

CWizardEndLayer::~CWizardEndLayer() { logDestroyNow("CWizardEndLayer", this, __FUNCTION__, __LINE__); }

bool CWizardEndLayer::init() {
    if (!eng::Layer::init()) return false;
    if (!initializeLayerFromJsonFile(WizardEndLayout::kFile, true)) return false;
    // No click sound on this button.
    OnTouchEnded(LoginLayouts::FindWidget(m_pLayoutRoot, WizardEndLayout::kButton),
                 [] { Game::CRootScene::OpenInterface(Game::UILT_EventWizard); });
    return true;
}

// The labels are filled on each entry, not in init, so a layer entered again shows the current
// values.
void CWizardEndLayer::onEnter() {
    CGameBaseLayer::onEnter();
    EventSystem::Sound::playMusic(kMusic);
    initLayer();
}

void CWizardEndLayer::initLayer() {
    const CEventWizardManager& race = *CEventWizardManager::sharedEventWizardManager();
    char seconds[32];
    // Milliseconds become seconds with two decimals: 83456 gives "83.46".
    std::snprintf(seconds, sizeof seconds, "%.2f", g_iRcvMagicTotalTime / 1000.0);
    // The order must follow WizardEndLayout::kLabel, since text i goes to label i; moving an entry
    // here without moving its path puts a value under the wrong heading.
    const std::string texts[7] = {
        Game::FormatGameString(kRaceTimeString, {race.getSelfTotalTime() / 1000.0f}),
        std::to_string(race.getSelfRank()),
        std::to_string(g_iRcvMagicScore),
        std::to_string(g_iRcvMagicGold),
        seconds,
        std::to_string(static_cast<int32_t>(Data::g_player.GetPlayerData().dwWizardScore)),
        std::to_string(g_iRcvMagicTotalRank),
    };
    // A label the layout lacks is skipped and the others are still filled.
    for (int i = 0; i < 7; ++i)
        if (auto* label = LoginLayouts::Find<eng::ui::Label>(m_pLayoutRoot, WizardEndLayout::kLabel[i]))
            label->setText(texts[i]);
}

}  // namespace Dunmarrow
