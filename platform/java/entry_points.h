#pragma once
// The native entry points that the app's Java side calls, under their exported names.
//
// They may be called from any thread. Each packs its arguments into an EntryCall and hands it
// to the handler the game registered for it, on the calling thread; the game decides what
// runs there and what goes to the main thread. Strings may be null (as a null jstring) and
// arrive as "".
#include <functional>
#include <string>
#include <vector>

namespace javaside {

enum class Entry {
    ExitApp,
    GetInput,
    LoadlibOverRestartGame,
    NotifyRealName,
    MorrinPlatromLoginCallback,
    MorrinPlatromLoginError,
    MorrinPlatromOrderSubmissionCall,
    SdkPlatromLoginCallback,
    SdkPlatromReloginMsg,
    SdkPlatromInitSdkFail,
    PlatformEntryLoginCallback,
    PlatformEntryReloginMsg,
    PlatformEntryInitSdkFail,
    ThirdPartStartGame,
    Count
};

struct EntryCall {
    Entry entry = Entry::Count;
    std::vector<int> ints;           // the int arguments, in order
    std::vector<std::string> texts;  // the String arguments, in order (startGame: info, account, password)
};

using EntryHandler = std::function<void(const EntryCall& call)>;

// The exported name of an entry point ("Java_com_cobbleweir_quillon_tolve_exitApp").
const char* entryName(Entry entry);

// One handler per entry point; an empty handler removes it. Thread-safe.
void setEntryHandler(Entry entry, EntryHandler handler);
void clearEntryHandlers();

// Dispatches a call as the exported functions do (tests and the host may use it directly).
void deliverEntryCall(const EntryCall& call);

}  // namespace javaside

extern "C" {
void Java_com_cobbleweir_quillon_tolve_exitApp();
void Java_com_cobbleweir_quillon_tolve_GetInput(int flag);
void Java_com_cobbleweir_quillon_tolve_loadlibOverRestartGame();
void Java_com_cobbleweir_quillon_tolve_notifyRealName(int flag);
void Java_sdk_morrin_MorrinPlatrom_nativeLoginCallback(const char* loginText);
void Java_sdk_morrin_MorrinPlatrom_nativeLoginError();
void Java_sdk_morrin_MorrinPlatrom_nativeOrderSubmissionCall(int flag);
void Java_sdk_Super_SdkPlatrom_nativeLoginCallback(int ok, const char* loginText);
void Java_sdk_Super_SdkPlatrom_nativeReloginMsg(int flag);
void Java_sdk_Super_SdkPlatrom_nativeInitSdkFail();
void Java_sdk_morrin_MorrinPlatformEntry_nativeLoginCallback(int ok, const char* loginText);
void Java_sdk_morrin_MorrinPlatformEntry_nativeReloginMsg(int flag);
void Java_sdk_morrin_MorrinPlatformEntry_nativeInitSdkFail();
// The four arguments between the account and the password carry nothing.
void Java_com_vellmoor_skerry_ThirdPartSdk_startGame(const char* info, const char* account,
                                                     const char* unused1, const char* unused2,
                                                     const char* unused3, const char* unused4,
                                                     const char* password);
}
