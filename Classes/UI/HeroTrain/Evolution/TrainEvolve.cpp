#include "UI/HeroTrain/Evolution/TrainEvolve.h"

#include "UI/HeroTrain/Evolution/EvolutionLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterTrainEvolvePage() {
    RegisterHeroTrainPage(kTrainTabEvolution, [] {
        SHeroTrainPage page;
        CEvolutionLayer* layer = CEvolutionLayer::create();
        if (!layer) return page;
        page.node = layer;
        // By the pointer, not the layer: the fill must never reach a page that has gone.
        page.fill = [] {
            if (CEvolutionLayer* live = GetEvolutionLayer()) live->SetEvoInfo();
        };
        return page;
    });
    // Acts only while the page exists.
    RegisterPopupFactory(kEvolutionPageMaterialsRefresh, [](const std::any&) {
        if (CEvolutionLayer* page = GetEvolutionLayer()) page->SetCurMaterialNum();
    });
}

}  // namespace Dunmarrow
