#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "Config/GameConfig.h"
#include "Config/LoginInfoFile.h"
#include "Data/login/LoginValues.h"
#include "Paths/PlatformPaths.h"
#include "Platform/ChannelNotifiers.h"
#include "Platform/ChannelSdk.h"
#include "Platform/EntryPoints.h"
#include "Platform/GameHooks.h"
#include "Platform/PlatformBridge.h"
#include "channel/quick_sdk.h"
#include "channel/scripted_backend.h"
#include "core/log_capture.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "engine/handoff_queue.h"
#include "java/entry_points.h"
#include "java/java_side.h"
#include "test_support/temp_dir.h"

namespace {

using namespace Dunmarrow;
using javaside::JavaSide;
using javaside::Value;

// What the game hooks saw, in order.
class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        // Everything reset here outlives a single test. A leftover platform id would change which
        // calls are allowed, and leftover queued work would run in the next test's first drain.
        JavaSide::instance().reset();
        channel::QuickSDK::reset();
        eng::HandoffQueue::instance().clear();
        Config::g_iPlatfromID = 0;
        std::memset(Data::g_szLoginJson, 0, sizeof Data::g_szLoginJson);
        std::memset(Data::g_szLoginAccount, 0, sizeof Data::g_szLoginAccount);
        std::memset(Data::g_szLoginPassword, 0, sizeof Data::g_szLoginPassword);
        eng::Console::setSink([this](const std::string& l) { console.push_back(l); });
        // Each hook leaves one short text in events, so a test can compare both which hooks ran
        // and in what order.
        Platform::GameHooks h;
        h.uninitializeRoutine = [this] { events.push_back("exit"); };
        h.execReleaseData = [this] { events.push_back("release"); };
        h.openInterface = [this](int id) { events.push_back("open " + std::to_string(id)); };
        h.removeNetDelayLayer = [this] { events.push_back("remove overlay"); };
        h.showSystemTips = [this](const char* t) { events.push_back(std::string("tip ") + t); };
        h.connectLoginServer = [this] { events.push_back("connect"); };
        h.clearChatLimit = [this] { events.push_back("clear chat"); };
        Platform::setGameHooks(h);
        Platform::registerEntryPoints();
        Platform::setInputInfoCallback(nullptr);
    }
    void TearDown() override {
        // The hooks and the sink hold a pointer to this fixture, so they must be gone before it is
        // destroyed. The entry handlers go first, which stops new work from arriving while the
        // rest is taken down.
        javaside::clearEntryHandlers();
        Platform::setGameHooks({});
        Platform::setInputInfoCallback(nullptr);
        JavaSide::instance().reset();
        channel::QuickSDK::reset();
        eng::HandoffQueue::instance().clear();
        Config::g_iPlatfromID = 0;
        eng::Console::setSink(nullptr);
    }
    // One main-loop pass's hand-off drain.
    void drain() { eng::HandoffQueue::instance().drain(); }
    // A substring match over the lines gathered so far, so a negative check covers the whole test
    // up to that point unless console was cleared in between.
    bool consoleHas(const std::string& text) const {
        for (const auto& l : console)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> events;
    std::vector<std::string> console;
};

TEST(DownloadPath, OneSlashBeforeAssets) {
    struct Case {
        const char* local;
        const char* expected;
    };
    // A trailing slash is not doubled, and the bare root gives /assets. An empty input stays
    // empty: adding the suffix to it would point at a folder in the file system's root.
    const Case cases[] = {{"/sdcard/game", "/sdcard/game/assets"},
                          {"/sdcard/game/", "/sdcard/game/assets"},
                          {"/", "/assets"},
                          {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(Platform::downloadPathFor(c.local), c.expected) << c.local;
}

TEST_F(Bridge, RootPathsPutTheDownloadFolderFirst) {
    dmtest::TempDir writable, local;
    auto* fu = eng::FileUtils::getInstance();
    fu->reset();
    fu->setWritablePath(writable.path());
    fu->setSearchPaths({"/packaged/"});
    // The answer is built from a reference to a local of this test, so the method may be called
    // only while the test body runs. TearDown removes it.
    JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetLocalResPath",
                                 "()Ljava/lang/String;",
                                 [&](const javaside::Args&) { return Value::string(local.path()); });
    Platform::initializeRootPath();
    EXPECT_EQ(Platform::g_iPlatformType, 2);
    EXPECT_EQ(std::string(Platform::g_RootWritePath), writable.path() + "/");
    EXPECT_EQ(std::string(Platform::g_RootFullPath), writable.path() + "/Res/");
    // The folder was not made by the test, so initializeRootPath has to create it as well as
    // compute its name.
    EXPECT_TRUE(std::filesystem::is_directory(writable.path() + "/Res/"));
    const auto paths = fu->getSearchPaths();
    // The download folder is added in front and the packaged path stays behind it, so a downloaded
    // file wins over a packaged one of the same name.
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], local.path() + "/assets/");
    EXPECT_TRUE(consoleHas("LocalResPath= " + local.path()));
    EXPECT_TRUE(consoleHas("sdownloadPath Path {" + local.path() + "/assets}"));

    // A writable path that does not fit its buffer leaves the paths empty instead of cut.
    fu->setWritablePath("/" + std::string(300, 'w'));
    // The path is 301 characters long. The buffers still hold the good paths from the first call,
    // so they must be emptied and not merely left unwritten.
    Platform::initializeRootPath();
    EXPECT_STREQ(Platform::g_RootWritePath, "");
    EXPECT_STREQ(Platform::g_RootFullPath, "");
    fu->reset();
}

TEST_F(Bridge, JavaCallsUseTheirClassMethodAndSignature) {
    auto& side = JavaSide::instance();
    std::string phone;
    Platform::getPhoneInfo(phone);
    EXPECT_EQ(phone, "none");  // no such method on this device
    side.install("com/cobbleweir/quillon/PhoneInfo", "getPhoneInfo", "()Ljava/lang/String;",
                 [](const javaside::Args&) { return Value::string("desk-1"); });
    Platform::getPhoneInfo(phone);
    EXPECT_EQ(phone, "desk-1");
    // No Java method is installed for this call, and the missing answer becomes an empty string,
    // unlike the phone info above, which falls back to a word.
    EXPECT_EQ(Platform::GetInputString(), "");

    // These three have no Java method behind them either. Nothing is checked afterwards: the point
    // is that the calls return.
    Platform::OpenInputText("t", "h", "now");
    Platform::OpenAlterDialog();
    Platform::CallQQJoinFunc("join");
    struct Case {
        int platform;
        const char* method;  // nullptr: the aggregator's login
        std::vector<Value> args;
    };
    // Platform 1 has a login method of its own that takes a boolean, platforms 0 and 5 share the
    // plain one, and platform 13 goes to the aggregator without touching Java.
    const Case logins[] = {
        {1, "loginByZhangyue", {Value::boolean(false)}},
        {5, "login", {}},
        {0, "login", {}},
        {13, nullptr, {}},
    };
    for (const Case& c : logins) {
        // Both records are emptied per round, because the checks below count calls and would
        // otherwise include the earlier platforms.
        side.clearCalls();
        channel::QuickSDK::clearCalls();
        Config::g_iPlatfromID = c.platform;
        Platform::doSdkLogin();
        if (!c.method) {
            EXPECT_TRUE(side.calls().empty());
            ASSERT_EQ(channel::QuickSDK::calls().size(), 1u);
            EXPECT_EQ(channel::QuickSDK::calls()[0].name, "login");
            continue;
        }
        const auto calls = side.calls();
        ASSERT_EQ(calls.size(), 1u) << c.platform;
        EXPECT_EQ(calls[0].method, c.method);
        // Only the number of arguments is compared here, not their values.
        EXPECT_EQ(calls[0].args.size(), c.args.size());
        EXPECT_FALSE(calls[0].answered);  // nobody answers: nothing happens, nothing breaks
    }
}

TEST_F(Bridge, ChannelReportsGoOnlyWhereThePlatformAllows) {
    coretest::LogCapture log;
    auto& side = JavaSide::instance();
    struct Case {
        int platform;
        size_t javaCalls;  // doSetSdkKey, collectRoleLoginInfo, three analytics calls
    };
    // The same five reports are made for each platform, and the count shows how many get through:
    // platform 5 passes all five, platform 1 three, and platforms 0 and -1 two. Platform 5 has to
    // stay last, because the checks after the loop read the calls it left behind.
    const Case cases[] = {{0, 2}, {1, 3}, {-1, 2}, {5, 5}};
    for (const Case& c : cases) {
        side.clearCalls();
        Config::g_iPlatfromID = c.platform;
        Platform::doSetSdkKey("k1", "paykey-2", "k3");
        Platform::collectRoleLoginInfo(2);
        Platform::TalkingData::initLoginAccount(1);
        Platform::TalkingData::setLevel(9);
        Platform::TalkingData::doPurchase(3, 120);
        EXPECT_EQ(side.calls().size(), c.javaCalls) << c.platform;
    }
    // Platform 5: the values as they were handed over.
    const auto init = side.callsTo("initLoginAccount");
    ASSERT_EQ(init.size(), 1u);
    // The account text joins the platform id and the selected server, so server 12 on platform 5
    // would give P5_GS12.
    EXPECT_EQ(init[0].args[2].text, "P5_GS" + std::to_string(Data::g_SelectedServerId));
    EXPECT_EQ(init[0].args[4].number, 2);
    const auto collect = side.callsTo("collectRoleLoginInfo");
    ASSERT_EQ(collect.size(), 1u);
    EXPECT_EQ(collect[0].args[0].number, 2);
    // Payment keys never reach the console or the log.
    EXPECT_FALSE(consoleHas("paykey-2"));
    // The log is a separate output from the console, so the key is looked for in both.
    EXPECT_EQ(log.records().find("paykey-2"), std::string::npos);
}

TEST_F(Bridge, PaymentAndRoleReportsOnlyForTheAggregator) {
    Config::g_iPlatfromID = 5;
    Platform::doSdkPay(6, 60, 0);
    Platform::submitRoleInfomation(true);
    // Platform 5 has its own SDK calls, yet neither payment nor role data may reach the aggregator
    // from it.
    EXPECT_TRUE(channel::QuickSDK::calls().empty());

    Config::g_iPlatfromID = 13;
    // The last argument counts from 0 while the goods id counts from 1, so 2 becomes No.3. The 6
    // becomes the price, and the 60 becomes goodsCount; count itself stays 1.
    Platform::doSdkPay(6, 60, 2);
    Platform::submitRoleInfomation(true);
    const auto calls = channel::QuickSDK::calls();
    ASSERT_EQ(calls.size(), 2u);
    const channel::OrderInfo& o = calls[0].order;
    EXPECT_EQ(o.goodsId, "No.3");
    EXPECT_EQ(o.goodsName, "钻石");
    EXPECT_EQ(o.goodsDesc, "钻石");
    EXPECT_DOUBLE_EQ(o.count, 1.0);
    EXPECT_DOUBLE_EQ(o.price, 6.0);
    EXPECT_EQ(o.goodsCount, 60);
    // The order id is made during the call, so the test can ask for no more than that there is
    // one.
    EXPECT_FALSE(o.cpOrderId.empty());
    const channel::GameRoleInfo& r = calls[1].role;
    EXPECT_EQ(calls[1].name, "updateRoleInfoWith");
    EXPECT_TRUE(calls[1].flag);
    // These ten role fields are filled with constants. The two arrays are matched by position, so
    // a field added to one needs its value at the same place in the other.
    const std::string fixed[] = {r.balance, r.partyName, r.partyId, r.gender, r.power, r.partyRoleId,
                                 r.partyRoleName, r.professionId, r.profession, r.friendList};
    const std::string expected[] = {"0", "-", "0", "1", "0", "0", "-", "-", "-", "-"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fixed[i], expected[i]) << i;
}

TEST_F(Bridge, EntryPointsActOnlyWhenTheMainThreadDrains) {
    struct Case {
        const char* name;
        int platform;
        std::function<void()> call;
        std::vector<std::string> events;
    };
    // The same message can mean different work: relogin 0 releases the data on the generic channel
    // but does nothing through the SDK layer, and relogin 1 through the SDK layer does nothing on
    // platform 1. The start-game row is last because the account and password checks after the
    // loop read what it stored.
    const Case cases[] = {
        {"exit", 0, [] { Java_com_cobbleweir_quillon_tolve_exitApp(); }, {"exit"}},
        {"relogin 0, generic channel", 5, [] { Java_sdk_Super_SdkPlatrom_nativeReloginMsg(0); }, {"release"}},
        {"relogin 1, generic channel", 5, [] { Java_sdk_Super_SdkPlatrom_nativeReloginMsg(1); },
         {"release", "open 1"}},
        {"relogin 0, SDK layer", 5, [] { Java_sdk_morrin_MorrinPlatformEntry_nativeReloginMsg(0); }, {}},
        {"relogin 1, SDK layer", 5, [] { Java_sdk_morrin_MorrinPlatformEntry_nativeReloginMsg(1); },
         {"release", "open 1"}},
        {"relogin 1, SDK layer, iReader", 1,
         [] { Java_sdk_morrin_MorrinPlatformEntry_nativeReloginMsg(1); }, {}},
        {"login ok", 5, [] { Java_sdk_Super_SdkPlatrom_nativeLoginCallback(1, "{\"tok\":\"T\"}"); }, {"connect"}},
        {"login not ok", 5, [] { Java_sdk_Super_SdkPlatrom_nativeLoginCallback(0, "x"); }, {"remove overlay"}},
        {"SDK layer login, iReader", 1,
         [] { Java_sdk_morrin_MorrinPlatformEntry_nativeLoginCallback(1, "x"); }, {}},
        {"iReader login", 1, [] { Java_sdk_morrin_MorrinPlatrom_nativeLoginCallback("x"); }, {"connect"}},
        {"init failed", 5, [] { Java_sdk_Super_SdkPlatrom_nativeInitSdkFail(); }, {"tip Init SDK Error"}},
        {"real name missing", 0, [] { Java_com_cobbleweir_quillon_tolve_notifyRealName(1); }, {}},
        {"real name known", 0, [] { Java_com_cobbleweir_quillon_tolve_notifyRealName(0); },
         {std::string("tip ")}},  // game string 278 (empty without the table)
        {"restart", 0, [] { Java_com_cobbleweir_quillon_tolve_loadlibOverRestartGame(); }, {}},
        {"start game", 0,
         [] {
             // The first argument's third quoted stretch is xyz, which is the part printed to the
             // console. The account and the password, the second and the last argument, end up in
             // the login buffers.
             Java_com_vellmoor_skerry_ThirdPartSdk_startGame("{\"a\":\"xyz\",\"b\":\"2\"}", "acct", "", "",
                                                            "", "", "pw-777");
         },
         {"connect"}},
    };
    coretest::LogCapture log;
    for (const Case& c : cases) {
        events.clear();
        Config::g_iPlatfromID = c.platform;
        // The thread is joined before events is read, so the test has no data race and anything
        // the call did directly would already be visible.
        std::thread java(c.call);  // the Java side's own thread
        java.join();
        EXPECT_TRUE(events.empty()) << c.name << ": acted before the main thread drained";
        // The queued work runs here, on the test's own thread, which plays the main thread.
        drain();
        EXPECT_EQ(events, c.events) << c.name;
    }
    EXPECT_STREQ(Data::g_szLoginAccount, "acct");
    EXPECT_STREQ(Data::g_szLoginPassword, "pw-777");
    EXPECT_TRUE(consoleHas("Info:xyz"));
    EXPECT_TRUE(consoleHas("user has no real name"));
    EXPECT_FALSE(consoleHas("pw-777"));
    // The login row passed a text containing tok, so this catches a callback that prints the whole
    // text it was given.
    EXPECT_FALSE(consoleHas("tok"));
    const std::string records = log.records();
    // Without this positive check the two that follow would also pass if nothing at all were
    // captured.
    EXPECT_NE(records.find("exitApp"), std::string::npos);  // the capture does see the log
    EXPECT_EQ(records.find("pw-777"), std::string::npos);
    EXPECT_EQ(records.find("tok"), std::string::npos);
}

TEST_F(Bridge, TextInputRunsItsCallbackOnceAndOnlyWhenConfirmed) {
    int ran = 0;
    auto callback = [&ran] { ++ran; };
    struct Step {
        bool store;
        int flag;
        int ranAfter;
        bool waiting;
    };
    // The steps build on one another: those that store nothing run against whatever the step
    // before left behind. The counter goes 0, 0, 1, 1, so the second confirmation after a run must
    // not run the callback again.
    const Step steps[] = {
        {true, 0, 0, false},   // cancelled: released, not run
        {false, 1, 0, false},  // nothing stored any more: only logs
        {true, 1, 1, false},   // confirmed: runs once and is released
        {false, 1, 1, false},
    };
    for (const Step& s : steps) {
        if (s.store) Platform::setInputInfoCallback(callback);
        Java_com_cobbleweir_quillon_tolve_GetInput(s.flag);
        drain();
        EXPECT_EQ(ran, s.ranAfter);
        // No step leaves a callback waiting: both a cancel and a confirmation use it up.
        EXPECT_EQ(Platform::hasInputInfoCallback(), s.waiting);
    }
    EXPECT_TRUE(consoleHas("release callbackInstance here InFlag=0"));
}

TEST_F(Bridge, TheAggregatorsLoginBecomesTheUnionKeyOnTheMainThread) {
    coretest::LogCapture log;
    Game::registerChannelNotifiers();
    EXPECT_GE(Game::g_iQuickSdkStatus.load(), 1);
    auto backend = std::make_shared<channel::ScriptedBackend>();
    // Callbacks come from a thread other than the test's, as they may with a real SDK, so work
    // done directly instead of queued would show up before the drain.
    backend->setCallbackThread(channel::ScriptedBackend::Thread::Foreign);
    backend->setChannelType(7);
    backend->setLoginOutcome(channel::ScriptedBackend::Outcome::Success, "u1", "name", "token-abc");
    backend->setLogoutOutcome(channel::ScriptedBackend::Outcome::Success);
    channel::QuickSDK::setBackend(backend);
    Game::registerChannelNotifiers();  // registration also after QuickSDK::reset

    backend->reportInit(true);
    backend->waitIdle();
    // This is read before any drain: the status is an atomic set straight from the callback and
    // does not pass through the queue.
    EXPECT_EQ(Game::g_iQuickSdkStatus.load(), 2);

    channel::QuickSDK::login();
    backend->waitIdle();
    // The login has been answered by now, but its work is still in the queue, so no hook may have
    // run.
    EXPECT_TRUE(events.empty());
    drain();
    // The union key is the user id, an underscore and the channel type: u1 and 7 give u1_7.
    EXPECT_STREQ(Data::g_szLoginJson, "u1_7");
    EXPECT_EQ(events, (std::vector<std::string>{"connect"}));
    EXPECT_FALSE(consoleHas("u1_7"));
    EXPECT_FALSE(consoleHas("token-abc"));
    // The arrival is announced without the key itself, so the console shows progress while the
    // checks around this keep the key and the token out.
    EXPECT_TRUE(consoleHas("union key arrived"));
    for (const char* secret : {"u1_7", "token-abc"})
        EXPECT_EQ(log.records().find(secret), std::string::npos) << secret;

    events.clear();
    channel::QuickSDK::logout();
    backend->waitIdle();
    drain();
    // A logout goes the same way as a relogin: the game data is released first, then the login
    // screen is opened.
    EXPECT_EQ(events, (std::vector<std::string>{"release", "open 1"}));

    // A key that is too long comes back empty instead of cut, since a shortened key would name a
    // different user.
    EXPECT_EQ(Game::makeUnionKey(std::string(300, 'u'), 7), "");
    EXPECT_EQ(Game::makeUnionKey("u1", 7), "u1_7");
}

TEST_F(Bridge, EveryNotifierDoesItsOwnWorkOnTheMainThread) {
    // The notifiers are called directly here, with no backend, so each row tests one callback
    // alone.
    Game::InitNotifierImpl init;
    Game::LoginNotifierImpl login;
    Game::SwitchAccountNotifierImpl switchAccount;
    Game::LogoutNotifierImpl logout;
    Game::PayNotifierImpl pay;
    struct Case {
        const char* name;
        std::function<void()> call;  // on the aggregator's thread
        std::vector<std::string> events;
        const char* consoleLine;  // nullptr: none asked for
        int status;               // -1: unchanged
    };
    const Case cases[] = {
        {"init ok", [&] { init.onInitSuccess(); }, {}, nullptr, 2},
        {"init failed", [&] { init.onInitFailed(); }, {}, nullptr, 3},
        {"login cancel", [&] { login.onLoginCancel(); }, {}, "login cancel", -1},
        {"login failed", [&] { login.onLoginFailed(); }, {}, "login failed", -1},
        {"switch account", [&] { switchAccount.onSwitchAccountSuccess("u2", "n", "t"); },
         {"clear chat", "release", "open 1"}, nullptr, -1},
        {"switch cancel", [&] { switchAccount.onSwitchAccountCancel(); }, {}, "switch cancel", -1},
        {"switch failed", [&] { switchAccount.onSwitchAccountFailed(); }, {}, "switch failed", -1},
        {"logout", [&] { logout.onLogoutSuccess(); }, {"release", "open 1"}, nullptr, -1},
        {"logout failed", [&] { logout.onLogoutFailed(); }, {}, "logout failed", -1},
        {"pay ok", [&] { pay.onPaySuccess("S1", "C1", "x"); }, {},
         "pay success{sdkOrderID:S1, cpOrderID:C1}", -1},
        {"pay cancel", [&] { pay.onPayCancel("S2", "C2"); }, {}, "pay cancel{sdkOrderID:S2, cpOrderID:C2}", -1},
        {"pay failed", [&] { pay.onPayFailed("S3", "C3"); }, {}, "pay failed{sdkOrderID:S3, cpOrderID:C3}", -1},
    };
    // A marker text that no callback writes, so any change to the login buffer shows after a row.
    std::strcpy(Data::g_szLoginJson, "before");
    for (const Case& c : cases) {
        events.clear();
        console.clear();
        // The status starts at 1 in each round. The init rows must move it to 2 or 3, and a row
        // with -1 must leave the 1 in place.
        Game::g_iQuickSdkStatus.store(1);
        std::thread sdk(c.call);
        sdk.join();
        EXPECT_TRUE(events.empty()) << c.name << ": acted before the main thread drained";
        drain();
        // The order counts: a switch of account clears the chat limit before it releases the data
        // and opens the login screen.
        EXPECT_EQ(events, c.events) << c.name;
        if (c.consoleLine) {
            EXPECT_TRUE(consoleHas(c.consoleLine)) << c.name;
        }
        EXPECT_EQ(Game::g_iQuickSdkStatus.load(), c.status < 0 ? 1 : c.status) << c.name;
        // Nothing but a login success touches the login text: a cancel leaves the screen as it was.
        EXPECT_STREQ(Data::g_szLoginJson, "before") << c.name;
    }

    // A shell that left a hook empty: the work is skipped with a clear line, nothing breaks.
    coretest::LogCapture log;
    // An account switch is used because it needs three different hooks, so one call shows that a
    // missing hook neither stops the ones after it nor goes unreported.
    Platform::setGameHooks({});
    switchAccount.onSwitchAccountSuccess("u2", "n", "t");
    drain();
    for (const char* hook : {"clearChatLimit", "execReleaseData", "openInterface"}) {
        EXPECT_TRUE(consoleHas(std::string("no game hook for ") + hook)) << hook;
        // The capture was started after the table ran, so these records come from this one switch.
        EXPECT_NE(log.records().find(std::string("no game hook for ") + hook), std::string::npos) << hook;
    }
}

TEST_F(Bridge, EveryJavaCallNamesItsClassMethodAndSignature) {
    auto& side = JavaSide::instance();
    const char* tolve = "com/cobbleweir/quillon/tolve";
    const char* entry = "sdk/morrin/MorrinPlatformEntry";
    struct Case {
        int platform;
        std::function<void()> call;
        const char* className;
        const char* method;
        const char* signature;
    };
    // The signatures use JNI notation, as in (Z)V for one boolean and no result. Java finds a
    // method by its name and signature together, so a mismatch in either would mean the method is
    // not found. The platform id matters for the rows that are sent only on certain platforms.
    const Case cases[] = {
        {0, [] { Platform::OpenInputText("title", "hint", "now"); }, tolve, "OpenAlterEditText",
         "([Ljava/lang/String;)V"},
        {0, [] { (void)Platform::GetInputString(); }, tolve, "GetInputString", "()Ljava/lang/String;"},
        {0, [] { Platform::CallQQJoinFunc("key"); }, tolve, "joinQQGroup", "(Ljava/lang/String;)Z"},
        {0, [] { Platform::OpenAlterDialog(); }, tolve, "sayHello", "([Ljava/lang/String;)V"},
        {0, [] { std::string s; Platform::getPhoneInfo(s); }, "com/cobbleweir/quillon/PhoneInfo",
         "getPhoneInfo", "()Ljava/lang/String;"},
        {1, [] { Platform::doSdkLogin(); }, "sdk/morrin/MorrinIReader", "loginByZhangyue", "(Z)V"},
        {5, [] { Platform::doSdkLogin(); }, entry, "login", "()V"},
        {5, [] { Platform::doSetSdkKey("a", "b", "c"); }, entry, "doSetSdkKey",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {5, [] { Platform::collectRoleLoginInfo(1); }, entry, "collectRoleLoginInfo",
         "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {5, [] { Platform::TalkingData::initLoginAccount(1); }, entry, "initLoginAccount",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V"},
        {5, [] { Platform::TalkingData::setLevel(4); }, entry, "setActorLevel", "(I)V"},
        {5, [] { Platform::TalkingData::doPurchase(2, 30); }, entry, "doPurchase", "(II)V"},
    };
    for (const Case& c : cases) {
        side.clearCalls();
        Config::g_iPlatfromID = c.platform;
        c.call();
        const auto calls = side.calls();
        // Exactly one call is expected, so a function that also reached a second Java method would
        // fail here.
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].className, c.className) << c.method;
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, c.signature) << c.method;
    }
    // The two dialogs' string arrays, in order.
    side.clearCalls();
    // The texts travel as a single string array, so there is one argument holding three texts.
    // Their order has to match what the Java side reads by position.
    Platform::OpenInputText("title", "hint", "now");
    Platform::OpenAlterDialog();
    const auto calls = side.calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(calls[0].args[0].texts, (std::vector<std::string>{"title", "hint", "now"}));
    ASSERT_EQ(calls[1].args.size(), 1u);
    EXPECT_EQ(calls[1].args[0].texts, (std::vector<std::string>{"提示", "是否退出游戏？"}));
}

TEST(FirstQuotedValue, KeepsTheThirdQuotedStretch) {
    struct Case {
        const char* info;
        const char* value;
    };
    // The stretches are those between neighbouring quotes, so the first row gives a, then the
    // colon, then xyz as the third. Commas are dropped, which turns x,y into xy. The last row has
    // just two quotes and so no third stretch, and the result is empty.
    const Case cases[] = {{"{\"a\":\"xyz\",\"b\":\"q\"}", "xyz"},
                          {"{\"a\":\"x,y\",\"b\":1}", "xy"},
                          {"", ""},
                          {"{\"a\":1}", ""}};
    for (const Case& c : cases) EXPECT_EQ(Platform::firstQuotedValue(c.info), c.value) << c.info;
}

}  // namespace
