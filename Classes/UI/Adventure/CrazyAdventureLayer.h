#pragma once
// The crazy adventure screen (interface 34): the floor's three task buttons with their stars,
// the star totals, the sweep, restart, ranking, shop, reward list and buff view buttons, and the
// background animation (effect 62). The animation's files load in the background when the screen
// is built or entered again and are released whenever it leaves, so a load that finishes after
// the screen left only drops its files, and no node outlives the data it plays. Kept by the root
// scene; g_pCrazyAdventureLayer names it while it exists.
#include "Engine/GameLayer.h"
#include "UI/Seams/BattleReplySeams.h"

namespace eng {
class Armature;
}
namespace eng::ui {
class Button;
class ImageView;
class Label;
}  // namespace eng::ui

namespace Dunmarrow {

class CCrazyAdventureLayer : public CGameBaseLayer, public ICrazyAdventureLayer {
public:
    static constexpr int kEffectId = 62;
    static constexpr int kClickSound = 2;
    static constexpr float kEffectScale = 0.5f;

    static CCrazyAdventureLayer* create() { return eng::createAutoreleased<CCrazyAdventureLayer>(); }
    CCrazyAdventureLayer();
    ~CCrazyAdventureLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // After a won adventure battle, once the win screen brought the screen back.
    void judgeNextTask();
    void showNewTask();
    void updateLayer() override;
    void showRewardBox() override { ShowRewardBox(); }
    // The floor box for the current floor's stars, on the second overlay node.
    static void ShowRewardBox();

    void initializeLayer();
    void initializeBtn();
    void judgeReward();

    void BtnExit();
    void BtnReward();
    void BtnRank();
    void BtnShop();
    void BtnWatch();
    void BtnTask();
    void BtnSweep();
    void BtnRestart();

    eng::ui::Widget* find(const char* path) const;
    eng::ui::Button* taskButton(int p) const { return m_pTaskBtn[p]; }
    eng::Armature* animation() const { return m_pAnimation; }
    bool effectLoaded() const { return m_bLoaded; }

private:
    void startEffectLoad();
    void onEffectProgress(unsigned generation, float progress);
    void dropAnimation();

    eng::ui::ImageView* m_pBackground = nullptr;
    eng::ui::Button* m_pTaskBtn[3] = {};
    eng::ui::Button* m_pRestartBtn = nullptr;
    eng::ui::Label* m_pLabel[2] = {};
    eng::Armature* m_pAnimation = nullptr;  // child of the background
    unsigned m_uLoadGeneration = 0;         // a leave makes a pending load's completion stale
    bool m_bLoading = false;
    bool m_bLoaded = false;
};

}  // namespace Dunmarrow
