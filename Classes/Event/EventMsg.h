#pragma once
// The main thread's event queue: small typed messages queued from anywhere in the game and
// handled in queue order by the frame loop's drain. Two lists: a drain swaps the list that
// receives new messages first, so whatever is queued while it runs waits for the next frame.
// Main thread only, no lock.
#include <cstdint>

namespace Dunmarrow {
namespace EventSystem {

enum EEventMsgType : short { EMT_None = 0, EMT_Game = 1, EMT_Net = 2, EMT_UI = 3, EMT_Sound = 4 };

struct strEventMsg {
    virtual void release() { delete this; }
    void initBase(short type, short op) { m_type = type; m_op = op; }
    short getMsgType() const { return m_type; }
    short getMsgOp() const { return m_op; }
    bool isValid() const { return m_type >= EMT_Game && m_type <= EMT_Sound; }

protected:
    virtual ~strEventMsg() = default;

private:
    short m_type = EMT_None;
    short m_op = 0;
};

using EventMsgHandler = void (*)(strEventMsg* msg);

// The queue owns the message from here on.
void pushInEventMsg(strEventMsg* msg);
// Handles, in order, every message queued before this call; dt is not used.
void loopEventMsgList(float dt);
// Releases every message of both lists.
void clearEventMsgList();
// At the application's end: releases both lists, and from then on a queued message is released
// at once (the scene's last exits still queue sounds, and no frame will handle them). The next
// launch opens the queue again.
void closeEventMsgList();
void openEventMsgList();
// Handler of a message type 1..4; other types are ignored.
void setEventMsgCallback(int type, EventMsgHandler handler);
// The four type handlers.
void initializeEventMsgFunction();
// Messages waiting in both lists (tests, the frame benchmark).
int pendingEventMsgCount();

namespace Game {
enum EGameMsgOp : short { GMO_ShowLogo = 1, GMO_Patching = 2, GMO_Initialize = 3, GMO_Login = 4 };
struct strGameMsg : strEventMsg {};
void generateShowLogoMsg();
void generatePatchingMsg();
void generateInitializeMsg();
void generateLoginMsg();
void handlGameEventMsg(strEventMsg* msg);
}  // namespace Game

namespace Net {
enum ENetMsgOp : short { NMO_Disconnect = 1 };
struct strNetMsg : strEventMsg {};
// Throttled: queued on the first call and on every sixth call after it, until the counter is
// reset (a new connection starts, or the disconnect box closes).
void generateDisconnectMsg();
void handlNetEventMsg(strEventMsg* msg);
}  // namespace Net

namespace UI {
enum EUIMsgOp : short {
    UMO_UpdateAuguryTime = 1,
    UMO_UpdateSelfTiliTime = 2,
    UMO_ChangeSelfTili = 3,
    UMO_UpdateDailyTaskLayer = 4,
    UMO_UpdateGerceryShopTime = 5,
};
struct strUIMsg : strEventMsg {};
struct strAuguryTimeUIMsg : strUIMsg { uint8_t byFlag = 1; };
struct strUpdateSelfTiliTimeUIMsg : strUIMsg { uint8_t byFlag = 0; };
struct strUpdateDailyTaskUIMsg : strUIMsg { uint8_t byFlag = 0; };
void generateUpdateAuguryTime();
void generateUpdateSelfTiliTime(bool flag);
void generateChangeSelfTili();
void generateRecvDailyTaskRewardFromServer(unsigned char flag);
void generateGerceryShopTime();
void handlUIEventMsg(strEventMsg* msg);
}  // namespace UI

namespace Sound {
enum ESoundMsgOp : short { SMO_Effect = 0, SMO_Music = 1 };
struct strSoundMsg : strEventMsg {
    int32_t iSoundId = 0;
    int32_t iKind = 1;
};
// Ids below 1 queue nothing.
void playEffect(int id);
void playMusic(int id);
void handlSoundEventMsg(strEventMsg* msg);
}  // namespace Sound

}  // namespace EventSystem

// The disconnect-event throttle counter (0 at start).
extern int g_iReconnectControl;

}  // namespace Dunmarrow
