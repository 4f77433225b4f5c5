#pragma once
// The first screen of every run (interface 24): the logo and a loading bar that mirrors the
// start-up's table and sound phases. Its first frame with time in it starts Patching, once.
#include "Engine/GameLayer.h"

namespace eng::ui {
class Label;
class LoadingBar;
}

namespace Dunmarrow {

class CLogoLayer : public CGameBaseLayer {
public:
    static CLogoLayer* create() { return eng::createAutoreleased<CLogoLayer>(); }
    CLogoLayer();
    ~CLogoLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void SetLoadBar();

    eng::ui::LoadingBar* getLoadingBar() const { return m_pLoadingBar; }
    bool isFirstUpdate() const { return m_bFirstUpdate; }

private:
    eng::ui::Label* m_pInfoLabel = nullptr;
    eng::ui::LoadingBar* m_pLoadingBar = nullptr;
    bool m_bFirstUpdate = true;
    float m_fElapsed = 0;
};

}  // namespace Dunmarrow
