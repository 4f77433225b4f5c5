#pragma once
// The wizard race's result board (interface 15): the player's race time and rank, the score,
// gold, total time and rank the settlement brought, and the wizard points; back to 27.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CWizardEndLayer : public CGameBaseLayer {
public:
    static constexpr int kMusic = 10;
    static CWizardEndLayer* create() { return eng::createAutoreleased<CWizardEndLayer>(); }
    CWizardEndLayer();
    ~CWizardEndLayer() override;
    bool init() override;
    void onEnter() override;
    void initLayer();
};

}  // namespace Dunmarrow
