#pragma once
// The waiting overlay: shown while a request waits for its answer; it blocks every touch
// beneath it and removes itself after 15 s when no answer removed it first.
#include "Engine/GameLayer.h"
#include "engine/sprite.h"

namespace Dunmarrow {

class CNetDelayLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -2047;
    static constexpr float kTimeoutSeconds = 15.0f;

    static CNetDelayLayer* create() { return eng::createAutoreleased<CNetDelayLayer>(); }
    CNetDelayLayer();
    ~CNetDelayLayer() override;
    bool init() override;
    void onExit() override;
    void onEnter() override;

    void setImageVisible(bool visible);
    bool isImageVisible() const;
    void updateNetTime(float dt);

private:
    float m_fTime = 0;
    eng::Sprite* m_pSpinner = nullptr;
};

extern CNetDelayLayer* g_pNetDelayLayer;

// Creates the overlay in the first overlay node when none exists, then shows or hides its
// spinner.
void AddNetDelayLayer(bool showSpinner);
// Every server answer, error message and network error asks the overlay to go, shown or not;
// the count of those asks tells a screen that the answer to its request came (main thread).
void RemoveNetDelayLayer();
unsigned NetDelayRemovals();

}  // namespace Dunmarrow
