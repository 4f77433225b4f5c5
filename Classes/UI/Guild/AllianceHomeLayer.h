#pragma once
// The guild home (interface 46): the guild's emblem, name, level, member count and notice, and
// the doors to the congress hall, the donation place and the guild shop. Every entry that the
// side bar did not just ask for fetches fresh guild data ((16,1)); the member list answer then
// refreshes the home and opens it (a no-op when it is open already), so a return from a child
// screen refreshes once. Kept by the root scene; g_pAllianceHomeLayer names it while it exists.
#include "Engine/GameLayer.h"
#include "UI/Seams/GuildSeams.h"

namespace Dunmarrow {

class CAllianceHomeLayer : public CGameBaseLayer, public IAllianceHomeLayer {
public:
    static CAllianceHomeLayer* create() { return eng::createAutoreleased<CAllianceHomeLayer>(); }
    CAllianceHomeLayer();
    ~CAllianceHomeLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void SetLayerInfo() override;

    void CongressHallBtn();
    void DonatePlaceBtn();
    void ShopBtn();
    // Without action in this game.
    void SecretParadiseBtn() {}
    void AllianceBattleBtn() {}
};

}  // namespace Dunmarrow
