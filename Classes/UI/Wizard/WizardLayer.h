#pragma once
// The race pop-up over the wizard race page: the rewards of the player's level band, the tries
// left today and Start, which sends the wizard enter request (6,6).
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CWizardLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    static CWizardLayer* create() { return eng::createAutoreleased<CWizardLayer>(); }
    CWizardLayer();
    ~CWizardLayer() override;
    bool init() override;
    void onEnter() override;

    void initialize_LevelInfo();
    void OnStart();
    int GetTimes() const { return m_iTimes; }

private:
    int m_iTimes = 0;  // tries left today; signed, a lowered daily count gives <= 0
};

// Adds a new race pop-up to the second overlay node.
void OpenWizardLayer();

}  // namespace Dunmarrow
