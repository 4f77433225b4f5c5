#pragma once
// The floating system tip: grows in vertically for 0.25 s, holds for 1 s, shrinks for 0.25 s,
// then removes itself. Any number may be shown at once; it takes no touches.
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace Dunmarrow {

class CTipsLayer : public eng::Layer {
public:
    enum EStage { Idle = 0, Growing = 1, Holding = 2, Shrinking = 3, Finished = 4 };
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kMinScale = 0.01f;

    static CTipsLayer* create() { return eng::createAutoreleased<CTipsLayer>(); }
    CTipsLayer() = default;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void AddText(const char* text);
    int getStage() const { return m_iStage; }
    // Forces a stage (tests of the stage guard).
    void setStage(int stage) { m_iStage = stage; }
    const eng::LabelTTF* getLabel() const { return m_pLabel; }

private:
    int m_iStage = Idle;
    float m_fTime = 0;
    eng::NineSliceSprite* m_pBackground = nullptr;
    eng::LabelTTF* m_pLabel = nullptr;
};

}  // namespace Dunmarrow
