/*
 * Defines the hook pointers, which start null until targets register.
 */
#include "Data/doc/ActivityUIHooks.h"

namespace Dunmarrow {

ISevenDayUIData* g_pSevenDayUIData = nullptr;
ILimitUiData* g_pLimitUiData = nullptr;
IDailyTaskRedLabel* g_pDailyTaskRedLabel = nullptr;

}  // namespace Dunmarrow
