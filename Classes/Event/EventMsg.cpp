/*
 * Queues typed messages and hands them to one handler per type when the frame loop drains them.
 * The generate and play functions build a message, stamp its type and operation and push it, which
 * passes ownership to the queue. The drain looks up the type's handler, which forwards to the
 * game, network, UI or sound system, and then releases the message. initializeEventMsgFunction
 * must run before the first drain, since messages without a handler are released unhandled.
 */
#include "Event/EventMsg.h"

#include <deque>

#include "Core/Logger.h"
#include "Event/GuiSystem.h"
#include "Event/NetSystem.h"
#include "Event/RoutineSystem.h"
#include "Event/cb/GameSound.h"

namespace Dunmarrow {

// 0 lets the next disconnect through at once; 1 to 6 counts the calls since the last one queued,
// itself included.
int g_iReconnectControl = 0;

namespace EventSystem {

namespace {

// g_writeIndex and g_otherIndex always name different lists; new messages go to the first.
std::deque<strEventMsg*> g_lists[2];
int g_writeIndex = 0;
int g_otherIndex = 1;
bool g_closed = false;
// Indexed directly by message type, so slot 0 stays null.
EventMsgHandler g_typeHandlers[EMT_Sound + 1] = {};

template <class Msg>
Msg* makeMsg(short type, short op) {
    // A new message has type EMT_None, which the drain rejects, so the type must be stamped before
    // it is queued.
    Msg* msg = new Msg();
    msg->initBase(type, op);
    return msg;
}

}  // namespace

void pushInEventMsg(strEventMsg* msg) {
    if (!msg) return;
    // The queue took ownership, so a closed queue must still release the message or it would leak.
    if (g_closed) {
        msg->release();
        return;
    }
    g_lists[g_writeIndex].push_back(msg);
}

void loopEventMsgList(float /*dt*/) {
    // Swapping first keeps the loop finite: a handler that queues another message adds it to the
    // other list.
    const int a = g_writeIndex;
    g_writeIndex = g_otherIndex;
    g_otherIndex = a;
    std::deque<strEventMsg*>& list = g_lists[a];
    while (!list.empty()) {
        strEventMsg* msg = list.front();
        // Removed before its handler runs, so a handler that clears the queue cannot release this
        // message a second time.
        list.pop_front();
        // isValid also keeps the type within the handler array's bounds.
        if (msg->isValid() && g_typeHandlers[msg->getMsgType()]) g_typeHandlers[msg->getMsgType()](msg);
        msg->release();
    }
}

void clearEventMsgList() {
    for (auto& list : g_lists) {
        for (strEventMsg* msg : list) msg->release();
        list.clear();
    }
}

void closeEventMsgList() {
    clearEventMsgList();
    g_closed = true;
}

void openEventMsgList() { g_closed = false; }

int pendingEventMsgCount() { return static_cast<int>(g_lists[0].size() + g_lists[1].size()); }

void setEventMsgCallback(int type, EventMsgHandler handler) {
    // A null handler is accepted and switches the type off.
    if (type >= EMT_Game && type <= EMT_Sound) g_typeHandlers[type] = handler;
}

void initializeEventMsgFunction() {
    setEventMsgCallback(EMT_Game, &Game::handlGameEventMsg);
    setEventMsgCallback(EMT_Net, &Net::handlNetEventMsg);
    setEventMsgCallback(EMT_UI, &UI::handlUIEventMsg);
    setEventMsgCallback(EMT_Sound, &Sound::handlSoundEventMsg);
}

namespace Game {
void generateShowLogoMsg() { pushInEventMsg(makeMsg<strGameMsg>(EMT_Game, GMO_ShowLogo)); }
void generatePatchingMsg() { pushInEventMsg(makeMsg<strGameMsg>(EMT_Game, GMO_Patching)); }
void generateInitializeMsg() { pushInEventMsg(makeMsg<strGameMsg>(EMT_Game, GMO_Initialize)); }
void generateLoginMsg() { pushInEventMsg(makeMsg<strGameMsg>(EMT_Game, GMO_Login)); }
void handlGameEventMsg(strEventMsg* msg) { RoutineSystem::handleGameMsg(msg); }
}  // namespace Game

namespace Net {
void generateDisconnectMsg() {
    if (g_iReconnectControl == 0) {
        pushInEventMsg(makeMsg<strNetMsg>(EMT_Net, NMO_Disconnect));
        g_iReconnectControl = 1;
    } else if (g_iReconnectControl < 6) {
        // Calls two to six land here with the counter at 1 to 5 and queue nothing.
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "generateDisconnectMsg already!!");
        ++g_iReconnectControl;
    } else {
        // The seventh call finds 6, queues again and leaves the counter at 1, so without a reset
        // calls 1, 7 and 13 get through.
        g_iReconnectControl = 0;
        pushInEventMsg(makeMsg<strNetMsg>(EMT_Net, NMO_Disconnect));
        LOG_TRACE_INFO(__FUNCTION__, __LINE__, "generateDisconnectMsg repeated!!");
        ++g_iReconnectControl;
    }
}
void handlNetEventMsg(strEventMsg* msg) { NetSystem::handleNetMsg(msg); }
}  // namespace Net

namespace UI {
void generateUpdateAuguryTime() { pushInEventMsg(makeMsg<strAuguryTimeUIMsg>(EMT_UI, UMO_UpdateAuguryTime)); }
void generateUpdateSelfTiliTime(bool flag) {
    auto* msg = makeMsg<strUpdateSelfTiliTimeUIMsg>(EMT_UI, UMO_UpdateSelfTiliTime);
    msg->byFlag = flag ? 1 : 0;
    pushInEventMsg(msg);
}
void generateChangeSelfTili() { pushInEventMsg(makeMsg<strUIMsg>(EMT_UI, UMO_ChangeSelfTili)); }
void generateRecvDailyTaskRewardFromServer(unsigned char flag) {
    auto* msg = makeMsg<strUpdateDailyTaskUIMsg>(EMT_UI, UMO_UpdateDailyTaskLayer);
    msg->byFlag = flag;
    pushInEventMsg(msg);
}
void generateGerceryShopTime() { pushInEventMsg(makeMsg<strUIMsg>(EMT_UI, UMO_UpdateGerceryShopTime)); }
void handlUIEventMsg(strEventMsg* msg) { GuiSystem::handleUIMsg(msg); }
}  // namespace UI

namespace Sound {
namespace {
void queueSound(short op, int id) {
    if (id < 1) return;
    auto* msg = makeMsg<strSoundMsg>(EMT_Sound, op);
    msg->iSoundId = id;
    msg->iKind = 1;
    pushInEventMsg(msg);
}
}  // namespace
void playEffect(int id) { queueSound(SMO_Effect, id); }
void playMusic(int id) { queueSound(SMO_Music, id); }
void handlSoundEventMsg(strEventMsg* msg) {
    // The cast relies on every EMT_Sound message being built as strSoundMsg, as queueSound does.
    const auto* sound = static_cast<const strSoundMsg*>(msg);
    SoundSystem::handlSoundEvent(sound->getMsgOp(), sound->iSoundId, sound->iKind);
}
}  // namespace Sound

}  // namespace EventSystem
}  // namespace Dunmarrow
