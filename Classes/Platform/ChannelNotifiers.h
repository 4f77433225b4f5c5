#pragma once
// The game's notifiers of the channel aggregator (platform id 13). The aggregator calls them
// from its own threads: those that change screens, the network front or game state hand their
// work to the main thread; the others only log or set the status word.
#include <atomic>
#include <string>

#include "channel/quick_sdk.h"

namespace Dunmarrow {
namespace Game {

// 0 notifiers not registered, 1 registered, 2 the aggregator started, 3 it failed to start.
extern std::atomic<int> g_iQuickSdkStatus;

class InitNotifierImpl : public channel::InitNotifier {
public:
    void onInitSuccess() override;
    void onInitFailed() override;
};

class LoginNotifierImpl : public channel::LoginNotifier {
public:
    void onLoginSuccess(const std::string& userId, const std::string& userName,
                        const std::string& token) override;
    void onLoginCancel() override;
    void onLoginFailed() override;
};

class SwitchAccountNotifierImpl : public channel::SwitchAccountNotifier {
public:
    void onSwitchAccountSuccess(const std::string& userId, const std::string& userName,
                                const std::string& token) override;
    void onSwitchAccountCancel() override;
    void onSwitchAccountFailed() override;
};

class LogoutNotifierImpl : public channel::LogoutNotifier {
public:
    void onLogoutSuccess() override;
    void onLogoutFailed() override;
};

class PayNotifierImpl : public channel::PayNotifier {
public:
    void onPaySuccess(const std::string& sdkOrderId, const std::string& cpOrderId,
                      const std::string& extra) override;
    void onPayCancel(const std::string& sdkOrderId, const std::string& cpOrderId) override;
    void onPayFailed(const std::string& sdkOrderId, const std::string& cpOrderId) override;
};

class ExitNotifierImpl : public channel::ExitNotifier {
public:
    void onExitSuccess() override {}
    void onExitFailed() override {}
};

// Creates the six notifiers (kept for the whole process) and registers them with the
// aggregator; the status becomes 1 the first time. Called by the root scene when it enters.
void registerChannelNotifiers();

// "%s_%d" of the aggregator's user id and channel type, at most 255 characters; "" when it
// would be longer.
std::string makeUnionKey(const std::string& userId, int channelType);

}  // namespace Game
}  // namespace Dunmarrow
