#pragma once
// One reward of a limited-time activity: the carnival's task cell, its button by the item's
// state rather than by the progress.
#include "Engine/GameLayer.h"
#include "UI/SevenDay/TaskCell.h"

namespace Dunmarrow {

struct SLimitActivityData;
struct SLimitItemInfo;

class CLimiteActivityItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;

    static CLimiteActivityItemLayer* create() { return eng::createAutoreleased<CLimiteActivityItemLayer>(); }
    bool init() override;

    void InitItemInfo(const SLimitItemInfo* slot, int index);
    void InitProcess();
    void InitBtn();
    void InitRewardInfo();
    void BtnGo();
    void BtnReceive();

    const SLimitActivityData* row() const { return m_pRow; }
    ETaskButton look() const { return m_eLook; }
    eng::ui::Widget* find(const char* path) const;

private:
    const SLimitItemInfo* m_pSlot = nullptr;      // a slot of CLimitUiData (never destroyed)
    int m_iIndex = 0;
    const SLimitActivityData* m_pRow = nullptr;  // a row of the limited-activity table
    ETaskButton m_eLook = ETaskButton::NotFinished;
};

// (11,17) for a limited-activity item: refused with a log line when the id does not fit.
bool SendLimitActivityClaim(int itemId);

}  // namespace Dunmarrow
