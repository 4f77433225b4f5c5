// The training screen's seam pointer and its table of tab-page factories.
#include "UI/Seams/HeroTrainSeams.h"

#include <map>
#include <utility>

#include "Core/Logger.h"

namespace Dunmarrow {

IHeroTrainLayer* g_pHeroTrainLayer = nullptr;

namespace {
std::map<int, HeroTrainPageFactory>& pageFactories() {
    static std::map<int, HeroTrainPageFactory> factories;
    return factories;
}
}  // namespace

void RegisterHeroTrainPage(int tab, HeroTrainPageFactory factory) {
    if (factory) pageFactories()[tab] = std::move(factory);
    else pageFactories().erase(tab);
}

SHeroTrainPage CreateHeroTrainPage(int tab) {
    auto it = pageFactories().find(tab);
    if (it == pageFactories().end()) {
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "HeroTrainPage{%d} is not available", tab);
        return {};
    }
    HeroTrainPageFactory factory = it->second;  // a copy: the factory may register pages
    return factory();
}

}  // namespace Dunmarrow
