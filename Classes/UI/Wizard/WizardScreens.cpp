/*
 * Connects the race screens to the rest of the game through one shared manager, which serves as
 * the global race data and also receives the pop-up opener.
 */
#include "UI/Wizard/WizardScreens.h"

#include "Engine/GameScene.h"
#include "UI/Activity/WizardRaceState.h"
#include "UI/Seams/BattleReplySeams.h"
#include "UI/Wizard/EventWizardLayer.h"
#include "UI/Wizard/WizardEndLayer.h"
#include "UI/Wizard/WizardJoinLayer.h"

namespace Dunmarrow {

void RegisterWizardScreens() {
    CEventWizardManager* race = CEventWizardManager::sharedEventWizardManager();
    g_pWizardRaceData = race;
    race->setHeatResult(WizardJoinLayerOpener());
    // The layer is made when the factory runs, not here; the cast gives the lambda the base
    // pointer as its return type.
    Game::RegisterInterfaceFactory(Game::UILT_EventWizard,
                                   [] { return static_cast<eng::Node*>(CEventWizardLayer::create()); });
    Game::RegisterInterfaceFactory(Game::UILT_WizardEnd,
                                   [] { return static_cast<eng::Node*>(CWizardEndLayer::create()); });
}

}  // namespace Dunmarrow
