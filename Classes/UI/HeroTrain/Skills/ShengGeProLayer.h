#pragma once
// The training screen's ShengGe page (tab 4): the selected hero's ShengGe level and bonuses, its
// step progress towards the next level and the material (item 201) for one step and for all.
//
// A request (4,9) changes the model as it is sent: the connection is tested first and the model
// changes only once the request is queued. The material is looked up by id whenever it is read
// or lowered: a pile brought to 0 destroys its item.
#include <cstdint>

#include "Engine/GameLayer.h"
#include "UI/HeroTrain/Skills/ShengGeSteps.h"

namespace eng::ui {
class Widget;
}

namespace Dunmarrow {

namespace Data {
class CHero;
}

class CShengGeProLayer : public CGameBaseLayer {
public:
    static constexpr int kMaterialItemId = 201;
    static constexpr int kShengGeEffect = 61;

    static CShengGeProLayer* create() { return eng::createAutoreleased<CShengGeProLayer>(); }
    CShengGeProLayer();
    ~CShengGeProLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Fills the page for the screen's selected hero.
    void SetShengGeInfo();

    // Touch handlers (touch end).
    void ShengGeBtn();
    void ShengGeAll();

    void SendShengGeMsgToServer(uint8_t mode);
    void ReceiveShengGeInfo();
    void ShowShenGeAnimation();

    int GetStepCost() const { return m_View.stepCost; }
    int GetAllCost() const { return m_View.allCost; }

private:
    Data::CHero* selectedHero() const;
    eng::ui::Widget* find(const char* path) const;
    // The pile of item 201 in the bag (0 without the item).
    static int ownedMaterial();
    void pressed(uint8_t mode, int cost);

    SShengGeView m_View;
    uint8_t m_byMode = 0;
};

// The page while it exists (set by its constructor, cleared by its destructor).
extern CShengGeProLayer* g_pShengGeProLayer;

}  // namespace Dunmarrow
