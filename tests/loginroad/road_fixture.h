/*
 * Lets a test play the server's side of the login without a connection. Payloads are built with
 * Bytes and the record functions, receive() passes them through the manager to the registered
 * handlers, and the requests sent in answer are gathered in sent_ by a sink. SetUp points the
 * global table and network managers at the fixture's own objects, and TearDown must put the old
 * pointers back before those objects are destroyed.
 */
#pragma once
// The login road on a fresh shell: the sample tables (loaded once per process) published as the
// game's manager, a clean player and login state, the road installed, the last login saved in a
// temporary folder, and helpers that hand crafted payloads to the registered handlers.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Data/doc/GameDataManager.h"
#include "Data/doc/ResetPurchaseData.h"
#include "Data/login/LoginState.h"
#include "Data/login/LoginValues.h"
#include "Data/role/Player.h"
#include "Engine/GameEngine.h"
#include "GameLogic/Net/GameNetHandle.h"
#include "GameLogic/Net/GameNetManager.h"
#include "GameLogic/Net/LoginRoad.h"
#include "GameLogic/Net/NetRequestSend.h"
#include "NetWork/NetTcp.h"
#include "Paths/PlatformPaths.h"
#include "UI/Common/CommonFunc.h"
#include "engine/application.h"
#include "shell/shell_fixture.h"
#include "test_support/temp_dir.h"

namespace roadtest {

using namespace Dunmarrow;

// Little-endian payload building for crafted server messages.
class Bytes {
public:
    Bytes& u8(uint8_t v) { return le(v, 1); }
    Bytes& u16(uint16_t v) { return le(v, 2); }
    Bytes& u32(uint32_t v) { return le(v, 4); }
    Bytes& u64(uint64_t v) { return le(v, 8); }
    // Writes a field of fixed width: "Marsh" in 8 bytes is followed by three zeros. A longer text
    // is cut at the width and then has no terminator.
    Bytes& text(const std::string& s, size_t field) {
        std::vector<uint8_t> f(field, 0);
        std::memcpy(f.data(), s.data(), std::min(s.size(), field));
        out.insert(out.end(), f.begin(), f.end());
        return *this;
    }
    Bytes& zeros(size_t n) {
        out.insert(out.end(), n, 0);
        return *this;
    }
    Bytes& raw(const std::vector<uint8_t>& b) {
        out.insert(out.end(), b.begin(), b.end());
        return *this;
    }
    std::vector<uint8_t> out;

private:
    // Emits the lowest byte first whatever the host's byte order: 7001, which is 0x1B59, becomes
    // 0x59, 0x1B.
    Bytes& le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
};

// One game server of a login reply.
inline std::vector<uint8_t> ServerRecord(const std::string& ip, const std::string& ip2, const std::string& name,
                                         uint16_t id, uint16_t port, uint32_t state = 0) {
    // A record is 98 bytes long: 40 + 20 + 28 for the texts, 2 + 2 + 4 for the numbers and 2 zero
    // bytes at the end.
    return Bytes().text(ip, 40).text(ip2, 20).text(name, 28).u16(id).u16(port).u32(state).zeros(2).out;
}

// An 86-byte head (4 + 8 + 2 + 72) comes before the server records. The claimed value is written
// as given and not taken from the number of servers, so a test can make the two disagree.
inline std::vector<uint8_t> LoginReplyBytes(int32_t code, uint64_t key, uint16_t claimed, const std::string& account,
                                       const std::vector<std::vector<uint8_t>>& servers) {
    Bytes b;
    b.u32(static_cast<uint32_t>(code)).u64(key).u16(claimed).text(account, 72);
    for (const auto& s : servers) b.raw(s);
    return b.out;
}

// A role record with the fields the road reads.
struct RoleFields {
    uint16_t level = 12;
    uint16_t guideStep = 0;
    uint8_t auguryUsed = 0;
    uint16_t openFuncLvl = 0;
    uint8_t openPay = 0;
    uint32_t plotId = 0;
    uint32_t gold = 1000;
};
// Starts from a zeroed record and fills in single fields at fixed offsets, which have to match
// those the handlers read. The last write is at byte 240, so kSize must be larger than that.
inline std::vector<uint8_t> RoleBytes(const RoleFields& f) {
    std::vector<uint8_t> r(GameNet::_SSCPlayerData::kSize, 0);
    // Writes byte by byte because offsets such as 33 and 47 are not aligned for their types.
    auto put = [&r](size_t at, uint64_t v, int n) {
        for (int i = 0; i < n; ++i) r[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(0, 90001, 8);
    // Copies the five letters alone; the zero already in the next byte ends the name.
    std::memcpy(&r[8], "Marsh", 5);
    put(33, f.level, 2);
    put(47, f.gold, 4);
    put(85, f.guideStep, 2);
    put(111, f.auguryUsed, 1);
    put(158, f.plotId, 4);
    put(190, f.openFuncLvl, 2);
    put(240, f.openPay, 1);
    return r;
}

struct SentRequest {
    uint8_t type, id;
    std::vector<uint8_t> payload;
};

class RoadTest : public shelltest::ShellTest {
protected:
    // Runs once before the suite's first test. The search path is needed only while the tables are
    // read and is emptied again, so the tests do not start with it.
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance()->setSearchPaths({std::string(DM_ASSETS) + "/"});
        s_tables = new CGameDataManager();
        s_tables->ReadDatData();
        eng::FileUtils::getInstance()->setSearchPaths({});
    }
    static void TearDownTestSuite() {
        delete s_tables;
        s_tables = nullptr;
    }

    // The base shell comes first, then the tables, then the player and login state, and last the
    // network manager with its handlers. Both global pointers are saved before they are replaced.
    void SetUp() override {
        ShellTest::SetUp();
        Game::initializeGameString();
        Game::initializeErrorString();
        previousTables_ = GGameDataMgr;
        GGameDataMgr = s_tables;
        Data::ResetLoginState();
        std::memset(Data::g_szLoginAccount, 0, sizeof Data::g_szLoginAccount);
        Data::g_PassMissionInfo = Data::SPassMissionInfo();
        Data::g_player.ReloadAllData();
        CGmameResetBuyTimesData::ShareData()->ReleaseAllData();
        Config::g_iPlatfromID = 0;
        g_GuideId = 0;
        // Sends whatever the road saves under the root path into this test's temporary folder.
        std::snprintf(Platform::g_RootWritePath, sizeof Platform::g_RootWritePath, "%s/", dir_.path().c_str());
        previousManager_ = GameNet::g_GameNetManager;
        GameNet::g_GameNetManager = &manager_;
        manager_.Initialize();
        manager_.SetTcpUnit(&unit_);
        GameNet::initializeGameMsgTypeHandle();
        GameNet::installLoginRoad();
        // The sink captures this fixture, so it must not outlive it; TearDown removes it first.
        GameNet::setNetRequestSink([this](uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
            sent_.push_back({type, id, payload});
        });
    }
    void TearDown() override {
        GameNet::setNetRequestSink(nullptr);
        GameNet::setHeartBeatCheck(nullptr);
        GameNet::g_GameNetManager = previousManager_;
        GameNet::g_iGameNetStatus.store(0);
        GameNet::g_fHeartbeatTick = 0;
        eng::Application::clearCommands();
        Data::g_player.ReloadAllData();
        Data::ResetLoginState();
        GGameDataMgr = previousTables_;
        // The temporary folder goes away with the fixture, so the path must not stay behind.
        Platform::g_RootWritePath[0] = '\0';
        ShellTest::TearDown();
    }

    // Hands a payload to the handler registered for (type, id), as the network tick does.
    void receive(uint8_t type, uint8_t id, const std::vector<uint8_t>& payload) {
        Net::_SNetPacket* p = unit_.NewRecvPacket(static_cast<int>(payload.size()));
        // A failed assertion leaves only this helper; the calling test runs on and is marked as
        // failed.
        ASSERT_NE(p, nullptr);
        p->MsgType = type;
        p->MsgId = id;
        // An empty vector may return a null pointer, which memcpy does not allow even for zero
        // bytes.
        if (!payload.empty()) std::memcpy(p->Data(), payload.data(), payload.size());
        manager_.ProcessMsg(p);
        // The packet goes back to the unit that supplied it as soon as the handler has run, so a
        // test has to look at the globals or sent_ and not at the packet.
        unit_.ReleaseRecvPacket(p);
    }

    static CGameDataManager* s_tables;
    dmtest::TempDir dir_;
    Net::NetTcpUnit unit_;
    // Declared after unit_, whose address it is given in SetUp, and therefore destroyed before it.
    GameNet::CGameNetManager manager_;
    GameNet::CGameNetManager* previousManager_ = nullptr;
    CGameDataManager* previousTables_ = nullptr;
    std::vector<SentRequest> sent_;
};

// Being inline, the definition can stand in a header that several test sources include.
inline CGameDataManager* RoadTest::s_tables = nullptr;

}  // namespace roadtest
