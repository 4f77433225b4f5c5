#pragma once
// UI refresh events (event type 3), one handler per operation 1..5. Each refreshes its screen
// only while that screen exists; the screens register their refresh with setUIRefresh.
#include <functional>

#include "Event/EventMsg.h"

namespace Dunmarrow {
namespace GuiSystem {

void initializeUIMsgFunction();
void handleUIMsg(EventSystem::strEventMsg* msg);

void UI_UpdateAuguryTime(EventSystem::strEventMsg* msg);
void UI_UpdateSelfTiliTime(EventSystem::strEventMsg* msg);
void UI_ChangeSelfTili(EventSystem::strEventMsg* msg);
void UI_UpdateDailyTaskLayer(EventSystem::strEventMsg* msg);
void UI_UpdateGerceryShopTime(EventSystem::strEventMsg* msg);

// The screen side of an operation, called with the message's flag (0 when it has none). A
// screen installs it when its library registers and tests its own instance pointer inside.
using UIRefresh = std::function<void(int flag)>;
void setUIRefresh(int op, UIRefresh refresh);

}  // namespace GuiSystem
}  // namespace Dunmarrow
