/*
 * Puts the globals behind the login screens back to fixed values before a test and offers helpers
 * to open a screen, fill the server list and read the last tip. A test normally opens a screen by
 * id, calls its button handlers directly and then reads the outcome from globals, labels or
 * console lines. The screens must be registered before one is opened, which SetUp does, so a
 * derived fixture has to call it before its own preparations.
 */
#pragma once
// The shell of shell_fixture.h with the sample tables loaded once per test program, the login
// screens registered and the login-road words back to a fresh run.
#include <memory>
#include <string>
#include <vector>

#include "Config/LoginInfoFile.h"
#include "Data/doc/GameDataManager.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Platform/PlatformBridge.h"
#include "UI/Common/CommonFunc.h"
#include "UI/Common/LoadingWords.h"
#include "UI/Login/LoginCommon.h"
#include "UI/Login/LoginScreens.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/armature/armature_data_manager.h"
#include "shell/sample_tables_fixture.h"

namespace loginscreentest {

using namespace Dunmarrow;

class ScreensTest : public shelltest::SampleTablesTest {
protected:

    void SetUp() override {
        SampleTablesTest::SetUp();
        RegisterLoginScreens();
        Data::ResetLoginState();
        Config::resetLastLoginInfo();
        // Clears the whole array rather than its first byte, so no tail of a longer account name
        // is left behind.
        std::memset(Data::g_szLoginAccount, 0, sizeof Data::g_szLoginAccount);
        Data::WipeLoginPassword();
        g_iLoginStatus = 0;
        g_iSelectServerIndex = 0;
        g_wShowServerID = 0;
        Data::g_PlayerGender = 0;
        g_GuideId = 0;
        g_fLoadPercent = 0;
        // Drops a callback an earlier test may have left, so it cannot run in this one.
        Platform::setInputInfoCallback(nullptr);
    }
    void TearDown() override {
        ClearPopupFactories();
        Data::ResetLoginState();
        ShellTest::TearDown();
    }

    static Game::CInterfaceLayer* interfaces() { return Game::CRootScene::sharedRootScene()->getInterfaceLayer(); }
    // Gives null when the id has no layer or the layer is of another type, so callers assert on
    // the result before using it.
    template <class T>
    T* open(unsigned id) {
        Game::CRootScene::OpenInterface(id);
        return dynamic_cast<T*>(interfaces()->InterfaceLayer(id));
    }
    // Appends, so a server's index is the order of the calls. A name longer than its field is cut
    // and still terminated by snprintf.
    static void addServer(uint16_t id, const char* name, int32_t state) {
        GameNet::_SGameServerInfo server;
        std::snprintf(server.szIp, sizeof server.szIp, "127.0.0.1");
        std::snprintf(server.szName, sizeof server.szName, "%s", name);
        server.wId = id;
        server.wPort = 7001;
        server.iState = state;
        Data::g_gsServerList.push_back(server);
    }
    static bool armatureLoaded(const char* skeleton) {
        return eng::ArmatureDataManager::getInstance()->isFileLoaded(skeleton);
    }
    // Searches from the newest line back. The marker is 11 characters long and the closing bracket
    // is dropped: for "system tip{Hi}", with 14 characters and the marker at 0, substr(11, 2)
    // gives "Hi". Without a tip the result is empty.
    std::string lastTip() const {
        for (auto it = console_.rbegin(); it != console_.rend(); ++it) {
            const size_t at = it->find("system tip{");
            if (at != std::string::npos) return it->substr(at + 11, it->size() - at - 12);
        }
        return std::string();
    }

};

constexpr const char* kServerBackground = "json/texture/login/tx_server_bg.ExportJson";
// The numbers in these two names are the effect numbers the role creation test uses: 42 for gender
// 1, 44 for gender 0.
constexpr const char* kFigure42 = "json/texture/login/tx_role_boy.ExportJson";
constexpr const char* kFigure44 = "json/texture/login/tx_role_girl.ExportJson";

}  // namespace loginscreentest
