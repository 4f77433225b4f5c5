#pragma once
// The activity counters that replies add to: the day's tasks, and the seven-day carnival with
// the limited activities, which always count the same kind and amount together.
#include "Data/doc/ActivityUIHooks.h"
#include "Data/doc/DailyTaskData.h"

namespace Dunmarrow {
namespace GameNet {
namespace detail {

inline void AddDailyTask(int kind, int amount) {
    CEveryDayUIData::SharedBaseData()->addEveryDayTaskSchedule(kind, amount);
}

inline void AddSevenDayAndLimit(int kind, int amount) {
    if (g_pSevenDayUIData) g_pSevenDayUIData->addSevenDayTypeProgress(kind, amount);
    if (g_pLimitUiData) g_pLimitUiData->addLimitProgress(kind, amount);
}

}  // namespace detail
}  // namespace GameNet
}  // namespace Dunmarrow
