#pragma once
// One task of the carnival table: description, progress, rewards and its claim or Go button.
#include <string>

#include "Engine/GameLayer.h"
#include "UI/SevenDay/TaskCell.h"

namespace Dunmarrow {

struct SSevenDayCarnivalData;
struct SSevenDayUIItemInfo;

class CSevenDayCarnivalItemLayer : public CGameBaseLayer {
public:
    static constexpr int kPriority = -100;

    static CSevenDayCarnivalItemLayer* create() { return eng::createAutoreleased<CSevenDayCarnivalItemLayer>(); }
    bool init() override;

    void InitItemInfo(const SSevenDayUIItemInfo* cell, int index);
    void InitProcess();
    void InitBtn(int progress);
    void InitRewardInfo();
    void BtnGo();
    void BtnReceive();

    const SSevenDayCarnivalData* row() const { return m_pRow; }
    ETaskButton look() const { return m_eLook; }
    eng::ui::Widget* find(const char* path) const;

private:
    const SSevenDayCarnivalData* m_pRow = nullptr;  // a row of the carnival table
    ETaskButton m_eLook = ETaskButton::NotFinished;
};

// (11,14) for a carnival task: refused with a log line when the id does not fit its byte.
bool SendSevenDayTaskClaim(int taskId);

}  // namespace Dunmarrow
