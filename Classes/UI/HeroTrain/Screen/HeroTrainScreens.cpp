// The training screen's entries: interface 10, the door every opener goes through after
// opening the interface, and the level-up page under tab 0.
#include "UI/HeroTrain/Screen/HeroTrainScreens.h"

#include <any>

#include "Core/Logger.h"
#include "Data/role/Hero.h"
#include "Data/role/Player.h"
#include "Engine/GameScene.h"
#include "UI/HeroTrain/Screen/EnhanceLayer.h"
#include "UI/HeroTrain/Screen/HeroTrainLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

namespace {

// The opening protocol on the open screen: fromPartner, SetSelectHero, AddSelectChildLayer.
void openTraining(const SHeroTrainJump& jump) {
    CHeroTrainLayer* screen = CHeroTrainLayer::Instance();
    if (!screen) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s: interface %d is not open", kHeroTrainPopup, Game::UILT_HeroTrain);
        return;
    }
    if (jump.fromPartner()) screen->fromPartner = true;
    Data::CHero* hero = jump.heroId ? Data::g_player.GetHero(jump.heroId) : nullptr;
    if (!hero) {
        // No hero named, or one gone since: the hero of deck position 0.
        if (jump.heroId) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "no hero %llu, deck position 0 instead", static_cast<unsigned long long>(jump.heroId));
        hero = Data::g_player.GetDeckHero(0);
    }
    screen->SetSelectHero(hero);
    screen->AddSelectChildLayer(jump.childPage);
}

}  // namespace

void RegisterEnhancePage() {
    RegisterHeroTrainPage(kTrainTabLevelUp, [] {
        CEnhanceLayer* page = CEnhanceLayer::create();
        SHeroTrainPage made;
        if (!page) return made;
        made.node = page;
        made.fill = [page] { page->SetEhanceInfo(true); };
        return made;
    });
}

void RegisterHeroTrainScreen() {
    Game::RegisterInterfaceFactory(Game::UILT_HeroTrain, [] { return static_cast<eng::Node*>(CHeroTrainLayer::create()); });
    RegisterPopupFactory(kHeroTrainPopup, [](const std::any& argument) {
        const auto* jump = std::any_cast<SHeroTrainJump>(&argument);
        if (!jump) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s needs an SHeroTrainJump", kHeroTrainPopup);
            return;
        }
        openTraining(*jump);
    });
    RegisterEnhancePage();
}

}  // namespace Dunmarrow
