/*
 * Registers two callbacks through which other screens reach the rank pop-ups: the first returns a
 * new list unattached, the second also puts its layer on the overlay.
 */
#include "UI/EventRank/EventRankScreens.h"

#include "UI/EventRank/EventWizardRankLayer.h"
#include "UI/EventRank/EventWizardRankRewardLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Seams/RankShopSeams.h"

namespace Dunmarrow {

void RegisterEventRankScreens() {
    RegisterEventWizardRankFactory([]() -> IEventWizardRankLayer* { return CEventWizardRankLayer::create(); });
    RegisterPopupFactory(kEventWizardRankRewardPopup, [](const std::any&) { OpenEventWizardRankRewardLayer(); });
}

}  // namespace Dunmarrow
