#pragma once
// The touch blocker: swallows every touch for 2 s, then removes itself.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CTouchIsolationLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -2048;
    static constexpr float kLifeSeconds = 2.0f;

    static CTouchIsolationLayer* create() { return eng::createAutoreleased<CTouchIsolationLayer>(); }
    CTouchIsolationLayer();
    ~CTouchIsolationLayer() override;
    bool init() override;
    void onExit() override;
    void update(float dt) override;

private:
    float m_fTime = 0;
};

extern CTouchIsolationLayer* g_pIsolationLayer;

void AddTouchIsolationLayer();
void RemoveTouchIsolationLayer();

}  // namespace Dunmarrow
