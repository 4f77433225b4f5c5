#pragma once
// A backend whose answers are set in advance: the channel type, whether the channel has its
// own exit dialog, and how login, payment and logout end. Its notifier calls run either on
// the caller's thread or on a thread of the backend's own, as the aggregator's do on the phone.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "channel/quick_sdk.h"

namespace channel {

class ScriptedBackend : public Backend {
public:
    enum class Outcome { None, Success, Cancel, Failed };
    enum class Thread { Caller, Foreign };

    ~ScriptedBackend() override;

    void setChannelType(int type) { channelType_ = type; }
    void setExitDialog(bool has) { exitDialog_ = has; }
    void setCallbackThread(Thread t) { thread_ = t; }
    void setLoginOutcome(Outcome o, std::string userId = {}, std::string userName = {},
                         std::string token = {});
    void setPayOutcome(Outcome o, std::string sdkOrderId = {}, std::string extra = {});
    void setLogoutOutcome(Outcome o) { logoutOutcome_ = o; }
    void setExitOutcome(Outcome o) { exitOutcome_ = o; }

    // The aggregator's report of its own start-up, through the init notifier.
    void reportInit(bool ok);
    // The player switching accounts in the aggregator's own screens (unasked by the game),
    // through the switch-account notifier; Outcome::None reports nothing.
    void reportSwitchAccount(Outcome o, const std::string& userId = {},
                             const std::string& userName = {}, const std::string& token = {});

    // Joins every callback thread started so far.
    void waitIdle();

    void login() override;
    void logout() override;
    void pay(const OrderInfo& order, const GameRoleInfo& role) override;
    void exit() override;
    bool channelHasExitDialog() override { return exitDialog_; }
    int getChannelType() override { return channelType_; }

private:
    template <class F>
    void report(F&& f);

    int channelType_ = 0;
    bool exitDialog_ = false;
    Thread thread_ = Thread::Caller;
    Outcome loginOutcome_ = Outcome::None;
    std::string userId_, userName_, token_;
    Outcome payOutcome_ = Outcome::None;
    std::string sdkOrderId_, payExtra_;
    Outcome logoutOutcome_ = Outcome::None;
    Outcome exitOutcome_ = Outcome::None;

    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace channel
