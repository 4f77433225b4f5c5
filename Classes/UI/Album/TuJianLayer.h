#pragma once
// The hero album: a modal pop-up listing the heroes of one element (water, fire, electric) in
// four aptitude groups (14 down to 11), how many of them the player owns, unowned heroes greyed;
// a hero tap opens the view-only detail. The album table keeps its groups by type 0..3: element
// e (1..3) reads type e, the hero race of the same number; type 0 is shown on no page.
#include "Engine/GameLayer.h"

namespace eng::ui {
class ListView;
}

namespace Dunmarrow {

struct STypeZiZHiHero;

class CTuJianLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -200;
    static constexpr int kWater = 1, kFire = 2, kElec = 3;
    static constexpr int kGroups = 4;
    static constexpr int kClickSound = 2;

    static CTuJianLayer* create() { return eng::createAutoreleased<CTuJianLayer>(); }
    CTuJianLayer();
    ~CTuJianLayer() override;
    bool init() override;
    void onEnter() override;

    // Album type of an element 1..3; -1 for any other element.
    static int AlbumTypeOfElement(int element);
    // The table's group of (element, aptitude group 0..3), or null.
    static const STypeZiZHiHero* AlbumGroup(int element, int group);

    void ShowHero(int element);
    void updateLoadingBar(int owned, int total);
    void updateBtnColor();

    void CloseBtn();
    void WaterBtn() { ElementBtn(kWater); }
    void FireBtn() { ElementBtn(kFire); }
    void ElecBtn() { ElementBtn(kElec); }

    int GetCurrentElement() const { return m_iCurElement; }
    eng::ui::ListView* GetList() const { return m_pList; }

private:
    void ElementBtn(int element);

    eng::ui::ListView* m_pList = nullptr;
    int m_iCurElement = 0;  // none shown yet
};

// The album's pop-up: on the root scene's second overlay node.
void OpenTuJianLayer();

}  // namespace Dunmarrow
