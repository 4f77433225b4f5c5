#pragma once
// One row of the daily-task table: the task's icon, name, description, progress and its one
// button, which claims a finished task or jumps to where the task is done.
#include "Engine/GameLayer.h"

namespace Dunmarrow {

struct SUIEveryDayTaskInfo;

class CEveryDayTaskItemLayer : public CGameBaseLayer {
public:
    static constexpr float kPressedScale = 1.1f;

    static CEveryDayTaskItemLayer* create() { return eng::createAutoreleased<CEveryDayTaskItemLayer>(); }
    bool init() override;

    void InitItemInfo(int index);
    void BtnEvent(eng::Ref* sender, eng::ui::TouchEventType type);
    void sendReveiveMsg(int taskId);
    void sendGoMsg(const SUIEveryDayTaskInfo* slot);

    int index() const { return m_iIndex; }
    eng::ui::Widget* find(const char* path) const;

private:
    int m_iIndex = 0;
};

}  // namespace Dunmarrow
