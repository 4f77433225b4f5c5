/*
 * Connects popup names to the layers of the summon show, so that callers open them by name with a
 * std::any argument. Each factory unpacks the argument, fetches or makes its layer and passes the
 * data on; an argument of another type is logged and opens nothing. Registration has to run before
 * these names are used.
 */
#include "UI/Summon/Show/SummonShowPopups.h"

#include <any>
#include <vector>

#include "GameLogic/Net/AwardFunctions.h"
#include "GameLogic/Net/ShopHandlers.h"
#include "UI/Home/HomePopups.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"
#include "UI/Summon/Show/CallHeroFirstStatgeAnimationLayer.h"
#include "UI/Summon/Show/CallOnePreviewLayer.h"
#include "UI/Summon/Show/RewardAnimationLayer.h"
#include "engine/console.h"

namespace Dunmarrow {

namespace {

using HeroList = std::vector<GameNet::SShowRaiseHero>;

void refused(const char* name, const char* takes) {
    eng::Console::writef("Popup{%s} takes %s: nothing opened", name, takes);
}

}  // namespace

void RegisterSummonShowPopups() {
    RegisterPopupFactory(kCallResultPopup, [](const std::any& argument) {
        // The pointer form of any_cast gives null on a mismatch instead of throwing. The held type
        // must match exactly: a list of another element type is refused.
        const auto* awards = std::any_cast<std::vector<GameNet::SNetDropLottery>>(&argument);
        if (!awards) return refused(kCallResultPopup, "a list of draw awards");
        if (auto* show = CCallHeroFirstStatgeAnimationLayer::ShareCallFirstStatgeAnimationInstance()) show->InitShowData(*awards);
    });
    RegisterPopupFactory(kHeroPreviewDoor, [](const std::any& argument) {
        const auto* heroes = std::any_cast<HeroList>(&argument);
        if (!heroes) return refused(kHeroPreviewDoor, "a list of heroes");
        if (auto* preview = CCallOnePreviewLayer::ShareCallShowInstance()) preview->SetOnlyShowHeroData(*heroes);
    });
    RegisterPopupFactory(kHeroPreviewBattlePopup, [](const std::any& argument) {
        const auto* heroes = std::any_cast<HeroList>(&argument);
        if (!heroes) return refused(kHeroPreviewBattlePopup, "a list of heroes");
        // Takes the same argument as the plain preview, but through the battle entry, which also
        // empties the win screen's list at the end.
        if (auto* preview = CCallOnePreviewLayer::ShareCallShowInstance()) preview->ShowHeroByBattle(*heroes);
    });
    RegisterPopupFactory(kRewardAnimationPopup, [](const std::any& argument) {
        // The list is tried first, then the kind. Only a plain int matches, so an enum or unsigned
        // value is refused.
        if (const auto* heroes = std::any_cast<HeroList>(&argument)) return Dunmarrow::OpenRewardAnimationLayer(*heroes);
        if (const auto* kind = std::any_cast<int>(&argument)) return Dunmarrow::OpenRewardAnimationLayer(*kind);
        refused(kRewardAnimationPopup, "a list of heroes or an int kind");
    });
}

}  // namespace Dunmarrow
