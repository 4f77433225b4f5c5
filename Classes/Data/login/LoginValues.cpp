/*
 * Keeps the current login's account, password, channel text and chosen server in fixed global
 * buffers. The initialize functions fill the texts by copying, so the caller's strings need not
 * outlive the call. The payment getters turn the chosen server into an id and a printable name.
 */
#include "Data/login/LoginValues.h"

#include "Core/Logger.h"
#include "Core/TextUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/time.h>

namespace Dunmarrow {
namespace Data {

char g_szLoginAccount[72] = {};
char g_szLoginPassword[24] = {};
char g_szLoginJson[1024] = {};
char g_szUserId[72] = {};
uint16_t g_SelectedServerId = 0;
char g_szSelectedServerName[28] = {};
SPassMissionInfo g_PassMissionInfo;
uint8_t g_PlayerGender = 0;
int g_iSelectFilter = 0;
uint8_t g_bCreateRole = 0;

namespace {
char s_szServerName[256] = {};

// Zeroes a buffer so that the compiler cannot drop the writes as dead stores.
void SecureZero(void* buffer, size_t size) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(buffer);
    while (size--) *p++ = 0;
}
}  // namespace

void initializeLoginInfo(const char* account, const char* password) {
    if (validString(account)) appStrcpy(g_szLoginAccount, account, sizeof g_szLoginAccount);
    if (validString(password)) {
        // Wiped first so that no tail of a longer earlier password stays behind a shorter new one.
        SecureZero(g_szLoginPassword, sizeof g_szLoginPassword);
        appStrcpy(g_szLoginPassword, password, sizeof g_szLoginPassword);
    }
}

void initializeLoginJsonInfo(const char* text) {
    if (!validString(text)) return;
    appStrcpy(g_szLoginJson, text, sizeof g_szLoginJson);
    Logger::LogInfo("channel login text received (%zu bytes)", std::strlen(g_szLoginJson));
}

void WipeLoginPassword() { SecureZero(g_szLoginPassword, sizeof g_szLoginPassword); }

const char* getUserId() { return g_szUserId; }

uint64_t getCurrentTime() {
    struct timeval tv;
    if (gettimeofday(&tv, nullptr) != 0) {
        Logger::LogError("error in gettimeofday");
        // When the clock fails the result is a pseudo-random number, so callers cannot count on
        // rising values.
        return static_cast<uint64_t>(lrand48());
    }
    // Widened before multiplying because epoch seconds times 1000 do not fit in 32 bits; 5 s and
    // 250,000 microseconds give 5250.
    return static_cast<uint64_t>(tv.tv_sec) * 1000u + static_cast<uint64_t>(tv.tv_usec) / 1000u;
}

uint16_t GetSelectedServerIdForPay() { return g_SelectedServerId; }

const char* GetSelectedServerNameForPay() {
    if (g_szSelectedServerName[0] != '\0') return g_szSelectedServerName;
    // The fallback text lives in one static buffer, which the next fallback call overwrites.
    std::snprintf(s_szServerName, sizeof s_szServerName, "server_%d", static_cast<int>(g_SelectedServerId));
    return s_szServerName;
}

}  // namespace Data
}  // namespace Dunmarrow
