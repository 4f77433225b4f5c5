/*
 * Sets up paths and the log file at start, then carries the game's calls to the Java side.
 * Outgoing calls gather their values, wrap them in the order of the method's signature and pass
 * through one helper; for several of them the platform id decides which channel is used or whether
 * a call is made at all. Start-up fills the global path buffers that other code reads, so it has
 * to come first. The text-input callback waits in a single slot under a mutex until the dialog's
 * result takes it out.
 */
#include "Platform/PlatformBridge.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "Config/GameConfig.h"
#include "Config/LoginInfoFile.h"
#include "Core/Logger.h"
#include "Core/TextUtil.h"
#include "Data/role/PayValues.h"
#include "Paths/PlatformPaths.h"
#include "Platform/ChannelSdk.h"
#include "Platform/JavaMethods.h"
#include "engine/console.h"
#include "engine/file_utils.h"
#include "java/java_side.h"

namespace Dunmarrow {
namespace Platform {

namespace {

using javaside::Value;

constexpr int kIReaderPlatform = 1;
constexpr int kAggregatorPlatform = 13;

// Class, name and signature come from one constant, so a caller cannot mix the parts of two
// methods.
Value call(const JavaMethod& m, const javaside::Args& args = {}) {
    return javaside::JavaSide::instance().callStatic(m.className, m.name, m.signature, args);
}

// Bounded copy into a fixed buffer; false (buffer emptied) when it does not fit.
bool copyBounded(char* dst, size_t size, const std::string& src) {
    // The terminator needs a byte too, so a 256-byte buffer takes at most 255 characters. A longer
    // text leaves the buffer empty, because a cut path would name a different folder.
    if (src.size() >= size) {
        dst[0] = '\0';
        return false;
    }
    std::memcpy(dst, src.c_str(), src.size() + 1);
    return true;
}

// Guards the slot below; its set, test and take functions each hold the lock for their whole step.
std::mutex g_inputMutex;
InputCallback g_inputCallback;

}  // namespace

std::string downloadPathFor(const std::string& localResPath) {
    if (localResPath.empty()) return std::string();
    std::string path = localResPath;
    if (path.back() != '/') path += '/';
    return path + "assets";
}

std::string GetLocalResPath() {
    const std::string path = call(JavaMethods::kGetLocalResPath).text;
    eng::Console::writef("LocalResPath= %s", path.c_str());
    return path;
}

void initializeRootPath() {
    char stamp[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm when{};
    localtime_r(&now, &when);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &when);
    eng::Console::writef("-------------------------APP START[%s]------------------------------------",
                         stamp);

    g_iPlatformType = 2;
    // Both buffers start empty, so a path that fails below reads as "" and not as a leftover from
    // an earlier call.
    std::memset(g_RootWritePath, 0, sizeof g_RootWritePath);
    std::memset(g_RootFullPath, 0, sizeof g_RootFullPath);

    auto* files = eng::FileUtils::getInstance();
    if (!copyBounded(g_RootWritePath, sizeof g_RootWritePath, files->getWritablePath())) {
        LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "the writable path is too long; nothing is saved");
    }
    eng::Console::writef("RootWritePath: {%s}", g_RootWritePath);
    // With an empty write path the format would give just "Res/", a folder relative to the working
    // directory, so the step is skipped.
    if (g_RootWritePath[0]) {
        // "Res/" adds four characters, so a write path of 252 to 255 characters fits its own
        // buffer but not this one.
        if (!appFormatPath(g_RootFullPath, sizeof g_RootFullPath, "%sRes/", g_RootWritePath)) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "the resource folder path is too long");
        } else {
            files->createDirectory(g_RootFullPath);
        }
    }
    eng::Console::writef("RootFullPath: {%s}", g_RootFullPath);

    const std::string local = GetLocalResPath();
    char logPath[512] = {};
    // The log goes one folder above the local resource path: "/a/files" gives
    // "/a/files/../gamelog.txt", which is /a/gamelog.txt.
    if (!local.empty()) appFormatPath(logPath, sizeof logPath, "%s/../gamelog.txt", local.c_str());
    if (logPath[0]) {
        // The logger has to be opened before the first LogTrace that is meant for this file.
        Logger::initializeLogger(logPath, 1);
        Logger::LogTrace("Gamelog Path {%s}", logPath);
    } else {
        eng::Console::write("no local resource path (or it is too long): no log file");
    }
    eng::Console::writef("SdkPath: %s", logPath);

    const std::string download = downloadPathFor(local);
    // This return leaves the whole function with the search paths unchanged, so a start-up step
    // that must always run belongs above it.
    if (download.empty() || download.size() >= kRootPathSize) {
        eng::Console::write("no download folder in front of the search paths");
        return;
    }
    eng::Console::writef("sdownloadPath Path {%s}", download.c_str());
    Logger::LogTrace("sdownloadPath Path {%s}", download.c_str());
    // With true the folder goes in front, so a downloaded file is found before one of the same
    // name in a later search path.
    files->addSearchPath(download, true);
}

void OpenInputText(const std::string& title, const std::string& hint, const std::string& text) {
    // The three texts travel as one string array, so their order is all that tells them apart on
    // the Java side.
    call(JavaMethods::kOpenAlterEditText, {Value::strings({title, hint, text})});
}

std::string GetInputString() {
    std::string text = call(JavaMethods::kGetInputString).text;
    // The length only: typed texts include private messages, which stay out of every log.
    if (!text.empty()) eng::Console::writef("Len=%d", static_cast<int>(text.size()));
    return text;
}

void CallQQJoinFunc(const char* joinKey) {
    // A null key is sent as "", and the boolean that the Java method returns is not used.
    call(JavaMethods::kJoinQQGroup, {Value::string(joinKey ? joinKey : "")});
}

void OpenAlterDialog() {
    call(JavaMethods::kSayHello, {Value::strings({"提示", "是否退出游戏？"})});
}

void getPhoneInfo(std::string& out) {
    const JavaMethod& m = JavaMethods::kGetPhoneInfo;
    // Tells a missing method from an empty answer: without the method the result is "none", while
    // a method that returns nothing gives "".
    const bool found = javaside::JavaSide::instance().hasMethod(m.className, m.name, m.signature);
    const std::string text = call(m).text;
    out = found ? text : "none";
}

void doSdkLogin() {
    const int id = Config::g_iPlatfromID;
    if (id == kAggregatorPlatform) {
        channel::QuickSDK::login();
    } else if (id == kIReaderPlatform) {
        call(JavaMethods::kLoginByZhangyue, {Value::boolean(false)});
    } else {
        call(JavaMethods::kEntryLogin);
    }
}

void doSetSdkKey(const char* key1, const char* key2, const char* key3) {
    // Platform 1 gets no keys. Elsewhere a null key is sent as "", so the Java method always
    // receives three strings.
    if (Config::g_iPlatfromID == kIReaderPlatform) return;
    // Payment keys: handed over, never logged.
    call(JavaMethods::kDoSetSdkKey, {Value::string(key1 ? key1 : ""), Value::string(key2 ? key2 : ""),
                                     Value::string(key3 ? key3 : "")});
}

void UpdateVersionFromAppStore(int, const char*, const char*) {}

void collectRoleLoginInfo(int kind) {
    if (Config::g_iPlatfromID == kIReaderPlatform) return;
    const Data::ServerInfoBytes& first = Data::g_LastLoginInfo[0];
    // The server id is stored low byte first: bytes 2 and 1 give 2 + 1 * 256 = 258.
    const unsigned serverId = static_cast<unsigned>(first[88] | (first[89] << 8));
    // One byte longer than the 28 copied and zeroed beforehand, so the text ends even when the
    // field is full.
    char name[29] = {};
    std::memcpy(name, first.data() + 60, 28);  // terminated inside its field
    char roleId[32];
    std::snprintf(roleId, sizeof roleId, "%llu",
                  static_cast<unsigned long long>(Data::GetRoleIdForPay()));
    const char* roleName = Data::GetPlayerNameForPay();
    call(JavaMethods::kCollectRoleLoginInfo,
         {Value::integer(kind), Value::string(std::to_string(serverId)), Value::string(name),
          Value::string(roleId), Value::string(roleName ? roleName : ""),
          Value::integer(Data::GetLevelForPay())});
}

// Storing an empty callback clears the slot.
void setInputInfoCallback(InputCallback callback) {
    std::lock_guard<std::mutex> lock(g_inputMutex);
    g_inputCallback = std::move(callback);  // the one stored before is dropped
}

// The answer can be out of date once the lock is released, so code that wants to run the callback
// should take it and test what it got.
bool hasInputInfoCallback() {
    std::lock_guard<std::mutex> lock(g_inputMutex);
    return static_cast<bool>(g_inputCallback);
}

InputCallback takeInputInfoCallback() {
    std::lock_guard<std::mutex> lock(g_inputMutex);
    InputCallback cb = std::move(g_inputCallback);
    // A moved-from std::function is left in an unspecified state; the assignment makes the slot
    // certainly empty, so the next take returns nothing.
    g_inputCallback = nullptr;
    return cb;
}

namespace TalkingData {

void initLoginAccount(int roleGender) {
    // Platform ids of 0 and below send no analytics; the two calls below keep the same rule.
    if (Config::g_iPlatfromID <= 0) return;
    char tag[32];
    // Platform 13 and server 5 give "P13_GS5".
    std::snprintf(tag, sizeof tag, "P%d_GS%d", Config::g_iPlatfromID,
                  static_cast<int>(Data::g_SelectedServerId));
    const char* roleName = Data::GetPlayerNameForPay();
    // strnlen stops at the array's size, so an account that fills the array without a terminator
    // is still read within bounds.
    call(JavaMethods::kInitLoginAccount,
         {Value::string(std::string(Data::g_szLoginAccount,
                                     strnlen(Data::g_szLoginAccount, sizeof Data::g_szLoginAccount))), Value::string(roleName ? roleName : ""),
          Value::string(tag), Value::integer(Data::GetLevelForPay()),
          Value::integer(roleGender == 1 ? 2 : 1)});
}

void setLevel(int level) {
    if (Config::g_iPlatfromID <= 0) return;
    call(JavaMethods::kSetActorLevel, {Value::integer(level)});
}

void doPurchase(int kind, int price) {
    if (Config::g_iPlatfromID <= 0) return;
    // Kind goes before price; both are ints, so the signature would not catch a swap.
    call(JavaMethods::kDoPurchase, {Value::integer(kind), Value::integer(price)});
}

}  // namespace TalkingData

}  // namespace Platform
}  // namespace Dunmarrow
