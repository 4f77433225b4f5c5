/*
 * Plays back preset outcomes as if an aggregator had answered. An overridden call such as login()
 * reads its outcome, packs the values into a callback and gives it to report(), which runs it at
 * once or on a new thread. The callback fetches the notifier from QuickSDK and picks the method
 * that fits the outcome. Threads collect in threads_ until waitIdle() joins them.
 */
#include "channel/scripted_backend.h"

namespace channel {

// A std::thread destroyed while still joinable ends the process, so the threads are joined first.
ScriptedBackend::~ScriptedBackend() { waitIdle(); }

void ScriptedBackend::setLoginOutcome(Outcome o, std::string userId, std::string userName,
                                      std::string token) {
    // Read when login() is called, so set it beforehand; mutex_ covers only threads_, not these
    // fields.
    loginOutcome_ = o;
    userId_ = std::move(userId);
    userName_ = std::move(userName);
    token_ = std::move(token);
}

void ScriptedBackend::setPayOutcome(Outcome o, std::string sdkOrderId, std::string extra) {
    payOutcome_ = o;
    sdkOrderId_ = std::move(sdkOrderId);
    payExtra_ = std::move(extra);
}

void ScriptedBackend::waitIdle() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock but joined outside it: a callback that itself reports something
        // needs mutex_, and would otherwise block the join for ever.
        threads.swap(threads_);
    }
    for (std::thread& t : threads) t.join();
}

template <class F>
void ScriptedBackend::report(F&& f) {
    // In this mode the notifier has already run when login() or pay() returns to the game.
    if (thread_ == Thread::Caller) {
        f();
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    threads_.emplace_back(std::forward<F>(f));
}

void ScriptedBackend::reportInit(bool ok) {
    report([ok] {
        // Looked up when the callback runs, not when it is queued, so a notifier cleared in
        // between is skipped.
        InitNotifier* n = QuickSDK::initNotifier();
        if (!n) return;
        if (ok) n->onInitSuccess();
        else n->onInitFailed();
    });
}

void ScriptedBackend::reportSwitchAccount(Outcome o, const std::string& userId,
                                          const std::string& userName, const std::string& token) {
    if (o == Outcome::None) return;
    report([o, uid = userId, name = userName, token] {
        SwitchAccountNotifier* n = QuickSDK::switchAccountNotifier();
        if (!n) return;
        if (o == Outcome::Success) n->onSwitchAccountSuccess(uid, name, token);
        else if (o == Outcome::Cancel) n->onSwitchAccountCancel();
        else n->onSwitchAccountFailed();
    });
}

void ScriptedBackend::login() {
    const Outcome o = loginOutcome_;
    if (o == Outcome::None) return;
    // Captured by value: a later setLoginOutcome() doesn't change an answer already on its way.
    report([o, uid = userId_, name = userName_, token = token_] {
        LoginNotifier* n = QuickSDK::loginNotifier();
        if (!n) return;
        if (o == Outcome::Success) n->onLoginSuccess(uid, name, token);
        else if (o == Outcome::Cancel) n->onLoginCancel();
        else n->onLoginFailed();
    });
}

void ScriptedBackend::logout() {
    const Outcome o = logoutOutcome_;
    if (o == Outcome::None) return;
    report([o] {
        LogoutNotifier* n = QuickSDK::logoutNotifier();
        if (!n) return;
        // There is no cancel callback for a logout, so Outcome::Cancel is reported as a failure
        // too; exit() does the same.
        if (o == Outcome::Success) n->onLogoutSuccess();
        else n->onLogoutFailed();
    });
}

void ScriptedBackend::pay(const OrderInfo& order, const GameRoleInfo& /*role*/) {
    const Outcome o = payOutcome_;
    if (o == Outcome::None) return;
    // The order belongs to the caller and may be gone before a foreign thread runs, so its id is
    // copied here.
    report([o, sdk = sdkOrderId_, cp = order.cpOrderId, extra = payExtra_] {
        PayNotifier* n = QuickSDK::payNotifier();
        if (!n) return;
        if (o == Outcome::Success) n->onPaySuccess(sdk, cp, extra);
        else if (o == Outcome::Cancel) n->onPayCancel(sdk, cp);
        else n->onPayFailed(sdk, cp);
    });
}

void ScriptedBackend::exit() {
    const Outcome o = exitOutcome_;
    if (o == Outcome::None) return;
    report([o] {
        ExitNotifier* n = QuickSDK::exitNotifier();
        if (!n) return;
        if (o == Outcome::Success) n->onExitSuccess();
        else n->onExitFailed();
    });
}

}  // namespace channel
