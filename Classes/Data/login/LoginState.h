#pragma once
// The state of the login road: which login server comes next, the login key, the game servers
// of the last login reply, where the road stands, and what the role-creation screen chose.
// Main thread only, except the words the network thread's callbacks write (atomic).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Data/role/RecordIO.h"

namespace Dunmarrow {

namespace GameNet {

// One game server of a login reply (98 bytes), also the record LoginInfo.bin keeps. The texts
// are terminated inside their fields once stored in the list.
struct _SGameServerInfo {
    static constexpr size_t kSize = 98;
    char szIp[40] = {};    // numeric address or host name
    char szIp2[20] = {};   // equal to szIp when szIp is to be resolved as a host name
    char szName[28] = {};
    uint16_t wId = 0;
    uint16_t wPort = 0;
    int32_t iState = 0;    // the server list shows game string 255 + state
    uint8_t byRest[2] = {};
    template <class V> void Visit(V& v) { v(szIp); v(szIp2); v(szName); v(wId); v(wPort); v(iState); v(byRest); }
};

}  // namespace GameNet

namespace Data {

constexpr size_t kMaxGameServers = 128;

extern int32_t g_iLoginServerIdx;                          // login-server entry of the next connect, 0 or 1
extern uint64_t g_qwRandKey;                               // login key, echoed to the game server
extern std::vector<GameNet::_SGameServerInfo> g_gsServerList;  // at most kMaxGameServers
extern int32_t g_ServerIndex;                              // list index of the game server last connected
extern int32_t g_iPlayerAction;                            // 1 server choice, 2 the role record arrived
extern char g_szCreateName[24];                            // typed on the role-creation screen (its gender
                                                           // and created-role mark stand in LoginValues.h)

// Back to a fresh process (tests).
void ResetLoginState();

}  // namespace Data

// 1 while a game-server reconnect is under way (the next game login is (2,31)); the game
// read-key callback clears it on the network thread.
extern std::atomic<int> g_iConnectType;
extern int32_t g_iPlayStartAnumationState;     // 0 a new role with the start animation; 2 at start
extern uint16_t g_wOpenFuncLvl;                // level of the last function-unlock row shown
extern int32_t g_iOpenPay;                     // recharge open, from the role record
extern int32_t g_iCollectFlag;                 // the channel's role-login report was made this login

}  // namespace Dunmarrow
