/*
 * Dispatches UI messages by operation, first to a fixed handler and then to the refresh function a
 * screen has registered. Handlers take the flag from the message and apply any data change
 * themselves. Operations without a handler or refresh are ignored, so initializeUIMsgFunction must
 * come before the first message.
 */
#include "Event/GuiSystem.h"

#include "Data/doc/DailyTaskData.h"

namespace Dunmarrow {
namespace GuiSystem {

namespace {
using namespace EventSystem::UI;
// Operations start at 1, so slot 0 is spare and the number serves as the index.
constexpr int kOpCount = UMO_UpdateGerceryShopTime + 1;
EventSystem::EventMsgHandler g_handlers[kOpCount] = {};
UIRefresh g_refresh[kOpCount];

void refresh(int op, int flag) {
    if (g_refresh[op]) g_refresh[op](flag);
}
}  // namespace

void setUIRefresh(int op, UIRefresh r) {
    // An empty function removes the refresh.
    if (op > 0 && op < kOpCount) g_refresh[op] = std::move(r);
}

void initializeUIMsgFunction() {
    g_handlers[UMO_UpdateAuguryTime] = &UI_UpdateAuguryTime;
    g_handlers[UMO_UpdateSelfTiliTime] = &UI_UpdateSelfTiliTime;
    g_handlers[UMO_ChangeSelfTili] = &UI_ChangeSelfTili;
    g_handlers[UMO_UpdateDailyTaskLayer] = &UI_UpdateDailyTaskLayer;
    g_handlers[UMO_UpdateGerceryShopTime] = &UI_UpdateGerceryShopTime;
}

void handleUIMsg(EventSystem::strEventMsg* msg) {
    const int op = msg->getMsgOp();
    if (op > 0 && op < kOpCount && g_handlers[op]) g_handlers[op](msg);
}

void UI_UpdateAuguryTime(EventSystem::strEventMsg*) { refresh(UMO_UpdateAuguryTime, 1); }

void UI_UpdateSelfTiliTime(EventSystem::strEventMsg* msg) {
    // The operation number is what tells the handler the message's real type, so each generator
    // must pair the two correctly.
    refresh(UMO_UpdateSelfTiliTime, static_cast<strUpdateSelfTiliTimeUIMsg*>(msg)->byFlag);
}

void UI_ChangeSelfTili(EventSystem::strEventMsg*) { refresh(UMO_ChangeSelfTili, 1); }

void UI_UpdateDailyTaskLayer(EventSystem::strEventMsg* msg) {
    const int flag = static_cast<strUpdateDailyTaskUIMsg*>(msg)->byFlag;
    // The data change happens whether or not the pop-up is open; only the redraw is the pop-up's.
    CEveryDayUIData* data = CEveryDayUIData::SharedBaseData();
    // Nonzero marks the current box as taken; zero adds to the score and marks the daily reward
    // received.
    if (flag != 0) {
        data->setBoxTaken(data->getCurIndex());
    } else {
        data->addTotalScore();
        data->setEveryDayRewardReceived();
    }
    // Runs last so that the redraw sees the changed data.
    refresh(UMO_UpdateDailyTaskLayer, flag);
}

void UI_UpdateGerceryShopTime(EventSystem::strEventMsg*) { refresh(UMO_UpdateGerceryShopTime, 0); }

}  // namespace GuiSystem
}  // namespace Dunmarrow
