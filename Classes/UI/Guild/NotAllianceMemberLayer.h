#pragma once
// The guild entry of a player without a guild (interface 43): join a guild (the guild list,
// 45) or found one (44), with the bottom bar on it. Kept by the root scene.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CNotAllianceMemberLayer : public CGameBaseLayer {
public:
    static CNotAllianceMemberLayer* create() { return eng::createAutoreleased<CNotAllianceMemberLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void JoinBtn();
    void FoundBtn();
};

}  // namespace Dunmarrow
