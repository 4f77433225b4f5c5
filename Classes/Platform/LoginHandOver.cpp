/*
 * Stores a login's data before asking the shell to connect, so that the connection finds it in
 * place. Release drops the data first and then, if asked, opens the login screen.
 */
#include "Platform/LoginHandOver.h"

#include "Core/Logger.h"
#include "Data/login/LoginValues.h"
#include "Platform/GameHooks.h"

namespace Dunmarrow {
namespace Platform {

namespace {

constexpr int kLoginInterface = 1;

}  // namespace

void wipeText(std::string& secret) {
    // Writing through a volatile pointer keeps the compiler from dropping the zeros as useless
    // just before the clear.
    volatile char* p = secret.empty() ? nullptr : &secret[0];
    for (size_t i = 0; p && i < secret.size(); ++i) p[i] = 0;
    secret.clear();
}

void loginWithChannelText(const std::string& loginText) {
    Data::initializeLoginJsonInfo(loginText.c_str());
    runHook(gameHooks().connectLoginServer, "connectLoginServer");
}

void loginWithAccount(const std::string& account, const std::string& password) {
    Data::initializeLoginInfo(account.c_str(), password.c_str());
    runHook(gameHooks().connectLoginServer, "connectLoginServer");
}

void releaseLogin(bool openLoginScreen) {
    runHook(gameHooks().execReleaseData, "execReleaseData");
    if (openLoginScreen) runHook(gameHooks().openInterface, "openInterface", kLoginInterface);
}

}  // namespace Platform
}  // namespace Dunmarrow
