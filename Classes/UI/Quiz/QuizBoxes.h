#pragma once
// The quiz duel's boxes on the second overlay node, each made per duel and owned by that node:
// the matching box with its ten-second countdown (the match or question reply removes it), the
// result board and the rules box. Each clears its pointer as it goes.
#include "Engine/GameLayer.h"
#include "UI/Seams/BattleReplySeams.h"

namespace eng {
namespace ui {
class LabelAtlas;
}
}  // namespace eng

namespace Dunmarrow {

class CPkToTheEndWaitLayer : public CFilterLayer, public IPkToTheEndWaitLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kMusic = 30;
    static constexpr int kCountdownStart = 10;

    static CPkToTheEndWaitLayer* create() { return eng::createAutoreleased<CPkToTheEndWaitLayer>(); }
    static CPkToTheEndWaitLayer* Instance();
    CPkToTheEndWaitLayer();
    ~CPkToTheEndWaitLayer() override;
    bool init() override;
    void onEnter() override;

    // Stops the countdown and removes the box.
    void removeWaitLayer();
    void removeLayer() override { removeWaitLayer(); }
    int GetCountdown() const { return m_iCountdown; }

private:
    void CountDown(float dt);
    eng::ui::LabelAtlas* m_pNumber = nullptr;
    int m_iCountdown = kCountdownStart;
};

class CPkEndLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kEnterSound = 31;
    static constexpr int kExitMusic = 1;
    static constexpr int kShownMaximum = 999;  // three digit images

    static CPkEndLayer* create() { return eng::createAutoreleased<CPkEndLayer>(); }
    static CPkEndLayer* Instance();
    CPkEndLayer();
    ~CPkEndLayer() override;
    bool init() override;
    void onEnter() override;
    void OnExitBtn();
};

class CPkToTheEndInfo : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    static CPkToTheEndInfo* create() { return eng::createAutoreleased<CPkToTheEndInfo>(); }
    CPkToTheEndInfo();
    ~CPkToTheEndInfo() override;
    bool init() override;
};

// The registration point's entries: each adds its box to the second overlay node.
void OpenPkToTheEndWaitLayer();
void OpenPkEndLayer();
void OpenPkToTheEndInfo();

}  // namespace Dunmarrow
