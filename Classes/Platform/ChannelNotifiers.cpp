/*
 * Turns the channel aggregator's callbacks into game actions. A login success copies the user id,
 * moves to the main thread, joins the id with the channel type into a union key and passes that to
 * the login hand-over. An account switch or a logout releases the current login there and opens
 * the login screen. The start-up results only move the status word, while payment results and the
 * other cancels and failures just go to the console.
 */
#include "Platform/ChannelNotifiers.h"

#include <cstdio>

#include "Core/Logger.h"
#include "Platform/GameHooks.h"
#include "Platform/LoginHandOver.h"
#include "engine/console.h"

namespace Dunmarrow {
namespace Game {

std::atomic<int> g_iQuickSdkStatus{0};

namespace {

constexpr size_t kUnionKeySize = 256;

// Takes the id by value so that this copy can be overwritten as soon as the key is built. An empty
// key ends the login here, before anything is stored or connected.
void loginHandOver(std::string userId) {
    std::string key = makeUnionKey(userId, channel::QuickSDK::getChannelType());
    Platform::wipeText(userId);
    if (key.empty()) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "the channel user id is too long; no login");
        return;
    }
    // The key logs in: only its arrival is logged.
    eng::Console::write("union key arrived");
    Platform::loginWithChannelText(key);
    Platform::wipeText(key);
}

}  // namespace

std::string makeUnionKey(const std::string& userId, int channelType) {
    char buffer[kUnionKeySize];
    const int n = std::snprintf(buffer, sizeof buffer, "%s_%d", userId.c_str(), channelType);
    // snprintf returns the length it wanted, so 256 or more means the text was cut. A cut key
    // could match another user's, so it is refused whole. Id "abc" with type 7 gives "abc_7" and n
    // = 5.
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer) return std::string();
    return std::string(buffer, static_cast<size_t>(n));
}

void InitNotifierImpl::onInitSuccess() { g_iQuickSdkStatus.store(2); }
void InitNotifierImpl::onInitFailed() { g_iQuickSdkStatus.store(3); }

void LoginNotifierImpl::onLoginSuccess(const std::string& userId, const std::string& /*userName*/,
                                       const std::string& /*token*/) {
    // The work runs after this callback has returned, so it holds its own copy of the id; mutable
    // lets it move that copy out.
    Platform::runOnMainThread([uid = userId]() mutable { loginHandOver(std::move(uid)); });
}
void LoginNotifierImpl::onLoginCancel() { eng::Console::write("login cancel"); }
void LoginNotifierImpl::onLoginFailed() { eng::Console::write("login failed"); }

void SwitchAccountNotifierImpl::onSwitchAccountSuccess(const std::string&, const std::string&,
                                                       const std::string&) {
    // The new account's texts are not used: the switch only ends the current login and opens the
    // login screen.
    Platform::runOnMainThread([] {
        Platform::runHook(Platform::gameHooks().clearChatLimit, "clearChatLimit");
        Platform::releaseLogin(true);
    });
}
void SwitchAccountNotifierImpl::onSwitchAccountCancel() { eng::Console::write("switch cancel"); }
void SwitchAccountNotifierImpl::onSwitchAccountFailed() { eng::Console::write("switch failed"); }

void LogoutNotifierImpl::onLogoutSuccess() {
    Platform::runOnMainThread([] { Platform::releaseLogin(true); });
}
void LogoutNotifierImpl::onLogoutFailed() { eng::Console::write("logout failed"); }

void PayNotifierImpl::onPaySuccess(const std::string& sdkOrderId, const std::string& cpOrderId,
                                   const std::string& /*extra*/) {
    eng::Console::writef("pay success{sdkOrderID:%s, cpOrderID:%s}", sdkOrderId.c_str(), cpOrderId.c_str());
}
void PayNotifierImpl::onPayCancel(const std::string& sdkOrderId, const std::string& cpOrderId) {
    eng::Console::writef("pay cancel{sdkOrderID:%s, cpOrderID:%s}", sdkOrderId.c_str(), cpOrderId.c_str());
}
void PayNotifierImpl::onPayFailed(const std::string& sdkOrderId, const std::string& cpOrderId) {
    eng::Console::writef("pay failed{sdkOrderID:%s, cpOrderID:%s}", sdkOrderId.c_str(), cpOrderId.c_str());
}

void registerChannelNotifiers() {
    // The aggregator receives bare addresses, so these objects must outlive the call; a second
    // call registers the same ones again.
    static InitNotifierImpl init;
    static LoginNotifierImpl login;
    static SwitchAccountNotifierImpl switchAccount;
    static LogoutNotifierImpl logout;
    static PayNotifierImpl pay;
    static ExitNotifierImpl exitNotifier;
    channel::QuickSDK::setInitNotifier(&init);
    channel::QuickSDK::setLoginNotifier(&login);
    channel::QuickSDK::setSwitchAccountNotifier(&switchAccount);
    channel::QuickSDK::setLogoutNotifier(&logout);
    channel::QuickSDK::setPayNotifier(&pay);
    channel::QuickSDK::setExitNotifier(&exitNotifier);
    int expected = 0;
    // Moves 0 to 1 only. A plain store could erase a 2 or 3 that the init notifier had already
    // set.
    g_iQuickSdkStatus.compare_exchange_strong(expected, 1);
}

}  // namespace Game
}  // namespace Dunmarrow
