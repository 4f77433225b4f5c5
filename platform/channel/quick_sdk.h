#pragma once
// The channel aggregator's native interface: login, logout, payment, role reports, the exit
// dialog and the channel type, with six notifier interfaces through which it reports back.
//
// There is no aggregator on this machine. A backend (a test's or the host's) decides what it
// answers and on which thread it calls the notifiers; without one every call is recorded and
// nothing answers. The notifiers may be called from any thread.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace channel {

class InitNotifier {
public:
    virtual ~InitNotifier() = default;
    virtual void onInitSuccess() = 0;
    virtual void onInitFailed() = 0;
};

class LoginNotifier {
public:
    virtual ~LoginNotifier() = default;
    virtual void onLoginSuccess(const std::string& userId, const std::string& userName,
                                const std::string& token) = 0;
    virtual void onLoginCancel() = 0;
    virtual void onLoginFailed() = 0;
};

class SwitchAccountNotifier {
public:
    virtual ~SwitchAccountNotifier() = default;
    virtual void onSwitchAccountSuccess(const std::string& userId, const std::string& userName,
                                        const std::string& token) = 0;
    virtual void onSwitchAccountCancel() = 0;
    virtual void onSwitchAccountFailed() = 0;
};

class LogoutNotifier {
public:
    virtual ~LogoutNotifier() = default;
    virtual void onLogoutSuccess() = 0;
    virtual void onLogoutFailed() = 0;
};

class PayNotifier {
public:
    virtual ~PayNotifier() = default;
    virtual void onPaySuccess(const std::string& sdkOrderId, const std::string& cpOrderId,
                              const std::string& extra) = 0;
    virtual void onPayCancel(const std::string& sdkOrderId, const std::string& cpOrderId) = 0;
    virtual void onPayFailed(const std::string& sdkOrderId, const std::string& cpOrderId) = 0;
};

class ExitNotifier {
public:
    virtual ~ExitNotifier() = default;
    virtual void onExitSuccess() = 0;
    virtual void onExitFailed() = 0;
};

// The role as the aggregator records it: seventeen text fields.
struct GameRoleInfo {
    std::string serverId;
    std::string serverName;
    std::string roleName;
    std::string roleId;
    std::string balance;
    std::string vipLevel;
    std::string roleLevel;
    std::string partyName;
    std::string roleCreateTime;
    std::string partyId;
    std::string gender;
    std::string power;
    std::string partyRoleId;
    std::string partyRoleName;
    std::string professionId;
    std::string profession;
    std::string friendList;
};

// One payment order.
struct OrderInfo {
    std::string goodsId;
    std::string goodsName;
    std::string goodsDesc;
    std::string quantifier;
    std::string cpOrderId;
    std::string callbackUrl;
    std::string extrasParams;  // the channel user id
    double count = 0.0;
    double price = 0.0;  // yuan
    int goodsCount = 0;  // diamonds
};

// What stands behind the interface. Its methods run on the game's calling thread; it may
// call the notifiers there or from a thread of its own.
class Backend {
public:
    virtual ~Backend() = default;
    virtual void login() {}
    virtual void logout() {}
    virtual void pay(const OrderInfo& /*order*/, const GameRoleInfo& /*role*/) {}
    virtual void updateRoleInfoWith(const GameRoleInfo& /*role*/, bool /*createdNow*/) {}
    virtual void exit() {}
    virtual bool channelHasExitDialog() { return false; }
    virtual int getChannelType() { return 0; }
};

// One recorded call to the interface (tests read them).
struct SdkCall {
    std::string name;  // "login", "logout", "pay", "updateRoleInfoWith", "exit", ...
    GameRoleInfo role;
    OrderInfo order;
    bool flag = false;
};

class QuickSDK {
public:
    static void login();
    static void logout();
    static void pay(OrderInfo& order, GameRoleInfo& role);
    static void updateRoleInfoWith(GameRoleInfo& role, bool createdNow);
    static void exit();
    static bool channelHasExitDialog();
    static int getChannelType();

    static void setInitNotifier(InitNotifier* n);
    static void setLoginNotifier(LoginNotifier* n);
    static void setSwitchAccountNotifier(SwitchAccountNotifier* n);
    static void setLogoutNotifier(LogoutNotifier* n);
    static void setPayNotifier(PayNotifier* n);
    static void setExitNotifier(ExitNotifier* n);

    // The registered notifiers, for a backend that reports (null when none is set).
    static InitNotifier* initNotifier();
    static LoginNotifier* loginNotifier();
    static SwitchAccountNotifier* switchAccountNotifier();
    static LogoutNotifier* logoutNotifier();
    static PayNotifier* payNotifier();
    static ExitNotifier* exitNotifier();

    // The backend (null: none). The interface shares ownership so a backend thread may
    // outlive a replacement.
    static void setBackend(std::shared_ptr<Backend> backend);
    static std::shared_ptr<Backend> backend();

    static std::vector<SdkCall> calls();
    static void clearCalls();
    // No backend, no notifiers, no records (between tests).
    static void reset();
};

}  // namespace channel
