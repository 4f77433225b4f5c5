/*
 * Checks that channel calls are recorded and that a backend's outcomes come back through the right
 * notifier on the right thread. The fixture registers one Recorder for all six notifier kinds, and
 * the Recorder turns each callback into a line of text that can be compared as a list. The first
 * test has no backend, so calls are recorded but nothing answers. The second installs a scripted
 * backend for each case, sets its outcomes, then runs the steps one by one and waits for the
 * backend to be idle before it reads the Recorder.
 */
#include "channel/quick_sdk.h"
#include "channel/scripted_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using channel::QuickSDK;
using channel::ScriptedBackend;

// Notes what arrived and on which thread.
struct Recorder : channel::InitNotifier, channel::LoginNotifier, channel::SwitchAccountNotifier,
                  channel::LogoutNotifier, channel::PayNotifier, channel::ExitNotifier {
    // There is no lock here, although callbacks may come from foreign threads. Readers have to
    // call the backend's waitIdle first, and two steps must not overlap.
    std::vector<std::string> events;
    // Holds the thread of the latest event alone, so it has to be checked after each step and not
    // once at the end.
    std::thread::id lastThread;
    void note(std::string e) {
        events.push_back(std::move(e));
        lastThread = std::this_thread::get_id();
    }
    void onInitSuccess() override { note("init ok"); }
    void onInitFailed() override { note("init failed"); }
    void onLoginSuccess(const std::string& u, const std::string& n, const std::string& t) override {
        note("login " + u + "/" + n + "/" + t);
    }
    void onLoginCancel() override { note("login cancel"); }
    void onLoginFailed() override { note("login failed"); }
    void onSwitchAccountSuccess(const std::string& u, const std::string& n,
                                const std::string& t) override {
        note("switch " + u + "/" + n + "/" + t);
    }
    void onSwitchAccountCancel() override { note("switch cancel"); }
    void onSwitchAccountFailed() override { note("switch failed"); }
    void onLogoutSuccess() override { note("logout ok"); }
    void onLogoutFailed() override { note("logout failed"); }
    // The parts come from different places: with "sdk9" and "x" set on the backend and "cp1" in
    // the order, the line reads "pay sdk9/cp1/x", which shows that the order's own id comes back.
    void onPaySuccess(const std::string& s, const std::string& c, const std::string& e) override {
        note("pay " + s + "/" + c + "/" + e);
    }
    void onPayCancel(const std::string& s, const std::string& c) override { note("cancel " + s + "/" + c); }
    void onPayFailed(const std::string& s, const std::string& c) override { note("fail " + s + "/" + c); }
    void onExitSuccess() override { note("exit ok"); }
    void onExitFailed() override { note("exit failed"); }
};

class ChannelTest : public ::testing::Test {
protected:
    // The reset comes before the registrations so that each test starts without state from an
    // earlier one. QuickSDK is given plain pointers to rec, which the fixture owns.
    void SetUp() override {
        QuickSDK::reset();
        QuickSDK::setInitNotifier(&rec);
        QuickSDK::setLoginNotifier(&rec);
        QuickSDK::setSwitchAccountNotifier(&rec);
        QuickSDK::setLogoutNotifier(&rec);
        QuickSDK::setPayNotifier(&rec);
        QuickSDK::setExitNotifier(&rec);
    }
    // Runs before the fixture's members are destroyed, so QuickSDK is reset while rec still
    // exists.
    void TearDown() override { QuickSDK::reset(); }
    Recorder rec;
};

TEST_F(ChannelTest, WithoutBackendCallsAreRecordedAndNothingAnswers) {
    channel::GameRoleInfo role;
    role.roleName = "hero";
    channel::OrderInfo order;
    order.cpOrderId = "o1";
    QuickSDK::login();
    QuickSDK::updateRoleInfoWith(role, true);
    QuickSDK::pay(order, role);
    // With no backend to ask, the two queries fall back to false and 0.
    EXPECT_FALSE(QuickSDK::channelHasExitDialog());
    EXPECT_EQ(QuickSDK::getChannelType(), 0);
    QuickSDK::exit();
    const auto calls = QuickSDK::calls();
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.name);
    // The queries count as calls too, and the record keeps the order in which they were made.
    EXPECT_EQ(names, (std::vector<std::string>{"login", "updateRoleInfoWith", "pay",
                                               "channelHasExitDialog", "getChannelType", "exit"}));
    EXPECT_EQ(calls[1].role.roleName, "hero");
    EXPECT_TRUE(calls[1].flag);
    EXPECT_EQ(calls[2].order.cpOrderId, "o1");
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(ChannelTest, ScriptedOutcomesReachTheNotifiersOnTheChosenThread) {
    using O = ScriptedBackend::Outcome;
    struct Case {
        ScriptedBackend::Thread thread;
        O outcome;
        std::vector<std::string> expected;
    };
    // Logout and exit have no cancel callback, so Cancel reaches them as a failure. With None the
    // init line still appears, because reportInit is told its result directly and doesn't use the
    // case's outcome.
    const Case cases[] = {
        {ScriptedBackend::Thread::Caller, O::Success,
         {"init ok", "login u1/name/tok", "switch u2/other/tok2", "logout ok", "pay sdk9/cp1/x",
          "exit ok"}},
        {ScriptedBackend::Thread::Foreign, O::Success,
         {"init ok", "login u1/name/tok", "switch u2/other/tok2", "logout ok", "pay sdk9/cp1/x",
          "exit ok"}},
        {ScriptedBackend::Thread::Caller, O::Cancel,
         {"init ok", "login cancel", "switch cancel", "logout failed", "cancel sdk9/cp1",
          "exit failed"}},
        {ScriptedBackend::Thread::Foreign, O::Failed,
         {"init ok", "login failed", "switch failed", "logout failed", "fail sdk9/cp1",
          "exit failed"}},
        {ScriptedBackend::Thread::Caller, O::None, {"init ok"}},
    };
    for (const Case& c : cases) {
        // The Recorder is shared by all cases, so lines of the previous one have to go first.
        rec.events.clear();
        auto backend = std::make_shared<ScriptedBackend>();
        backend->setCallbackThread(c.thread);
        backend->setChannelType(7);
        backend->setExitDialog(true);
        backend->setLoginOutcome(c.outcome, "u1", "name", "tok");
        backend->setLogoutOutcome(c.outcome);
        backend->setPayOutcome(c.outcome, "sdk9", "x");
        backend->setExitOutcome(c.outcome);
        QuickSDK::setBackend(backend);
        EXPECT_EQ(QuickSDK::getChannelType(), 7);
        EXPECT_TRUE(QuickSDK::channelHasExitDialog());
        // One step at a time, so the foreign threads report in order.
        channel::GameRoleInfo role;
        channel::OrderInfo order;
        order.cpOrderId = "cp1";
        // The steps stand in the order of the expected lines. Init and account switch are started
        // by the backend itself, the other four by calls of the game's side.
        const std::function<void()> steps[] = {
            [&] { backend->reportInit(true); }, [] { QuickSDK::login(); },
            [&] { backend->reportSwitchAccount(c.outcome, "u2", "other", "tok2"); },
            [] { QuickSDK::logout(); },         [&] { QuickSDK::pay(order, role); },
            [] { QuickSDK::exit(); }};
        for (const auto& step : steps) {
            step();
            // With foreign threads the callback may still be running when the step returns;
            // reading the events before this wait would be a data race.
            backend->waitIdle();
            if (!rec.events.empty()) {
                // Compares two truths: the callback ran on this thread exactly when the case asked
                // for the caller's thread. In the None case the later steps add no event and look
                // at the init callback again.
                EXPECT_EQ(rec.lastThread == std::this_thread::get_id(),
                          c.thread == ScriptedBackend::Thread::Caller);
            }
        }
        EXPECT_EQ(rec.events, c.expected);
    }
}

}  // namespace
