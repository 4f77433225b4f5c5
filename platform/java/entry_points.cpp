/*
 * Turns calls to the exported C functions into EntryCall values and passes them to handlers
 * registered per entry point. Each exported function goes through deliver, which packs the
 * arguments, and then deliverEntryCall, which looks up the handler and runs it on the calling
 * thread. The Entry value is the index into both the name table and the handler table. One mutex
 * guards the handlers, and it is released before a handler runs.
 */
#include "java/entry_points.h"

#include <array>
#include <mutex>

#include "engine/console.h"

namespace javaside {

namespace {

// Count comes last in Entry, so its value is the number of entry points and the size of both
// tables.
constexpr size_t kCount = static_cast<size_t>(Entry::Count);

// Indexed by Entry, so the order must match the enum: GetInput has the value 1 and kNames[1] is
// its exported name. A missing name would leave a null pointer at the end.
const char* const kNames[kCount] = {
    "Java_com_cobbleweir_quillon_tolve_exitApp",
    "Java_com_cobbleweir_quillon_tolve_GetInput",
    "Java_com_cobbleweir_quillon_tolve_loadlibOverRestartGame",
    "Java_com_cobbleweir_quillon_tolve_notifyRealName",
    "Java_sdk_morrin_MorrinPlatrom_nativeLoginCallback",
    "Java_sdk_morrin_MorrinPlatrom_nativeLoginError",
    "Java_sdk_morrin_MorrinPlatrom_nativeOrderSubmissionCall",
    "Java_sdk_Super_SdkPlatrom_nativeLoginCallback",
    "Java_sdk_Super_SdkPlatrom_nativeReloginMsg",
    "Java_sdk_Super_SdkPlatrom_nativeInitSdkFail",
    "Java_sdk_morrin_MorrinPlatformEntry_nativeLoginCallback",
    "Java_sdk_morrin_MorrinPlatformEntry_nativeReloginMsg",
    "Java_sdk_morrin_MorrinPlatformEntry_nativeInitSdkFail",
    "Java_com_vellmoor_skerry_ThirdPartSdk_startGame",
};

std::mutex g_mutex;
std::array<EntryHandler, kCount> g_handlers;

// Building a std::string from a null pointer is undefined, hence the test. A handler cannot tell a
// null argument from an empty one.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

void deliver(Entry entry, std::vector<int> ints, std::vector<std::string> texts) {
    EntryCall call;
    call.entry = entry;
    call.ints = std::move(ints);
    call.texts = std::move(texts);
    deliverEntryCall(call);
}

}  // namespace

const char* entryName(Entry entry) {
    const size_t i = static_cast<size_t>(entry);
    // Entry::Count and larger values get the fallback text instead of reading past the table.
    return i < kCount ? kNames[i] : "unknown entry point";
}

void setEntryHandler(Entry entry, EntryHandler handler) {
    const size_t i = static_cast<size_t>(entry);
    if (i >= kCount) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    // A call already under way works on its own copy, so the old handler may still be running
    // after this returns.
    g_handlers[i] = std::move(handler);
}

void clearEntryHandlers() {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (EntryHandler& h : g_handlers) h = nullptr;
}

void deliverEntryCall(const EntryCall& call) {
    const size_t i = static_cast<size_t>(call.entry);
    // A default EntryCall carries Entry::Count and is dropped here without a message.
    if (i >= kCount) return;
    EntryHandler handler;
    {
        // The lock covers only the copy. std::mutex is not recursive, so a handler that called
        // setEntryHandler with it held would block itself.
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handlers[i];
    }
    if (!handler) {
        eng::Console::writef("java: %s called, but the game has no handler for it", kNames[i]);
        return;
    }
    handler(call);  // outside the lock: a handler may register others
}

}  // namespace javaside

using javaside::Entry;

extern "C" {

// C linkage keeps these names unmangled; a renamed function also needs its string in kNames
// changed.
void Java_com_cobbleweir_quillon_tolve_exitApp() { javaside::deliver(Entry::ExitApp, {}, {}); }

void Java_com_cobbleweir_quillon_tolve_GetInput(int flag) {
    javaside::deliver(Entry::GetInput, {flag}, {});
}

void Java_com_cobbleweir_quillon_tolve_loadlibOverRestartGame() {
    javaside::deliver(Entry::LoadlibOverRestartGame, {}, {});
}

void Java_com_cobbleweir_quillon_tolve_notifyRealName(int flag) {
    javaside::deliver(Entry::NotifyRealName, {flag}, {});
}

void Java_sdk_morrin_MorrinPlatrom_nativeLoginCallback(const char* loginText) {
    javaside::deliver(Entry::MorrinPlatromLoginCallback, {}, {javaside::text(loginText)});
}

void Java_sdk_morrin_MorrinPlatrom_nativeLoginError() {
    javaside::deliver(Entry::MorrinPlatromLoginError, {}, {});
}

void Java_sdk_morrin_MorrinPlatrom_nativeOrderSubmissionCall(int flag) {
    javaside::deliver(Entry::MorrinPlatromOrderSubmissionCall, {flag}, {});
}

void Java_sdk_Super_SdkPlatrom_nativeLoginCallback(int ok, const char* loginText) {
    // The handler finds ok in ints[0] and the login text in texts[0].
    javaside::deliver(Entry::SdkPlatromLoginCallback, {ok}, {javaside::text(loginText)});
}

void Java_sdk_Super_SdkPlatrom_nativeReloginMsg(int flag) {
    javaside::deliver(Entry::SdkPlatromReloginMsg, {flag}, {});
}

void Java_sdk_Super_SdkPlatrom_nativeInitSdkFail() {
    javaside::deliver(Entry::SdkPlatromInitSdkFail, {}, {});
}

void Java_sdk_morrin_MorrinPlatformEntry_nativeLoginCallback(int ok, const char* loginText) {
    javaside::deliver(Entry::PlatformEntryLoginCallback, {ok}, {javaside::text(loginText)});
}

void Java_sdk_morrin_MorrinPlatformEntry_nativeReloginMsg(int flag) {
    javaside::deliver(Entry::PlatformEntryReloginMsg, {flag}, {});
}

void Java_sdk_morrin_MorrinPlatformEntry_nativeInitSdkFail() {
    javaside::deliver(Entry::PlatformEntryInitSdkFail, {}, {});
}

void Java_com_vellmoor_skerry_ThirdPartSdk_startGame(const char* info, const char* account,
                                                     const char* /*unused1*/,
                                                     const char* /*unused2*/,
                                                     const char* /*unused3*/,
                                                     const char* /*unused4*/,
                                                     const char* password) {
    // Leaves out the four unused arguments, so the seventh parameter arrives as texts[2].
    javaside::deliver(Entry::ThirdPartStartGame, {},
                      {javaside::text(info), javaside::text(account), javaside::text(password)});
}

}  // extern "C"
