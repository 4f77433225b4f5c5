#pragma once
// The training screen (interface 10) and its five tab pages live in separate libraries. The
// screen creates each page once, through the factory the page's library registers under its tab,
// keeps it for its own life and shows it under one tag; the pages reach the screen back through
// g_pHeroTrainLayer while it exists. So neither side includes the other's headers.
#include <functional>

namespace eng {
class Node;
}

namespace Dunmarrow {
namespace Data {
class CHero;
}

class IHeroTrainLayer {
public:
    virtual ~IHeroTrainLayer() = default;
    // The hero every page shows and changes.
    virtual Data::CHero* getSelectHero() const = 0;
    // Reloads the strip around the given hero (after a breakthrough made a new one).
    virtual void SetSelectHero(Data::CHero* hero) = 0;
    // The red dots of tabs 0 to 3 (tab 4 has none; other tabs are ignored).
    virtual void SetTabRedDot(int tab, bool visible) = 0;
    virtual void CheckCuiHeroPicRedFlag(bool flag) = 0;
    virtual void UpdateTuPoInfo() = 0;
    virtual void updateQualityArmatureByEvolved() = 0;
};
extern IHeroTrainLayer* g_pHeroTrainLayer;

// One tab page as the screen holds it: its layer, made by the page's create() (autoreleased; the
// screen retains it, adds it under tag 1501 and releases it with itself), and its fill for the
// selected hero (SetEhanceInfo(true), SetSkillInfo, SetEvoInfo, SetHeroTuPoInfo, SetShengGeInfo).
struct SHeroTrainPage {
    eng::Node* node = nullptr;
    std::function<void()> fill;
};
using HeroTrainPageFactory = std::function<SHeroTrainPage()>;

enum EHeroTrainTab { kTrainTabLevelUp = 0, kTrainTabSkills = 1, kTrainTabEvolution = 2,
                     kTrainTabBreakthrough = 3, kTrainTabShengGe = 4 };

// A second registration of a tab replaces the first; an empty factory removes it.
void RegisterHeroTrainPage(int tab, HeroTrainPageFactory factory);
// The page of a tab, or an empty one (node null) with the log line
// "HeroTrainPage{<tab>} is not available" when no library registered it.
SHeroTrainPage CreateHeroTrainPage(int tab);

}  // namespace Dunmarrow
