#pragma once
// The one table through which the hub makes its pages: a row per page kind names the page's
// factory. A page class plugs in with its own row (EventPageTable.cpp) or, in tests, through
// RegisterEventPage; the hub's logic never names a page class. A kind without a row has no
// page: the hub leaves its tab out and logs it.
#include <functional>

#include "UI/Events/EventType.h"

namespace Dunmarrow {
namespace Event {

class CInitializeProgress;

// Makes an autoreleased page (null when it cannot be made).
using EventPageFactory = std::function<CInitializeProgress*()>;

// The built-in rows (application delegate, through RegisterEventScreens).
void RegisterEventPages();
// Adds or replaces the row of one kind; a kind outside 0 to 10 is refused with a log line.
void RegisterEventPage(int kind, EventPageFactory factory);
void ClearEventPages();
// The page of a kind, or null (no row, or its factory gave nothing).
CInitializeProgress* CreateEventPage(int kind);
bool HasEventPage(int kind);

}  // namespace Event
}  // namespace Dunmarrow
