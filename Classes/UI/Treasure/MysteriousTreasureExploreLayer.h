#pragma once
// The exploration screen of a conquered box (interface 41, g_pTreasureExploreLayer while it
// exists): the box's kind and hero slots above, and one of three bottom panels below (the
// rewards of an occupied box, the preparation with duration and Begin, the running or finished
// exploration). The panels are its children, one at a time, each named by its own pointer.
#include <string>

#include "Engine/GameLayer.h"

namespace Dunmarrow {
namespace Data {
class CHero;
}

class CMysteriousTreasureExploreLayer;
extern CMysteriousTreasureExploreLayer* g_pTreasureExploreLayer;

class CMysteriousTreasureExploreLayer : public CGameBaseLayer {
public:
    static constexpr int kSlots = 4;
    static CMysteriousTreasureExploreLayer* create() { return eng::createAutoreleased<CMysteriousTreasureExploreLayer>(); }
    CMysteriousTreasureExploreLayer();
    ~CMysteriousTreasureExploreLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void ShowSelectBtn();
    void ShowBottom();
    void ShowExploreBottomLayer1();
    void ShowExploreBottomLayer2();
    void ShowExploreBottomLayer3();
    void removeBottomLayer();
    // The picker's choice for the selected slot: shown, made ready, and the preparation panel.
    void updateIconImage(Data::CHero* hero);
    void BtnSlot(int slot);
    void BtnExit();

    int selectedSlot() const { return m_iSelectSlot; }
    eng::ui::Widget* find(const std::string& path) const;

private:
    int m_iSelectSlot = 0;
};

}  // namespace Dunmarrow
