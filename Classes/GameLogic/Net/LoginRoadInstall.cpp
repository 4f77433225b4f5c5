// The road's part of the start-up routine, and the host commands that play the road until its
// screens exist: each does what the screen's button does, through the same calls.
#include <cstdlib>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Core/TextUtil.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Engine/GameEngine.h"
#include "Engine/GameScene.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/LoginRoad.h"
#include "NetWork/NetTcp.h"
#include "Platform/GameHooks.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Tips/NetDelayLayer.h"
#include "UI/Tips/NetDisconnectTipsLayer.h"
#include "engine/application.h"

namespace Dunmarrow {
namespace GameNet {

namespace {

constexpr uint16_t kCreatedRoleGuideStep = 1000;

using Args = std::vector<std::string>;

bool wholeNumber(const std::string& text, long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') return false;
    *out = value;
    return true;
}

// The login screen's enter.
bool commandLogin(const Args& args, std::string* error) {
    if (args.size() != 2) {
        *error = "login takes an account and a password";
        return false;
    }
    Data::initializeLoginInfo(args[0].c_str(), args[1].c_str());
    connectLoginServer();
    return true;
}

// The server screen's enter. An index outside the list is the call's own business.
bool commandServer(const Args& args, std::string* error) {
    long index = 0;
    if (args.size() != 1 || !wholeNumber(args[0], &index) || index < -1 || index > 0xFFFF) {
        *error = "server takes a list index";
        return false;
    }
    connectGameServer(static_cast<int>(index));
    return true;
}

// The role-name screen's confirm, after its checks.
bool commandCreateRole(const Args& args, std::string* error) {
    long gender = 0;
    if (args.size() != 2 || args[0].empty() || !wholeNumber(args[1], &gender) || (gender != 0 && gender != 1)) {
        *error = "create-role takes a name and a gender 0 or 1";
        return false;
    }
    Data::g_PlayerGender = static_cast<uint8_t>(gender);
    appStrcpy(Data::g_szCreateName, args[0].c_str(), sizeof Data::g_szCreateName);
    createRole();
    std::string device;
    Platform::getPhoneInfo(device);
    sendPhoneInfo(device.c_str());
    g_iPlayStartAnumationState = g_iFreshmanGuideStatus == 1 ? 0 : 2;
    g_GuideId = kCreatedRoleGuideStep;
    Data::g_bCreateRole = 1;
    return true;
}

// The disconnect box's retry.
bool commandReconnect(const Args& args, std::string* error) {
    if (!args.empty()) {
        *error = "reconnect takes nothing";
        return false;
    }
    AddNetDelayLayer(true);
    reconnectGameServer();
    return true;
}

}  // namespace

void installLoginRoad() {
    Platform::GameHooks hooks = Platform::gameHooks();
    hooks.connectLoginServer = &connectLoginServer;
    Platform::setGameHooks(std::move(hooks));
    setReconnectGameServer(&reconnectGameServer);
    Engine::setGamePhaseQuery([] { return Data::g_iPlayerAction == 2; });
    setHeartBeatCheck(&updateHeartBeatCheck);
    // A released login is not in the game: without this a logout left the disconnect watch
    // and its reconnect armed over the login screen.
    Game::registerPerLoginReset([] {
        g_iCollectFlag = 0;
        Data::g_iPlayerAction = 0;
        g_iConnectType.store(0);
        g_bEnterGameFlag = 0;
    });
    if (Net::NetTcpUnit* unit = getTcpUnit()) {
        unit->SetNetCallbackFunc(&handleLoginNetworkCallback);
        unit->SetNetCallbackErrorFunc(&handleLoginNetworkErrorCallback);
    }
    eng::Application::addCommand("login", &commandLogin);
    eng::Application::addCommand("server", &commandServer);
    eng::Application::addCommand("create-role", &commandCreateRole);
    eng::Application::addCommand("reconnect", &commandReconnect);
}

}  // namespace GameNet
}  // namespace Dunmarrow
