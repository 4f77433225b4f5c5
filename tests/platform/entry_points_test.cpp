/*
 * Calls the exported Java entry functions directly and checks what their handlers receive. Each
 * function packs its arguments into an EntryCall, integers and texts in separate lists, and passes
 * it to the handler set for its Entry value. Without a handler the call ends in one console line.
 * Handlers and the console sink are shared by the whole process, so each test clears what it set
 * before its locals go away.
 */
#include "java/entry_points.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "engine/console.h"

namespace {

using javaside::Entry;
using javaside::EntryCall;

struct Expected {
    std::function<void()> call;
    Entry entry;
    std::vector<int> ints;
    std::vector<std::string> texts;
};

TEST(EntryPoints, EachExportedFunctionReachesItsHandlerWithItsArguments) {
    // Two rows show more than plain forwarding: a null text arrives as an empty string, and
    // startGame passes on three of its seven texts ("info", "acct", "pw"), leaving out "u1" to
    // "u4".
    const Expected cases[] = {
        {[] { Java_com_cobbleweir_quillon_tolve_exitApp(); }, Entry::ExitApp, {}, {}},
        {[] { Java_com_cobbleweir_quillon_tolve_GetInput(1); }, Entry::GetInput, {1}, {}},
        {[] { Java_com_cobbleweir_quillon_tolve_loadlibOverRestartGame(); },
         Entry::LoadlibOverRestartGame, {}, {}},
        {[] { Java_com_cobbleweir_quillon_tolve_notifyRealName(0); }, Entry::NotifyRealName, {0}, {}},
        {[] { Java_sdk_morrin_MorrinPlatrom_nativeLoginCallback("{\"t\":1}"); },
         Entry::MorrinPlatromLoginCallback, {}, {"{\"t\":1}"}},
        {[] { Java_sdk_morrin_MorrinPlatrom_nativeLoginError(); }, Entry::MorrinPlatromLoginError, {}, {}},
        {[] { Java_sdk_morrin_MorrinPlatrom_nativeOrderSubmissionCall(7); },
         Entry::MorrinPlatromOrderSubmissionCall, {7}, {}},
        {[] { Java_sdk_Super_SdkPlatrom_nativeLoginCallback(1, nullptr); },
         Entry::SdkPlatromLoginCallback, {1}, {""}},
        {[] { Java_sdk_Super_SdkPlatrom_nativeReloginMsg(0); }, Entry::SdkPlatromReloginMsg, {0}, {}},
        {[] { Java_sdk_Super_SdkPlatrom_nativeInitSdkFail(); }, Entry::SdkPlatromInitSdkFail, {}, {}},
        {[] { Java_sdk_morrin_MorrinPlatformEntry_nativeLoginCallback(0, "x"); },
         Entry::PlatformEntryLoginCallback, {0}, {"x"}},
        {[] { Java_sdk_morrin_MorrinPlatformEntry_nativeReloginMsg(1); },
         Entry::PlatformEntryReloginMsg, {1}, {}},
        {[] { Java_sdk_morrin_MorrinPlatformEntry_nativeInitSdkFail(); },
         Entry::PlatformEntryInitSdkFail, {}, {}},
        {[] { Java_com_vellmoor_skerry_ThirdPartSdk_startGame("info", "acct", "u1", "u2", "u3", "u4", "pw"); },
         Entry::ThirdPartStartGame, {}, {"info", "acct", "pw"}},
    };
    for (const Expected& c : cases) {
        // Also drops the handler of the previous round, which refers to a vector that no longer
        // exists.
        javaside::clearEntryHandlers();
        std::vector<EntryCall> got;
        javaside::setEntryHandler(c.entry, [&](const EntryCall& call) { got.push_back(call); });
        c.call();
        const std::string name = javaside::entryName(c.entry);
        // Has to be an ASSERT: with an empty list the lines below would read past its end.
        ASSERT_EQ(got.size(), 1u) << name;
        EXPECT_EQ(got[0].entry, c.entry) << name;
        EXPECT_EQ(got[0].ints, c.ints) << name;
        EXPECT_EQ(got[0].texts, c.texts) << name;
        // Searching backwards from position 0 can match at the start alone, so this is a test for
        // the prefix.
        EXPECT_EQ(name.rfind("Java_", 0), 0u);
    }
    javaside::clearEntryHandlers();
}

TEST(EntryPoints, ACallWithoutHandlerOnlyLogs) {
    javaside::clearEntryHandlers();
    std::vector<std::string> lines;
    eng::Console::setSink([&](const std::string& l) { lines.push_back(l); });
    // The text argument stands for login data: the log line may name the function but must not
    // repeat what was passed.
    Java_sdk_Super_SdkPlatrom_nativeLoginCallback(1, "secret-login-text");
    eng::Console::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Java_sdk_Super_SdkPlatrom_nativeLoginCallback"), std::string::npos);
    EXPECT_EQ(lines[0].find("secret-login-text"), std::string::npos);
}

// Runs under the thread sanitizer: handlers change while foreign threads call in.
TEST(EntryPointsThreads, ForeignThreadsCallWhileHandlersChange) {
    javaside::clearEntryHandlers();
    // While no handler is set, each call of the busy thread writes a console line; the empty sink
    // swallows them.
    eng::Console::setSink([](const std::string&) {});
    std::atomic<int> count{0};
    std::atomic<bool> stop{false};
    std::thread caller([&] {
        while (!stop.load()) Java_com_cobbleweir_quillon_tolve_GetInput(1);
    });
    // Each round sets a handler and takes it away again, so calls from the other thread can fall
    // before, between or during the changes.
    for (int i = 0; i < 200; ++i) {
        javaside::setEntryHandler(Entry::GetInput, [&](const EntryCall&) { count.fetch_add(1); });
        javaside::setEntryHandler(Entry::GetInput, nullptr);
    }
    // All 200 rounds may pass without a call meeting a handler. This one stays in place, so the
    // wait below is sure to end once the calling thread gets to run.
    javaside::setEntryHandler(Entry::GetInput, [&](const EntryCall&) { count.fetch_add(1); });
    while (count.load() == 0) std::this_thread::yield();
    // Stop and join come before the handlers are cleared and the locals end, because the thread
    // reads stop and its calls may still run the handler that refers to count.
    stop.store(true);
    caller.join();
    eng::Console::setSink(nullptr);
    javaside::clearEntryHandlers();
    EXPECT_GT(count.load(), 0);
}

}  // namespace
