#pragma once
// The full-screen reward effect of the award and activity replies and of the gold purchase.
// When it was given award heroes it hands them to the hero card preview as the effect ends,
// then removes itself. One at a time: a second opening plays the effect again.
#include <vector>

#include "Engine/GameLayer.h"
#include "GameLogic/Net/AwardFunctions.h"

namespace Dunmarrow {

class CRewardAnimationLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -2030;
    static constexpr int kEffect = 45;
    static constexpr int kGoldEffect = 65;  // kind 2, the gold purchase
    static constexpr int kGoldKind = 2;
    static constexpr int kSound = 28;

    static CRewardAnimationLayer* create() { return eng::createAutoreleased<CRewardAnimationLayer>(); }
    CRewardAnimationLayer();
    ~CRewardAnimationLayer() override;
    bool init() override;
    void onExit() override;

    void ShowRewardAnimation();
    void SetHeroes(const std::vector<GameNet::SShowRaiseHero>& heroes) { m_heroes = heroes; }
    void SetEffectId(int id) { m_iEffectId = id; }
    int GetEffectId() const { return m_iEffectId; }
    const std::vector<GameNet::SShowRaiseHero>& GetHeroes() const { return m_heroes; }

private:
    void EffectEnded();

    int m_iEffectId = kEffect;
    std::vector<GameNet::SShowRaiseHero> m_heroes;
    eng::Node* m_pEffect = nullptr;  // child of this pop-up
};
extern CRewardAnimationLayer* g_pRewardAnimationLayer;

void OpenRewardAnimationLayer(int kind);
void OpenRewardAnimationLayer(const std::vector<GameNet::SShowRaiseHero>& heroes);

}  // namespace Dunmarrow
