// The whole road in process: the real network front, transport unit and network thread against
// the test server on loopback, playing the sample scenarios; the bytes each server received.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "Config/GameConfig.h"
#include "Core/Logger.h"
#include "Data/role/Equip.h"
#include "Data/role/Hero.h"
#include "NetWork/NetKeySetting.h"
#include "NetWork/Network.h"
#include "Platform/ChannelNotifiers.h"
#include "channel/scripted_backend.h"
#include "java/java_side.h"
#include "road_fixture.h"
#include "loginroad/road_servers.h"
#include "test_server.h"

namespace roadtest {
namespace {

// Given both to the client in SetUp and to each test server; the two ends must hold the same key.
const char kKey[] = "R0ADK3Y";
// Distinctive enough that finding it in the log, the console or the saved file can only mean that
// it leaked.
const char kPassword[] = "Pw-of-Marsh9";
// The key which the login reply of the returning scenario hands out and the game login must carry
// back.
constexpr uint64_t kLoginKey = 0x1122334455667788ull;
// An upper bound for a wait, not a delay: the loops leave as soon as their condition holds.
constexpr auto kWait = std::chrono::seconds(10);

// A loopback port with nothing bound to it (bound once to learn a free number, then closed).
uint16_t closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The braces zero the address, and port 0 asks the system for a free port. The number chosen
    // is then read back with getsockname. The socket never listens, so a connect to that port
    // finds nobody.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A file that cannot be opened gives an empty string and no error, so a search for absent text
// should first make sure that there was something to read.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The application object the host would hold; the road's commands run through it.
class CommandApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Replaces the base fixture's request sink with the real transport. Work is split between threads:
// the network thread moves bytes and may write console lines, while the handlers run on the main
// thread and only when a test runs frames.
class RoadOnTheWire : public RoadTest {
protected:
    // The base class goes first because it installs the sinks that are replaced here. The logger
    // is ready before the network starts, and the key is set before a test can connect.
    void SetUp() override {
        RoadTest::SetUp();
        // The network thread writes console lines too.
        eng::Console::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> guard(consoleLock_);
            console_.push_back(line);
        });
        GameNet::setNetRequestSink(nullptr);  // the network this time
        // These six numbers appear as the run 1 to 6 in the expected login payloads below, the
        // application version before the resource version.
        Config::g_appVersion = {1, 2, 3};
        Config::g_resVersion = {4, 5, 6};
        g_iFreshmanGuideStatus = 1;
        Logger::initializeLogger(dir_.file("gamelog.txt").c_str(), 0);
        Net::initializeNetwork();
        Net::setKeyBlockKey(kKey);
        // The front's own manager object, now with the process's unit and network thread.
        GameNet::initializeGameNetwork();
        GameNet::initializeGameMsgTypeHandle();
        ASSERT_EQ(GameNet::g_GameNetManager, &manager_);
        // The director outlives a single test, so the hook is set only when an earlier test has
        // not already done it.
        if (!director()->hasFrameHook()) director()->setFrameHook(&Engine::appLoopEveyFrame);
    }
    // The network goes down first, because its thread writes through a sink that captured this
    // fixture and its lock. The servers stop after their client is gone.
    void TearDown() override {
        GameNet::uninitializeGameNetwork();
        Net::uninitializeNetwork();
        Net::clearKeyBlockKey();
        for (auto& s : servers_) s.second->stop();
        Logger::uninitializeLogger();
        Config::resetGameConfig();
        RoadTest::TearDown();
    }

    void startScenario(const std::string& name) { roadtest::startRoadServers(name, kKey, servers_); }
    // Requires startScenario first: the lookup inserts an empty pointer for a name that is not in
    // the map, and that pointer is dereferenced here.
    testserver::TestServer& server(const char* name) { return *servers_[name]; }

    // Returns a copy made under the lock, so a caller can walk through the lines while the network
    // thread adds new ones.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> guard(consoleLock_);
        return console_;
    }
    void clearLines() {
        std::lock_guard<std::mutex> guard(consoleLock_);
        console_.clear();
    }
    // Counts the lines that contain the text, so a line containing it twice counts once.
    int seenCount(const std::string& text) {
        int n = 0;
        for (const std::string& l : lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    bool seen(const std::string& text) { return seenCount(text) > 0; }

    // Runs frames while it waits, because received messages are handled only inside a frame. It
    // searches all lines since the last clear, so a text that was already shown ends the wait at
    // once; clear the lines first when the same text is expected again.
    bool framesUntil(const std::string& line) {
        const auto end = std::chrono::steady_clock::now() + kWait;
        while (!seen(line)) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame(1.0f / 60.0f);
            // Gives the network thread time to work. Each round adds 1/60 s of game time but may
            // take little more than a millisecond, so game time can run ahead of the clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Stops at the server selection; the caller connects to the game server itself. A failed
    // assertion in here leaves only this helper and not the test that called it.
    void login(const char* account) {
        Data::initializeLoginInfo(account, kPassword);
        GameNet::connectLoginServer();
        ASSERT_TRUE(framesUntil("Interface{7}"));
        EXPECT_STREQ(Data::g_szLoginPassword, kPassword) << "held until the role record's save";
    }
    // Connections are numbered in the order the server accepted them. One that does not exist yet
    // gives an empty list, so check the size or wait for the frame before indexing.
    std::vector<testserver::ReceivedFrame> frames(const char* name, size_t connection) {
        const auto records = server(name).connections();
        return connection < records.size() ? records[connection].frames : std::vector<testserver::ReceivedFrame>();
    }
    // Returning player to the home screen's open request.
    void playReturningRoad() {
        startScenario("returning");
        login("marsh");
        GameNet::connectGameServer(0);
        ASSERT_TRUE(framesUntil("Interface{16} CHomePageLayer is not available"));
    }

    // 1,040 bytes in all: eight 16-bit values (16 bytes), the account in 72, the password in 24, a
    // text in 20, and 908 zeros. The first value is the platform id, which the channel test
    // changes to 13.
    std::vector<uint8_t> expectedLoginAccountLayout() const {
        Bytes b;
        b.u16(0).u16(2).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).text("marsh", 72).text(kPassword, 24);
        b.text("0f-18-19-23-34-32", 20).zeros(908);
        return b.out;
    }
    // 102 bytes: the account in 72, the key from the login reply in 8, and the rest in small
    // integers, with the server id at offset 84.
    std::vector<uint8_t> expectedGameLogin(const char* account, uint64_t key, uint16_t serverId) const {
        return Bytes().text(account, 72).u64(key).u32(0).u16(serverId).u16(0).u16(2).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).out;
    }

    roadtest::RoadServers servers_;
    // Guards console_ in the sink, in lines() and in clearLines(). Tests of this fixture read the
    // console through seen() and lines(), not directly.
    std::mutex consoleLock_;
};

TEST_F(RoadOnTheWire, AReturningPlayerReachesTheHomeScreen) {
    playReturningRoad();
    const auto loginFrames = frames("login", 0);
    ASSERT_EQ(loginFrames.size(), 1u);
    EXPECT_EQ(loginFrames[0].type, 1);
    EXPECT_EQ(loginFrames[0].id, 6);
    EXPECT_EQ(loginFrames[0].payload, expectedLoginAccountLayout()) << "bytes 132 to 1,039 carry nothing";

    const auto gameFrames = frames("game", 0);
    // At least one and not exactly one, because the client may send more to the game server after
    // its login.
    ASSERT_GE(gameFrames.size(), 1u);
    EXPECT_EQ(gameFrames[0].id, GameNet::NGL_GameLogin);
    EXPECT_EQ(gameFrames[0].payload, expectedGameLogin("marsh", kLoginKey, 1));

    EXPECT_EQ(Data::g_player.GetPlayerData().wLevel, 12);
    EXPECT_STREQ(Data::g_szSelectedServerName, "Marsh_Gate");
    EXPECT_EQ(Data::g_PassMissionInfo.dwMissionId, 10103u);
    ASSERT_NE(Data::g_player.GetEquip(7001), nullptr);
    EXPECT_EQ(Data::g_player.GetEquip(7001)->GetOwner(), Data::g_player.GetHero(5001));
    EXPECT_EQ(g_bEnterGameFlag, 1);
    EXPECT_TRUE(std::filesystem::exists(dir_.file("LoginInfo.bin")));
    EXPECT_STREQ(Data::g_szLoginPassword, "") << "the sealing save wiped the password";
}

TEST_F(RoadOnTheWire, AQuietGameServerGetsTheEmptyHeartbeat) {
    playReturningRoad();
    // Counts what the server received and not what the client queued, so it covers the whole way
    // over the socket.
    auto heartbeats = [this] {
        int n = 0;
        for (const auto& f : frames("game", 0)) n += f.type == 2 && f.id == GameNet::NGL_TimeLapse;
        return n;
    };
    // 16 s of game time without a message (frames of the frame loop's 0.25 s cap).
    for (int i = 0; i < 64; ++i) frame(0.25f);
    // The heartbeat still has to cross the socket after the frames are done. No frame runs during
    // this wait, so game time stands still and a second heartbeat cannot fall due.
    const auto end = std::chrono::steady_clock::now() + kWait;
    while (heartbeats() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(heartbeats(), 1);
    for (const auto& f : frames("game", 0))
        if (f.id == GameNet::NGL_TimeLapse) {
            EXPECT_TRUE(f.payload.empty());
        }
}

// The game server has no role for this account, so the road stops at role creation. Only after the
// role is created does the login continue, and it ends at the start animation with mission 10000.
TEST_F(RoadOnTheWire, ANewPlayerCreatesARoleAndReachesTheFirstStart) {
    startScenario("new");
    login("fern");
    GameNet::connectGameServer(0);
    ASSERT_TRUE(framesUntil("Interface{6} CPlayerSelectLayer is not available"));
    // Installed before the role is created, because the phone information is the third frame the
    // game server must receive and its text comes from this Java method.
    javaside::JavaSide::instance().install("com/cobbleweir/quillon/PhoneInfo", "getPhoneInfo", "()Ljava/lang/String;",
                                           [](const javaside::Args&) { return javaside::Value::string("phone-of-fern-21bytes"); });
    CommandApp app;
    std::string error;
    ASSERT_TRUE(app.runCommand("create-role", {"Fern", "1"}, &error)) << error;
    ASSERT_TRUE(framesUntil("Interface{42} CStartArmatureLayer is not available"));
    EXPECT_EQ(Data::g_PassMissionInfo.dwMissionId, 10000u);
    EXPECT_EQ(g_GuideId, 1000);
    EXPECT_EQ(Data::g_bCreateRole, 1);

    const auto game = frames("game", 0);
    // The order matters as much as the number: login, role creation, phone information.
    ASSERT_EQ(game.size(), 3u);
    EXPECT_EQ(game[0].id, GameNet::NGL_GameLogin);
    EXPECT_EQ(game[0].payload, expectedGameLogin("fern", 0x0102030405060708ull, 1));
    EXPECT_EQ(game[1].id, GameNet::NGL_CreatRole);
    EXPECT_EQ(game[1].payload, Bytes().text("Fern", 24).u8(1).out);
    EXPECT_EQ(game[2].type, GameNet::NMT_GS_PHONE);
    // Two length bytes, 21 characters and five zeros: 4 plus 21 rounded up to 24.
    EXPECT_EQ(game[2].payload, Bytes().u16(21).text("phone-of-fern-21bytes", 21).zeros(5).out) << "28 bytes";
}

TEST_F(RoadOnTheWire, AChannelLoginSendsItsTextAndLogsNoneOfIt) {
    startScenario("login-error");
    // Travels as the first 16-bit value of the login payload, where the account login sends 0.
    Config::g_iPlatfromID = 13;
    // The aggregator answers its login with a user id; the game's login text is "<id>_<type>".
    auto backend = std::make_shared<channel::ScriptedBackend>();
    backend->setChannelType(7);
    backend->setLoginOutcome(channel::ScriptedBackend::Outcome::Success, "chan-U5er-7788", "name", "T0KEN-x");
    channel::QuickSDK::setBackend(backend);
    Game::registerChannelNotifiers();
    channel::QuickSDK::login();
    // The backend answers on its own time, so its work is finished before the frames that look for
    // the result.
    backend->waitIdle();
    ASSERT_TRUE(framesUntil("system tip{文本267}")) << "error 3 shows string 267";
    const std::string text = "chan-U5er-7788_7";
    const auto f = frames("login", 0);
    ASSERT_EQ(f.size(), 1u);
    // A channel login has the same 1,040 bytes as an account login, but after the eight 16-bit
    // values a single text field takes the remaining 1,024. It holds the user id, an underscore
    // and the channel type 7.
    EXPECT_EQ(f[0].payload, Bytes().u16(13).u16(2).u16(1).u16(2).u16(3).u16(4).u16(5).u16(6).text(text, 1024).out);
    EXPECT_EQ(f[0].payload[1039], 0);
    // The logger is shut down before its file is read, so that nothing written is missed in the
    // search.
    Logger::uninitializeLogger();
    for (const char* secret : {"chan-U5er", "T0KEN"}) {
        EXPECT_EQ(readFile(dir_.file("gamelog.txt")).find(secret), std::string::npos) << secret;
        for (const std::string& line : lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The backend belongs to the whole process, so it is removed here and does not reach the next
    // test.
    channel::QuickSDK::reset();
}

TEST_F(RoadOnTheWire, NoSecretReachesTheConsoleOrTheLog) {
    playReturningRoad();
    // Shows that the payment keys really passed through the client; without them the search below
    // would succeed for lack of anything to find.
    ASSERT_EQ(javaside::JavaSide::instance().callsTo("doSetSdkKey").size(), 1u) << "the payment keys arrived";
    Logger::uninitializeLogger();
    const std::string log = readFile(dir_.file("gamelog.txt"));
    ASSERT_FALSE(log.empty());
    // The login key is looked for in hexadecimal and in decimal, the two ways a log line might
    // print it. Its hexadecimal digits contain no letters, so upper or lower case makes no
    // difference.
    const std::string secrets[] = {kPassword, "1122334455667788", std::to_string(kLoginKey), "PayKey-"};
    for (const std::string& secret : secrets) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        for (const std::string& line : lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_EQ(readFile(dir_.file("LoginInfo.bin")).find(kPassword), std::string::npos) << "the password is sealed";
}

TEST_F(RoadOnTheWire, AReconnectSendsTheSameLoginAsReconnectAndChangesNoScreen) {
    playReturningRoad();
    // Copied before the reconnect, since the second login must repeat these bytes exactly and
    // differ only in its message id.
    const std::vector<uint8_t> firstLogin = frames("game", 0)[0].payload;
    // The first login left its own screen requests on the console, and they would break the check
    // that no screen opens.
    clearLines();
    GameNet::reconnectGameServer();
    ASSERT_TRUE(framesUntil("system tip{重新连接成功}"));
    // Connection 1 is the second one the game server accepted. The wait also makes the index 0
    // below valid.
    ASSERT_TRUE(server("game").waitForFrames(1, 1, 5000));
    const auto again = frames("game", 1);
    EXPECT_EQ(again[0].id, GameNet::NGL_Login_ReConnect);
    EXPECT_EQ(again[0].payload, firstLogin);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Data::g_player.GetPlayerData().wLevel != 13 && std::chrono::steady_clock::now() < end) frame(1.0f / 60.0f);
    // Half a second of further frames, so that a second tip or a late screen request would have
    // time to appear before the checks.
    for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);
    EXPECT_EQ(Data::g_player.GetPlayerData().wLevel, 13) << "the reply's record";
    EXPECT_NE(Data::g_player.GetHero(5001), nullptr) << "nothing released";
    EXPECT_EQ(seenCount("system tip{重新连接成功}"), 1);
    EXPECT_FALSE(seen("Interface{"));
    EXPECT_EQ(g_iConnectType.load(), 0);
}

TEST_F(RoadOnTheWire, AFailedReconnectLeavesTheNextLoginFresh) {
    playReturningRoad();
    // A game server that is gone (its port has no listener): the reconnect never reads a key
    // block.
    const uint16_t gamePort = Data::g_gsServerList[0].wPort;
    Data::g_gsServerList[0].wPort = closedPort();
    clearLines();
    GameNet::reconnectGameServer();
    ASSERT_TRUE(framesUntil("system tip{网络连接异常，请检查网络后重试}"));
    // The mark stays at 1 because it is cleared only later in a reconnect than this one got. The
    // login that follows has to clear it.
    EXPECT_EQ(g_iConnectType.load(), 1);

    // The number of connections so far is also the index of the next one, which is the connection
    // to examine.
    const size_t connections = server("game").connections().size();
    login("marsh");
    // The new login reply rebuilt the server list, so the dead port set above is gone.
    EXPECT_EQ(Data::g_gsServerList[0].wPort, gamePort);
    GameNet::connectGameServer(0);
    ASSERT_TRUE(server("game").waitForFrames(connections, 1, 5000));
    EXPECT_EQ(frames("game", connections)[0].id, GameNet::NGL_GameLogin) << "(2,29), not (2,31)";
}

// Both servers use the same port number, one on the IPv6 loopback and one on the IPv4 loopback, so
// the server that gets the connection reveals which address was used. The system picks the port
// for the first, and the second must get the same one or the test is skipped.
TEST_F(RoadOnTheWire, DifferingTextsConnectByTheAddressEqualTextsByHostName) {
    testserver::TestServer v6(kKey, testserver::Scenario()), v4(kKey, testserver::Scenario());
    if (!v6.start(0, "::1")) GTEST_SKIP() << "no IPv6 loopback here";
    if (!v4.start(v6.port(), "127.0.0.1")) GTEST_SKIP() << "the port is taken on IPv4";
    auto server = [](const char* ip, const char* ip2, uint16_t port) {
        GameNet::_SGameServerInfo s;
        std::snprintf(s.szIp, sizeof s.szIp, "%s", ip);
        std::snprintf(s.szIp2, sizeof s.szIp2, "%s", ip2);
        s.wId = 5;
        s.wPort = port;
        return s;
    };
    // The first entry has two different texts and must reach ::1, its first one. The second has
    // equal texts, is treated as a host name and must reach 127.0.0.1.
    Data::g_gsServerList = {server("::1", "127.0.0.1", v6.port()), server("127.0.0.1", "127.0.0.1", v6.port())};
    GameNet::connectGameServer(0);
    ASSERT_TRUE(v6.waitForFrames(0, 1, 5000)) << "the first text, not the second";
    EXPECT_TRUE(v4.connections().empty());
    GameNet::connectGameServer(1);
    ASSERT_TRUE(v4.waitForFrames(0, 1, 5000)) << "equal texts: the host name";
    v6.stop();
    v4.stop();
}

// Each connect to the login server uses the current entry and then moves on, wrapping after the
// second: entry 0, entry 1, and back to index 0. Neither server has a scenario, so no reply
// interferes with the turn.
TEST_F(RoadOnTheWire, FailedLoginConnectsTakeTheTwoEntriesInTurn) {
    testserver::TestServer first(kKey, testserver::Scenario()), second(kKey, testserver::Scenario());
    ASSERT_TRUE(first.start(0));
    ASSERT_TRUE(second.start(0));
    std::snprintf(Data::g_LoginInfo[0].szIp, 32, "127.0.0.1");
    std::snprintf(Data::g_LoginInfo[1].szIp, 32, "127.0.0.1");
    Data::g_LoginInfo[0].wPort = first.port();
    Data::g_LoginInfo[1].wPort = second.port();
    Data::initializeLoginInfo("marsh", kPassword);
    GameNet::connectLoginServer();
    ASSERT_TRUE(first.waitForFrames(0, 1, 5000)) << "entry 0 first";
    GameNet::connectLoginServer();
    ASSERT_TRUE(second.waitForFrames(0, 1, 5000)) << "then entry 1";
    // Still one connection, so the second attempt did not try entry 0 again before it went to
    // entry 1.
    EXPECT_EQ(first.connections().size(), 1u);
    EXPECT_EQ(Data::g_iLoginServerIdx, 0);
    first.stop();
    second.stop();
}

}  // namespace
}  // namespace roadtest
