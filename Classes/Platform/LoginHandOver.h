#pragma once
// The common road of a channel login and of a login handed over by the Java side:
// store what arrived and connect to the login server. Main thread only.
#include <string>

namespace Dunmarrow {
namespace Platform {

// Stores the channel's login text and connects to the login server.
void loginWithChannelText(const std::string& loginText);
// Stores account and password as the login and connects to the login server.
void loginWithAccount(const std::string& account, const std::string& password);
// Release the login's data; open the login screen when asked.
void releaseLogin(bool openLoginScreen);

// Overwrites a secret held in a string before it goes away.
void wipeText(std::string& secret);

}  // namespace Platform
}  // namespace Dunmarrow
