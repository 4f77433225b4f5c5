// Connects of the login road and the network thread's callbacks.
#include "GameLogic/Net/LoginRoad.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Engine/GameEngine.h"
#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "GameLogic/NetMsg/NetRequests.h"
#include "NetWork/NetTcp.h"

namespace Dunmarrow {
namespace GameNet {

namespace {

constexpr int kServerLogin = 1;
constexpr int kServerGame = 2;
// Both ends are inclusive: handleErrorCallback acts on codes 2 to 14 and ignores the others.
constexpr int kFirstNetError = 2;
constexpr int kLastNetError = 14;

// Requests built on the main thread for a callback of the network thread. They may hold the
// password, so their bytes are wiped when the next connect replaces them.
struct SPreparedRequests {
    SNetRequest first;
    SNetRequest second;  // the game login's reconnect twin
    SPreparedRequests() = default;
    SPreparedRequests(const SPreparedRequests&) = delete;
    SPreparedRequests& operator=(const SPreparedRequests&) = delete;
    ~SPreparedRequests() {
        for (SNetRequest* r : {&first, &second}) {
            // Writing through a volatile pointer keeps the compiler from dropping stores into
            // memory that is about to be freed.
            volatile uint8_t* p = r->payload.data();
            for (size_t i = 0; i < r->payload.size(); ++i) p[i] = 0;
        }
    }
};

// Guards both slots: the main thread replaces them while the network thread may be reading them.
std::mutex g_preparedLock;
std::shared_ptr<const SPreparedRequests> g_loginRequest;
std::shared_ptr<const SPreparedRequests> g_gameRequest;

void prepare(std::shared_ptr<const SPreparedRequests>& slot, SNetRequest first, SNetRequest second = SNetRequest()) {
    auto requests = std::make_shared<SPreparedRequests>();
    requests->first = std::move(first);
    requests->second = std::move(second);
    // Declared outside the locked block, so the old requests are wiped and freed after the lock is
    // released. If a callback still holds them, that happens when it lets go.
    std::shared_ptr<const SPreparedRequests> old;
    {
        std::lock_guard<std::mutex> guard(g_preparedLock);
        old = std::move(slot);
        slot = std::move(requests);
    }
}

// The slot comes in by reference so that it is read under the lock. The returned copy keeps the
// requests alive while they are queued, even if a new connect replaces them.
std::shared_ptr<const SPreparedRequests> prepared(const std::shared_ptr<const SPreparedRequests>& slot) {
    std::lock_guard<std::mutex> guard(g_preparedLock);
    return slot;
}

// The unit the network front lends from (the one unit of the process in the game).
Net::NetTcpUnit* roadUnit() {
    if (g_GameNetManager && g_GameNetManager->GetTcpUnit()) return g_GameNetManager->GetTcpUnit();
    return getTcpUnit();
}

// Network thread: lends from the unit and queues with its push. False when nothing went.
bool queueFromNetworkThread(const SNetRequest& request) {
    Net::NetTcpUnit* unit = roadUnit();
    return unit && PushNetRequest(*unit, request);
}

// The length of the text without a last character that its field cut short (a lead byte
// whose continuation bytes are missing).
size_t wholeCharactersLength(const char* text) {
    const size_t n = std::strlen(text);
    // With "ab" followed by E4 B8, n is 4 and the loop stops at lead 3. E4 announces three bytes,
    // 2 + 3 = 5 exceeds 4, and the answer is 2. With the third byte present n is 5 and the whole
    // text stays.
    size_t lead = n;
    while (lead > 0 && (static_cast<uint8_t>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    // An empty text, or one made only of continuation bytes, has no lead byte to judge by and
    // keeps its length.
    if (lead == 0) return n;
    const uint8_t first = static_cast<uint8_t>(text[lead - 1]);
    const size_t size = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    return lead - 1 + size > n ? lead - 1 : n;
}

SNetVersion version(const Config::SVersion& v) {
    return SNetVersion{static_cast<uint16_t>(v.major), static_cast<uint16_t>(v.minor), static_cast<uint16_t>(v.patch)};
}

}  // namespace

void connectLoginServer() {
    g_iReconnectControl = 0;
    // A login-server connect always starts a new login: a reconnect that failed must not turn
    // the next game login into (2,31), whose reply opens no screen.
    g_iConnectType.store(0);
    Net::NetTcpUnit* unit = roadUnit();
    if (!unit) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no transport unit; the login server is not connected");
        return;
    }
    // Any stored value other than 1 selects entry 0, so the index stays inside the two entries
    // used here.
    const int index = Data::g_iLoginServerIdx == 1 ? 1 : 0;
    const Data::SLoginServerEntry& entry = Data::g_LoginInfo[index];
    unit->InitializeIpAdderss(entry.szIp, entry.szHost, entry.wPort, Data::g_bIsHost ? 1 : 0);
    // Prepared before Start, because the callback can fire on the network thread soon afterwards
    // and sends nothing when the slot is empty.
    prepare(g_loginRequest,
            Build_NLL_Login_Merge(Config::g_iPlatfromID, version(Config::g_appVersion), version(Config::g_resVersion),
                                  Data::g_szLoginAccount, Data::g_szLoginPassword, Data::g_szLoginJson));
    unit->SetNetCallbackFunc(&handleLoginNetworkCallback);
    unit->SetNetCallbackErrorFunc(&handleLoginNetworkErrorCallback);
    unit->Start();
    // The next login connect uses the other entry: 0, 1, 0 and so on. The early return above does
    // not advance it.
    Data::g_iLoginServerIdx = (index + 1) % 2;
}

void connectGameServer(int index) {
    g_iReconnectControl = 0;
    // This and the two refusals below come before the selection is stored, so a failed call leaves
    // the previously selected server in place.
    if (index < 0 || static_cast<size_t>(index) >= Data::g_gsServerList.size()) {
        LogAssert("connectGameServer Index>= 0 && Index<g_gsServerList.size() ", __FUNCTION__, __LINE__);
        return;
    }
    const _SGameServerInfo& server = Data::g_gsServerList[static_cast<size_t>(index)];
    // Never cut an address into another one: a text the unit cannot hold is refused.
    if (std::strlen(server.szIp) >= static_cast<size_t>(Net::NT_AddressSize)) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "game server %d: its address is too long to connect to",
                        static_cast<int>(server.wId));
        return;
    }
    Net::NetTcpUnit* unit = roadUnit();
    if (!unit) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no transport unit; the game server is not connected");
        return;
    }
    Data::g_ServerIndex = index;
    // Has to be set before the requests are built, since both of them carry this id.
    Data::g_SelectedServerId = server.wId;
    std::memset(Data::g_szSelectedServerName, 0, sizeof Data::g_szSelectedServerName);
    appSafeStrcpy(Data::g_szSelectedServerName, sizeof Data::g_szSelectedServerName, server.szName,
                  wholeCharactersLength(server.szName));

    // Differing texts connect by szIp alone. Equal ones pass both with a final 1, the value
    // connectLoginServer gives when g_bIsHost is set.
    if (std::strcmp(server.szIp, server.szIp2) != 0) {
        unit->InitializeIpAdderss(server.szIp, server.wPort);
    } else {
        unit->InitializeIpAdderss(server.szIp, server.szIp2, server.wPort, 1);
    }
    const SNetVersion app = version(Config::g_appVersion), res = version(Config::g_resVersion);
    // Both forms are built now because the choice falls later, in handleGameNetworkCallback, from
    // g_iConnectType.
    prepare(g_gameRequest,
            Build_NGL_GameLogin(Data::g_szLoginAccount, Data::g_qwRandKey, Config::g_iPlatfromID,
                                Data::g_SelectedServerId, app, res),
            Build_NGL_Login_ReConnect(Data::g_szLoginAccount, Data::g_qwRandKey, Config::g_iPlatfromID,
                                      Data::g_SelectedServerId, app, res));
    unit->SetNetCallbackFunc(&handleGameNetworkCallback);
    unit->SetNetCallbackErrorFunc(&handleGameNetworkErrorCallback);
    unit->Start();
}

void reconnectGameServer() {
    // Set before connecting, so that the callback already sees a reconnect. It goes back to 0 once
    // the reconnect request is queued, or when connectLoginServer starts over.
    g_iConnectType.store(1);
    connectGameServer(Data::g_ServerIndex);
}

void resetGameNet() {
    if (Net::NetTcpUnit* unit = roadUnit()) unit->ResetNet();
}

void handleLoginNetworkCallback(int kind, int code, const char*) {
    if (kind != 1 || code != 1) LogAssert("kind == 1 && code == 1", __FUNCTION__, __LINE__);
    const std::shared_ptr<const SPreparedRequests> requests = prepared(g_loginRequest);
    // The status moves to 1 only when the request was really queued; otherwise it keeps its old
    // value.
    if (!requests || !queueFromNetworkThread(requests->first)) return;
    g_iGameNetStatus.store(1);
}

void handleGameNetworkCallback(int kind, int code, const char*) {
    if (kind != 1 || code != 1) LogAssert("kind == 1 && code == 1", __FUNCTION__, __LINE__);
    const std::shared_ptr<const SPreparedRequests> requests = prepared(g_gameRequest);
    if (!requests) return;
    const bool reconnect = g_iConnectType.load() != 0;
    if (!queueFromNetworkThread(reconnect ? requests->second : requests->first)) return;
    g_iGameNetStatus.store(2);
    // The exchange succeeds only while the type is still 1. If connectLoginServer has set it to 0
    // in the meantime, no reconnect success is announced.
    int expected = 1;
    if (g_iConnectType.compare_exchange_strong(expected, 0)) g_iReconnectSuccessTips.store(1);
}

void handleLoginNetworkErrorCallback(int code, const char* text) { handleErrorCallback(kServerLogin, code, text); }

void handleGameNetworkErrorCallback(int code, const char* text) { handleErrorCallback(kServerGame, code, text); }

void handleErrorCallback(int, int code, const char*) {
    if (code < kFirstNetError || code > kLastNetError) return;
    // The connection is reset before the code is published, so a thread that sees the code finds
    // ResetNet already called.
    resetGameNet();
    g_iNetExceptionCode.store(code);
}

void createRole() {
    SendNetRequest(Build_NGL_CreatRole(Data::g_szCreateName, Data::g_PlayerGender));
}

void sendPhoneInfo(const char* text) { SendNetRequest(Build_NET_GS_PHONE_INFO(text)); }

void updateHeartBeatCheck(float dt) {
    // While either condition fails the timer stands still; it is not set back to zero.
    if (Data::g_iPlayerAction != 2 || g_iGameNetStatus.load() != 2) return;
    g_fHeartbeatTick += dt;
    // TickNetwork zeroes the same timer for every received packet before this check runs, so a
    // heartbeat goes out only after more than kHeartbeatSeconds without incoming messages.
    if (g_fHeartbeatTick <= kHeartbeatSeconds) return;
    g_fHeartbeatTick = 0.0f;
    SendNetRequest(Build_NGL_TimeLapse());
}

}  // namespace GameNet
}  // namespace Dunmarrow
