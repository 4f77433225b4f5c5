/*
 * Passes the game's calls to whichever backend is installed and keeps a log of them. Each call
 * goes through record(), which appends an SdkCall under the mutex and hands back the backend, and
 * then runs on that backend with the lock released. Answers travel the other way: a backend looks
 * up the registered notifier through the getters and calls it. All of it rests on one process-wide
 * State, which reset() empties.
 */
#include "channel/quick_sdk.h"

namespace channel {

namespace {

// The mutex guards backend and calls only. The six notifier pointers are atomics, so a callback
// thread can read them without taking the lock.
struct State {
    std::mutex mutex;
    std::shared_ptr<Backend> backend;
    std::vector<SdkCall> calls;
    std::atomic<InitNotifier*> init{nullptr};
    std::atomic<LoginNotifier*> login{nullptr};
    std::atomic<SwitchAccountNotifier*> switchAccount{nullptr};
    std::atomic<LogoutNotifier*> logout{nullptr};
    std::atomic<PayNotifier*> pay{nullptr};
    std::atomic<ExitNotifier*> exit{nullptr};
};

State& state() {
    // Built on first use, so it is ready even for a call made during static initialisation; the
    // language makes that first construction thread-safe.
    static State s;
    return s;
}

// Records the call and returns the backend to run it on (outside the lock).
std::shared_ptr<Backend> record(SdkCall call) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.push_back(std::move(call));
    // The copy holds a reference, so setBackend() or reset() on another thread can't destroy the
    // backend in mid-call. With the lock gone by then, a notifier may call QuickSDK again without
    // deadlock.
    return s.backend;
}

SdkCall named(const char* name) {
    SdkCall c;
    c.name = name;
    return c;
}

}  // namespace

void QuickSDK::login() {
    if (auto b = record(named("login"))) b->login();
}

void QuickSDK::logout() {
    if (auto b = record(named("logout"))) b->logout();
}

void QuickSDK::pay(OrderInfo& order, GameRoleInfo& role) {
    SdkCall c = named("pay");
    // Copied before the backend runs, so the record keeps the values as they were at the call.
    c.order = order;
    c.role = role;
    if (auto b = record(std::move(c))) b->pay(order, role);
}

void QuickSDK::updateRoleInfoWith(GameRoleInfo& role, bool createdNow) {
    SdkCall c = named("updateRoleInfoWith");
    c.role = role;
    c.flag = createdNow;
    if (auto b = record(std::move(c))) b->updateRoleInfoWith(role, createdNow);
}

void QuickSDK::exit() {
    if (auto b = record(named("exit"))) b->exit();
}

bool QuickSDK::channelHasExitDialog() {
    auto b = record(named("channelHasExitDialog"));
    return b ? b->channelHasExitDialog() : false;
}

int QuickSDK::getChannelType() {
    auto b = record(named("getChannelType"));
    return b ? b->getChannelType() : 0;
}

// The pointers are not owned: a notifier must outlive its registration, so its owner sets null
// before destroying it.
void QuickSDK::setInitNotifier(InitNotifier* n) { state().init.store(n); }
void QuickSDK::setLoginNotifier(LoginNotifier* n) { state().login.store(n); }
void QuickSDK::setSwitchAccountNotifier(SwitchAccountNotifier* n) { state().switchAccount.store(n); }
void QuickSDK::setLogoutNotifier(LogoutNotifier* n) { state().logout.store(n); }
void QuickSDK::setPayNotifier(PayNotifier* n) { state().pay.store(n); }
void QuickSDK::setExitNotifier(ExitNotifier* n) { state().exit.store(n); }

InitNotifier* QuickSDK::initNotifier() { return state().init.load(); }
LoginNotifier* QuickSDK::loginNotifier() { return state().login.load(); }
SwitchAccountNotifier* QuickSDK::switchAccountNotifier() { return state().switchAccount.load(); }
LogoutNotifier* QuickSDK::logoutNotifier() { return state().logout.load(); }
PayNotifier* QuickSDK::payNotifier() { return state().pay.load(); }
ExitNotifier* QuickSDK::exitNotifier() { return state().exit.load(); }

void QuickSDK::setBackend(std::shared_ptr<Backend> backend) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.backend = std::move(backend);
}

std::shared_ptr<Backend> QuickSDK::backend() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.backend;
}

std::vector<SdkCall> QuickSDK::calls() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A copy, so the caller can walk it while other threads go on recording.
    return s.calls;
}

void QuickSDK::clearCalls() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

void QuickSDK::reset() {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.backend.reset();
        s.calls.clear();
    }
    setInitNotifier(nullptr);
    setLoginNotifier(nullptr);
    setSwitchAccountNotifier(nullptr);
    setLogoutNotifier(nullptr);
    setPayNotifier(nullptr);
    setExitNotifier(nullptr);
}

}  // namespace channel
