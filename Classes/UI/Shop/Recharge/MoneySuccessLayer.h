#pragma once
// The board that shows the gold a buy brought and the server's critical multiple. It is only
// ever a child of the open gold purchase pop-up and dies with it; it takes every touch while it
// stands, and a touch ending outside its central rectangle closes it and refills the pop-up.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CMoneySuccessLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -2010;
    static constexpr int kTouchPriority = -2011;
    static CMoneySuccessLayer* create() { return eng::createAutoreleased<CMoneySuccessLayer>(); }
    // The board on the open gold purchase pop-up (created when absent) after the reward
    // animation; null, and nothing opened, while no pop-up is open.
    static CMoneySuccessLayer* ShareMoneySuccessInstance();

    CMoneySuccessLayer();
    ~CMoneySuccessLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;

    void SetSuccessBoardInfo(uint32_t gold, int multiple);
};
extern CMoneySuccessLayer* _pMoneySuccessLayer;

}  // namespace Dunmarrow
