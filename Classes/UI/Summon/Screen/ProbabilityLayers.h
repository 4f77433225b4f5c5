#pragma once
// The two drop-rate pop-ups: static rate texts and a close button, modal at priority -2040
// (the box swallows at -2039 while it is in the scene). They differ only by layout and by
// their single-instance pointer.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CProbabilityLayerBase : public CFilterLayer {
public:
    static constexpr int kPriority = -2040;
    void OnBtnClose();

protected:
    bool initWithFile(const char* file);
};

class CProbabilitySilverLayer : public CProbabilityLayerBase {
public:
    static CProbabilitySilverLayer* create() { return eng::createAutoreleased<CProbabilitySilverLayer>(); }
    CProbabilitySilverLayer();
    ~CProbabilitySilverLayer() override;
    bool init() override;
    void onExit() override;
};

class CProbabilityGoldLayer : public CProbabilityLayerBase {
public:
    static CProbabilityGoldLayer* create() { return eng::createAutoreleased<CProbabilityGoldLayer>(); }
    CProbabilityGoldLayer();
    ~CProbabilityGoldLayer() override;
    bool init() override;
    void onExit() override;
};

// While in the scene.
extern CProbabilitySilverLayer* g_ProbabilitySilverLayer;
extern CProbabilityGoldLayer* g_ProbabilityGoldLayer;

}  // namespace Dunmarrow
