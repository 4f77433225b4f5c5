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
#include "GameLogic/Net/LoginRoadRequests.h"
#include "NetWork/NetTcp.h"

namespace Dunmarrow {
namespace GameNet {

namespace {

constexpr int kServerLogin = 1;
constexpr int kServerGame = 2;
constexpr int kFirstNetError = 2;
constexpr int kLastNetError = 14;

// A request built on the main thread for a callback of the network thread. It may hold the
// password, so its bytes are wiped when the next connect replaces it.
struct SPreparedRequest {
    std::vector<uint8_t> bytes;
    SPreparedRequest() = default;
    SPreparedRequest(const SPreparedRequest&) = delete;
    SPreparedRequest& operator=(const SPreparedRequest&) = delete;
    ~SPreparedRequest() {
        volatile uint8_t* p = bytes.data();
        for (size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
    }
};

std::mutex g_preparedLock;
std::shared_ptr<const SPreparedRequest> g_loginRequest;
std::shared_ptr<const SPreparedRequest> g_gameRequest;

void prepare(std::shared_ptr<const SPreparedRequest>& slot, std::vector<uint8_t> bytes) {
    auto request = std::make_shared<SPreparedRequest>();
    request->bytes = std::move(bytes);
    std::shared_ptr<const SPreparedRequest> old;
    {
        std::lock_guard<std::mutex> guard(g_preparedLock);
        old = std::move(slot);
        slot = std::move(request);
    }
}

std::shared_ptr<const SPreparedRequest> prepared(const std::shared_ptr<const SPreparedRequest>& slot) {
    std::lock_guard<std::mutex> guard(g_preparedLock);
    return slot;
}

// Network thread: lends from the unit and queues with its push. False when the pool is full.
bool queueFromNetworkThread(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
    Net::NetTcpUnit* unit = getTcpUnit();
    if (!unit) return false;
    Net::_SNetPacket* packet = unit->NewSendPacket(static_cast<int>(payload.size()));
    if (!packet) return false;
    packet->MsgType = type;
    packet->MsgId = id;
    if (!payload.empty()) std::memcpy(packet->Data(), payload.data(), payload.size());
    packet->Cursor = static_cast<uint32_t>(payload.size());
    unit->PushSendPacket(packet);
    return true;
}

SClientVersions clientVersions() {
    SClientVersions v;
    v.platformId = Config::g_iPlatfromID;
    v.app[0] = static_cast<uint16_t>(Config::g_appVersion.major);
    v.app[1] = static_cast<uint16_t>(Config::g_appVersion.minor);
    v.app[2] = static_cast<uint16_t>(Config::g_appVersion.patch);
    v.res[0] = static_cast<uint16_t>(Config::g_resVersion.major);
    v.res[1] = static_cast<uint16_t>(Config::g_resVersion.minor);
    v.res[2] = static_cast<uint16_t>(Config::g_resVersion.patch);
    return v;
}

}  // namespace

void connectLoginServer() {
    g_iReconnectControl = 0;
    // A login-server connect always starts a new login: a reconnect that failed must not turn
    // the next game login into (2,31), whose reply opens no screen.
    g_iConnectType.store(0);
    Net::NetTcpUnit* unit = getTcpUnit();
    if (!unit) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no transport unit; the login server is not connected");
        return;
    }
    const int index = Data::g_iLoginServerIdx == 1 ? 1 : 0;
    const Data::SLoginServerEntry& entry = Data::g_LoginInfo[index];
    unit->InitializeIpAdderss(entry.szIp, entry.szHost, entry.wPort, Data::g_bIsHost ? 1 : 0);
    prepare(g_loginRequest, Config::g_iPlatfromID != 0
                                ? BuildLoginMergeChannel(clientVersions(), Data::g_szLoginJson)
                                : BuildLoginMergeAccount(clientVersions(), Data::g_szLoginAccount,
                                                         Data::g_szLoginPassword));
    unit->SetNetCallbackFunc(&handleLoginNetworkCallback);
    unit->SetNetCallbackErrorFunc(&handleLoginNetworkErrorCallback);
    unit->Start();
    Data::g_iLoginServerIdx = (index + 1) % 2;
}

void connectGameServer(int index) {
    g_iReconnectControl = 0;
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
    Net::NetTcpUnit* unit = getTcpUnit();
    if (!unit) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "no transport unit; the game server is not connected");
        return;
    }
    Data::g_ServerIndex = index;
    Data::g_SelectedServerId = server.wId;
    std::memset(Data::g_szSelectedServerName, 0, sizeof Data::g_szSelectedServerName);
    appStrcpy(Data::g_szSelectedServerName, server.szName, sizeof Data::g_szSelectedServerName);

    if (std::strcmp(server.szIp, server.szIp2) != 0) {
        unit->InitializeIpAdderss(server.szIp, server.wPort);
    } else {
        unit->InitializeIpAdderss(server.szIp, server.szIp2, server.wPort, 1);
    }
    prepare(g_gameRequest,
            BuildGameLogin(clientVersions(), Data::g_szLoginAccount, Data::g_qwRandKey, Data::g_SelectedServerId));
    unit->SetNetCallbackFunc(&handleGameNetworkCallback);
    unit->SetNetCallbackErrorFunc(&handleGameNetworkErrorCallback);
    unit->Start();
}

void reconnectGameServer() {
    g_iConnectType.store(1);
    connectGameServer(Data::g_ServerIndex);
}

void resetGameNet() {
    if (Net::NetTcpUnit* unit = getTcpUnit()) unit->ResetNet();
}

void handleLoginNetworkCallback(int kind, int code, const char*) {
    if (kind != 1 || code != 1) LogAssert("kind == 1 && code == 1", __FUNCTION__, __LINE__);
    const std::shared_ptr<const SPreparedRequest> request = prepared(g_loginRequest);
    if (!request || !queueFromNetworkThread(NMT_LS_Login, kLoginMergeId, request->bytes)) return;
    g_iGameNetStatus.store(1);
}

void handleGameNetworkCallback(int kind, int code, const char*) {
    if (kind != 1 || code != 1) LogAssert("kind == 1 && code == 1", __FUNCTION__, __LINE__);
    const std::shared_ptr<const SPreparedRequest> request = prepared(g_gameRequest);
    if (!request) return;
    const bool reconnect = g_iConnectType.load() != 0;
    if (!queueFromNetworkThread(NMT_GS_Login, reconnect ? kLoginReConnectId : kGameLoginId, request->bytes)) return;
    g_iGameNetStatus.store(2);
    int expected = 1;
    if (g_iConnectType.compare_exchange_strong(expected, 0)) g_iReconnectSuccessTips.store(1);
}

void handleLoginNetworkErrorCallback(int code, const char* text) { handleErrorCallback(kServerLogin, code, text); }

void handleGameNetworkErrorCallback(int code, const char* text) { handleErrorCallback(kServerGame, code, text); }

void handleErrorCallback(int, int code, const char*) {
    if (code < kFirstNetError || code > kLastNetError) return;
    resetGameNet();
    g_iNetExceptionCode.store(code);
}

void createRole() {
    SendRequest(NMT_GS_Login, kCreateRoleId, BuildCreateRole(Data::g_szCreateName, g_PlayerGender), false);
}

void sendPhoneInfo(const char* text) { SendRequest(NMT_GS_PHONE, kPhoneInfoId, BuildPhoneInfo(text), false); }

void updateHeartBeatCheck(float dt) {
    if (Data::g_iPlayerAction != 2 || g_iGameNetStatus.load() != 2) return;
    g_fHeartbeatTick += dt;
    if (g_fHeartbeatTick <= kHeartbeatSeconds) return;
    g_fHeartbeatTick = 0.0f;
    SendRequest(NMT_GS_Login, kTimeLapseId, {}, false);
}

}  // namespace GameNet
}  // namespace Dunmarrow
