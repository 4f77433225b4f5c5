#pragma once
// The crazy adventure's pop-ups on the second overlay node: the difficulty choice of a task, the
// floor's star box, the buff choice after it and the buff view. Each removes itself; the first
// three are named by their pointers while they are in the scene. Two buff views may exist at
// once (one inside the buff choice, one from the screen's watch button), so it has no pointer.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

class CCrazyPopupBase : public CFilterLayer {
public:
    static constexpr int kPriority = -100;
    static constexpr int kClickSound = 2;
    eng::ui::Widget* find(const char* path) const;
    void close();
};

class CCrazyChangeLayer : public CCrazyPopupBase {
public:
    static constexpr int kChooseTag = 10000;

    static CCrazyChangeLayer* create() { return eng::createAutoreleased<CCrazyChangeLayer>(); }
    CCrazyChangeLayer();
    ~CCrazyChangeLayer() override;
    bool init() override;
    void onExit() override;
    void initializeLayer();
    // Difficulty 0 to 2: its stars, mission and battle kind, then the enter request.
    void choose(int difficulty);
};
extern CCrazyChangeLayer* g_pCrazyChangeLayer;

class CCrazyBoxLayer : public CCrazyPopupBase {
public:
    static constexpr float kEntryX = 143, kEntryStep = 161, kEntryY = 665;

    static CCrazyBoxLayer* create() { return eng::createAutoreleased<CCrazyBoxLayer>(); }
    CCrazyBoxLayer();
    ~CCrazyBoxLayer() override;
    bool init() override;
    void onExit() override;
    // The box of the box floor's chapter for `stars`.
    void initializeLayer(int stars);
    void BtnClaim();
    int rewardRow() const { return m_iRewardRow; }

private:
    int m_iRewardRow = 0;  // 0: the chapter has no rows
};
extern CCrazyBoxLayer* g_pCrazyBoxLayer;

class CCrazyEndLayer : public CCrazyPopupBase {
public:
    static constexpr int kBuyTag = 10001;
    static constexpr float kViewY = -320;

    static CCrazyEndLayer* create() { return eng::createAutoreleased<CCrazyEndLayer>(); }
    CCrazyEndLayer();
    ~CCrazyEndLayer() override;
    bool init() override;
    void onExit() override;
    void initializeLayer();
    // The cost of a buy button's tag: 3, 6 or 9, 0 for any other tag.
    static int getSelectStartNum(int tag);
    void buy(int tag);
    int buffKind(int choice) const { return choice >= 0 && choice < 3 ? m_iKind[choice] : -1; }

private:
    int m_iKind[3] = {};
};
extern CCrazyEndLayer* g_pCrazyEndLayer;

class CCrazyWatchLayer : public CCrazyPopupBase {
public:
    static CCrazyWatchLayer* create() { return eng::createAutoreleased<CCrazyWatchLayer>(); }
    bool init() override;
    void initializeLayer();
    void setTouchAble(bool flag);
};

// Adds a new pop-up to the root scene's second overlay node (none without a root scene).
void AddCrazyPopup(CCrazyPopupBase* popup);

}  // namespace Dunmarrow
