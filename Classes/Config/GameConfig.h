#pragma once
// The build's configuration, read once at start-up from four JSON files: versions
// ("app_internal.json"), the distribution platform ("Platform.json"), the game settings
// ("localization/config.json") and the login-server endpoints ("localization/login_ip.json").
// Read-only once the resource thread starts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Dunmarrow {

namespace Config {

// By index: 0 settings, 1 game strings, 2 error texts, 3 login endpoints.
extern const char* const g_ConfigFile[4];

struct SVersion {
    int32_t major = 0, minor = 0, patch = 0;
};
extern SVersion g_appVersion;
extern SVersion g_resVersion;

// 0 own accounts, 1 the iReader channel, 13 the channel aggregator, others further channels.
extern int32_t g_iPlatfromID;

void loadGameVersion();
void initializeLocalization();
// Every setting back to its default (tests).
void resetGameConfig();

}  // namespace Config

namespace Data {

struct SLoginServerEntry {
    char szIp[32];
    char szHost[32];
    uint16_t wPort;
};
extern SLoginServerEntry g_LoginInfo[2];
extern int16_t g_bIsHost;  // connect by host name instead of address

}  // namespace Data

struct SQQ_Join_Group {
    char szId[16];   // shown to the player
    char szKey[64];  // handed to the Java side to join
};

extern std::string g_SelectPlatformName;
extern std::map<std::string, SQQ_Join_Group> g_QQIdMap;
extern char g_sBlackFontName[64];
extern uint8_t g_bOpenMultiPlatformKey;
extern std::vector<std::string> g_PlatformSet;
extern int32_t g_tFestivalLimtBeginTimestamp;
extern int32_t g_tFestivalLimtEndTimestamp;
extern int32_t g_iFestivalLimtMissionID;
extern int32_t g_iFestivalLimtChallengeTime;
extern int32_t g_iFreshmanGuideStatus;
extern int32_t g_iKillBossMissionID;
extern int32_t g_iEliteMissionBeginID;
extern int32_t g_iEliteMissionEndID;
extern int32_t g_iMoneyExchangeDiamandRate;
extern int32_t g_iLevelUpExpRate;
extern int32_t g_iMultipleCostRate;
extern int32_t g_iCallCostRate;
extern int32_t g_iVipCostRate;
constexpr int kBuffShowKinds = 20;
extern int32_t g_iBuffContionueStatue[kBuffShowKinds];
constexpr int kLevelLimitKinds = 21;
extern int32_t g_iLevelLimit[kLevelLimitKinds];
extern float g_fHeroScale;
extern float g_fHeroCaptainScale;
extern int32_t g_iChatWorldInterval;
extern int32_t g_iChatGuildInterval;
extern int32_t g_iChatWorldLevelLimit;
extern int32_t g_iChatWorldChargeLimit;
extern int32_t g_iChatWorldDuplicateCount;
extern int32_t g_iChatWorldDuplicateInterval;
extern int32_t g_iChatWorldDuplicatedLimitInterval;
extern int32_t g_iChatWorldDuplicatedLimitSlice;

}  // namespace Dunmarrow
