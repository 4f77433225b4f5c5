#include "UI/HeroTrain/Breakthrough/TrainBreakPage.h"

#include <any>

#include "UI/HeroTrain/Breakthrough/TuPoLayer.h"
#include "UI/Seams/HeroOpeners.h"
#include "UI/Seams/HeroTrainSeams.h"
#include "UI/Seams/PopupRegistry.h"

namespace Dunmarrow {

void RegisterTrainBreakPage() {
    RegisterHeroTrainPage(kTrainTabBreakthrough, [] {
        SHeroTrainPage page;
        CTuPoLayer* layer = CTuPoLayer::create();
        if (!layer) return page;
        page.node = layer;
        // The screen keeps the page for its own life, so the fill may name it.
        page.fill = [layer] { layer->SetHeroTuPoInfo(); };
        return page;
    });
    RegisterPopupFactory(kBreakPageSoulsRefresh, [](const std::any&) {
        if (CTuPoLayer* page = GetTuPoLayer()) page->SetCurDebrisNum();
    });
}

}  // namespace Dunmarrow
