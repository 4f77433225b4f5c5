#pragma once
// The wizard race page (interface 27): the race pop-up, the wizard ranking, the rank rewards
// and the way back to the event dungeons hub. Kept by the interface layer once made.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CEventWizardLayer : public CGameBaseLayer {
public:
    static CEventWizardLayer* create() { return eng::createAutoreleased<CEventWizardLayer>(); }
    CEventWizardLayer();
    ~CEventWizardLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void OnRace();
    void OnRank();
    void OnRankReward();
    void OnReturn();
};

}  // namespace Dunmarrow
