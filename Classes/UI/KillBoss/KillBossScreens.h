#pragma once
// The world boss: the overview (interface 32), the challenge page (interface 33), the result
// board and the rules box. Both screens stay in the interface layer once made and show the
// bottom bar while on screen; the boxes go on the second overlay node and remove themselves.
#include <cstdint>

#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CKillBossShowLayer : public CGameBaseLayer {
public:
    static CKillBossShowLayer* create() { return eng::createAutoreleased<CKillBossShowLayer>(); }
    CKillBossShowLayer();
    ~CKillBossShowLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initializeName();
    void OnJoin();
    void OnHurtRank();
    void OnResult();
    void OnShop();
    void OnBack();
    void OnInfo();
};
extern CKillBossShowLayer* g_pKillBossShowLayer;

class CKillBossChallengeLayer : public CGameBaseLayer {
public:
    static constexpr unsigned kChallengeWaitTip = 116;
    static constexpr unsigned kNoWaitTip = 115;
    static constexpr int kRevivePurchase = 9;  // the analytics kind of a revive

    static CKillBossChallengeLayer* create() { return eng::createAutoreleased<CKillBossChallengeLayer>(); }
    CKillBossChallengeLayer();
    ~CKillBossChallengeLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void initializeLayer();
    void tickReviveTime(int seconds);
    void OnChallenge();
    void OnRevive();
    void OnBack();
};
extern CKillBossChallengeLayer* g_pKillBossChallengeLayer;

class CKillBossEndLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr unsigned kFormatString = 225;

    static CKillBossEndLayer* create() { return eng::createAutoreleased<CKillBossEndLayer>(); }
    CKillBossEndLayer();
    ~CKillBossEndLayer() override;
    bool init() override;
    void initializeLayer();
};

class CKillBossInfoLayer : public CFilterLayer {
public:
    static constexpr int kPriority = -1025;
    static CKillBossInfoLayer* create() { return eng::createAutoreleased<CKillBossInfoLayer>(); }
    CKillBossInfoLayer();
    ~CKillBossInfoLayer() override;
    bool init() override;
};

// "%02d:%02d" of a wait in seconds (minutes may pass 99; a negative wait shows 00:00).
void FormatReviveWait(int32_t seconds, char (&text)[16]);
// The board damage figure: damage x 0.05, truncated toward zero.
int32_t KillBossDamageShare(int32_t damage);

// Each adds a new box to the second overlay node (the result board: the world-boss end box of
// the pop-up registration point).
void OpenKillBossEndLayer();
void OpenKillBossInfoLayer();

// Interfaces 32 and 33, the end box, the world-boss data seam for the run and the frame loop's
// revive tick (application delegate, before the first frame).
void RegisterKillBossScreens();

}  // namespace Dunmarrow
