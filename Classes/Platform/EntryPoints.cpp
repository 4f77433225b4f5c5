/*
 * Receives the Java side's native calls and turns them into game work. A table pairs each entry
 * with a handler, which copies what it needs out of the call and, where game state is involved,
 * posts a function to the main thread. There, login results go to the login hand-over, the
 * dialog's result to the stored input callback, and tips and the exit to the game hooks.
 */
#include "Platform/EntryPoints.h"

#include "Config/GameConfig.h"
#include "Config/GameString.h"
#include "Core/Logger.h"
#include "Platform/GameHooks.h"
#include "Platform/LoginHandOver.h"
#include "Platform/PlatformBridge.h"
#include "engine/console.h"
#include "java/entry_points.h"

namespace Dunmarrow {
namespace Platform {

namespace {

using javaside::Entry;
using javaside::EntryCall;

constexpr int kIReaderPlatform = 1;

// A missing argument reads as 0, or as "" for text, so a login result that arrives without its
// flag counts as failed.
int intArg(const EntryCall& c, size_t i) { return i < c.ints.size() ? c.ints[i] : 0; }
std::string textArg(const EntryCall& c, size_t i) { return i < c.texts.size() ? c.texts[i] : std::string(); }

void tip(const char* text) {
    runHook(gameHooks().showSystemTips, "showSystemTips", text);
}

// ---- work that runs on the main thread ----

void exitApp() {
    runHook(gameHooks().uninitializeRoutine, "uninitializeRoutine");
    LOG_TRACE_INFO(__FUNCTION__, __LINE__, "exitApp: the exit routine ran");
}

void inputResult(int flag) {
    // Taking the callback out before running it means it runs at most once, and that it can store
    // a new one for the next dialog without losing it.
    InputCallback callback = takeInputInfoCallback();  // dropped in every case
    if (!callback) LOG_TRACE_INFO(__FUNCTION__, __LINE__, "text input returned with no callback waiting");
    else if (flag == 1) callback();
    eng::Console::writef("release callbackInstance here InFlag=%d", flag);
}

void realName(int flag) {
    eng::Console::writef("real name flag=%d", flag);
    // Flag 1 means the name is missing and is only written to the console; any other value shows
    // the tip.
    if (flag == 1) {
        eng::Console::write("user has no real name");
    } else {
        eng::Console::write("user has real name");
        tip(Game::GameString(278));
    }
}

// Works on its own copy of the text and wipes it on both paths. A failure leaves the text unused
// and only takes down the waiting overlay.
void sdkLoginResult(int ok, std::string text) {
    if (ok == 1) loginWithChannelText(text);
    else runHook(gameHooks().removeNetDelayLayer, "removeNetDelayLayer");
    wipeText(text);
}

// ---- the handlers, called on the Java side's threads ----

struct Route {
    Entry entry;
    void (*handle)(const EntryCall& call);
};

// The handlers capture nothing, so they convert to plain function pointers. They get the call by
// reference, so work posted for later must capture copies of its arguments, never the call itself.
const Route kRoutes[] = {
    {Entry::ExitApp, [](const EntryCall&) { runOnMainThread(exitApp); }},
    {Entry::GetInput,
     [](const EntryCall& c) {
         const int flag = intArg(c, 0);
         runOnMainThread([flag] { inputResult(flag); });
     }},
    {Entry::LoadlibOverRestartGame, [](const EntryCall&) {}},
    {Entry::NotifyRealName,
     [](const EntryCall& c) {
         const int flag = intArg(c, 0);
         runOnMainThread([flag] { realName(flag); });
     }},
    {Entry::MorrinPlatromLoginCallback,
     [](const EntryCall& c) {
         // This entry has no success flag: the text arriving is the success, and errors have an
         // entry of their own.
         runOnMainThread([text = textArg(c, 0)]() mutable {
             loginWithChannelText(text);
             wipeText(text);
         });
     }},
    {Entry::MorrinPlatromLoginError, [](const EntryCall&) { eng::Console::write("Call SDK Login Eror"); }},
    {Entry::MorrinPlatromOrderSubmissionCall,
     [](const EntryCall& c) {
         const int flag = intArg(c, 0);
         if (flag == 1) eng::Console::write("order submission success");
         else if (flag == 0) eng::Console::write("order submission fail");
     }},
    {Entry::SdkPlatromLoginCallback,
     [](const EntryCall& c) {
         runOnMainThread([ok = intArg(c, 0), text = textArg(c, 0)] { sdkLoginResult(ok, text); });
     }},
    {Entry::SdkPlatromReloginMsg,
     [](const EntryCall& c) {
         const int flag = intArg(c, 0);
         // The login's data is released whatever the flag; only 1 also opens the login screen.
         runOnMainThread([flag] { releaseLogin(flag == 1); });
     }},
    {Entry::SdkPlatromInitSdkFail, [](const EntryCall&) { runOnMainThread([] { tip("Init SDK Error"); }); }},
    {Entry::PlatformEntryLoginCallback,
     [](const EntryCall& c) {
         runOnMainThread([ok = intArg(c, 0), text = textArg(c, 0)] {
             // The platform id is read when the work runs, not when Java calls. On platform 1 the
             // result is dropped.
             if (Config::g_iPlatfromID != kIReaderPlatform) sdkLoginResult(ok, text);
         });
     }},
    {Entry::PlatformEntryReloginMsg,
     [](const EntryCall& c) {
         const int flag = intArg(c, 0);
         runOnMainThread([flag] {
             // Unlike the relogin message above, a flag other than 1 leaves the login's data
             // alone.
             if (Config::g_iPlatfromID != kIReaderPlatform && flag == 1) releaseLogin(true);
         });
     }},
    {Entry::PlatformEntryInitSdkFail, [](const EntryCall&) { runOnMainThread([] { tip("Init SDK Error"); }); }},
    {Entry::ThirdPartStartGame,
     [](const EntryCall& c) {
         runOnMainThread([info = textArg(c, 0), account = textArg(c, 1), password = textArg(c, 2)]() mutable {
             eng::Console::writef("Info:%s", firstQuotedValue(info).c_str());
             loginWithAccount(account, password);
             wipeText(password);
         });
     }},
};

// A new Entry value stops the build until a row is added for it here.
static_assert(sizeof kRoutes / sizeof kRoutes[0] == static_cast<size_t>(Entry::Count),
              "every entry point has a route");

}  // namespace

// Counts quotes and keeps the text after the third one up to the fifth, leaving out quotes and
// commas. For {"id":"42","x":"y"} the first two quotes enclose id, the next two 42, and the fifth
// ends the loop with "42". Fewer than three quotes give "".
std::string firstQuotedValue(const std::string& info) {
    std::string out;
    int quotes = 0;
    for (char ch : info) {
        if (ch == '"') ++quotes;
        if (quotes > 4) break;
        if ((quotes == 3 || quotes == 4) && ch != '"' && ch != ',') out += ch;
    }
    return out;
}

void registerEntryPoints() {
    for (const Route& r : kRoutes) javaside::setEntryHandler(r.entry, r.handle);
}

}  // namespace Platform
}  // namespace Dunmarrow
