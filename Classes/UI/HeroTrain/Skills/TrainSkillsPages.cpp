/*
 * Registers how the two pages are created and filled, and two refreshes that other code can
 * request by name. Each factory hands back the page with a fill function, so its user needs no
 * page class.
 */
#include "UI/HeroTrain/Skills/TrainSkillsPages.h"

#include <any>

#include "UI/HeroTrain/Skills/ShengGeProLayer.h"
#include "UI/HeroTrain/Skills/SkillLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterTrainSkillsPages() {
    RegisterHeroTrainPage(kTrainTabSkills, [] {
        SkillLayer* page = SkillLayer::create();
        if (!page) return SHeroTrainPage{};
        // The function holds a bare pointer to the page and must not be called once the page is
        // destroyed.
        return SHeroTrainPage{page, [page] { page->SetSkillInfo(); }};
    });
    RegisterHeroTrainPage(kTrainTabShengGe, [] {
        CShengGeProLayer* page = CShengGeProLayer::create();
        if (!page) return SHeroTrainPage{};
        return SHeroTrainPage{page, [page] { page->SetShengGeInfo(); }};
    });
    RegisterPopupFactory(kSkillPageRefresh, [](const std::any&) {
        if (g_pSkillLayer) g_pSkillLayer->SetSkillInfo();
    });
    RegisterPopupFactory(kSkillPageShowInfoRefresh, [](const std::any&) {
        if (g_pSkillLayer) g_pSkillLayer->RefreshShowInfo();
    });
}

}  // namespace Dunmarrow
