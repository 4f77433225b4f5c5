/*
 * Fills the global settings from JSON files and supplies their defaults. initializeLocalization
 * drives the main path in a fixed order: the platform file gives the name, the settings file turns
 * that name into a platform id, and the id and name together choose which endpoint list is read. A
 * file that cannot be read ends the sequence and leaves the later globals as they were. Tables of
 * key names and target addresses let short loops do the copying, and resetGameConfig reuses two of
 * them. loadGameVersion stands apart and touches only the two version globals.
 */
#include "Config/GameConfig.h"

#include <cstdio>
#include <cstring>

#include "Config/JsonItems.h"
#include "Core/Logger.h"
#include "engine/console.h"

namespace Dunmarrow {

namespace Config {

// The position is the meaning: initializeLocalization uses entries 0 and 3, and the game-string
// and error-text loaders use 1 and 2.
const char* const g_ConfigFile[4] = {
    "localization/config.json",
    "localization/chs/fonts/strings.xml",
    "localization/chs/fonts/errortips.xml",
    "localization/login_ip.json",
};

SVersion g_appVersion;
SVersion g_resVersion;
int32_t g_iPlatfromID = 0;

}  // namespace Config

namespace Data {
SLoginServerEntry g_LoginInfo[2] = {};
int16_t g_bIsHost = 0;
}  // namespace Data

std::string g_SelectPlatformName;
std::map<std::string, SQQ_Join_Group> g_QQIdMap;
char g_sBlackFontName[64] = {};
uint8_t g_bOpenMultiPlatformKey = 0;
std::vector<std::string> g_PlatformSet;
int32_t g_tFestivalLimtBeginTimestamp = 0;
int32_t g_tFestivalLimtEndTimestamp = 0;
int32_t g_iFestivalLimtMissionID = 0;
int32_t g_iFestivalLimtChallengeTime = 0;
// The non-zero defaults from here on are repeated in resetGameConfig, so a change has to be made
// in both places.
int32_t g_iFreshmanGuideStatus = 1;
int32_t g_iKillBossMissionID = 0;
int32_t g_iEliteMissionBeginID = 0;
int32_t g_iEliteMissionEndID = 0;
int32_t g_iMoneyExchangeDiamandRate = 500;
int32_t g_iLevelUpExpRate = 100;
int32_t g_iMultipleCostRate = 50;
int32_t g_iCallCostRate = 2;
int32_t g_iVipCostRate = 50;
int32_t g_iBuffContionueStatue[kBuffShowKinds] = {};
int32_t g_iLevelLimit[kLevelLimitKinds] = {};
float g_fHeroScale = 0.0f;
float g_fHeroCaptainScale = 0.0f;
int32_t g_iChatWorldInterval = 10;
int32_t g_iChatGuildInterval = 30;
int32_t g_iChatWorldLevelLimit = 20;
int32_t g_iChatWorldChargeLimit = 200;
int32_t g_iChatWorldDuplicateCount = 5;
int32_t g_iChatWorldDuplicateInterval = 60;
int32_t g_iChatWorldDuplicatedLimitInterval = 60;
int32_t g_iChatWorldDuplicatedLimitSlice = 1800;

namespace Config {

namespace {

// Slot i of g_iBuffContionueStatue is filled from the key at index i, so moving a name moves its
// value to another slot.
const char* const kBuffNames[kBuffShowKinds] = {
    "Buff_None", "Buff_AttackPowerVary", "Buff_DefencePowerVary", "Buff_AttackSpeedVary",
    "Buff_RestoreHP_Inc", "Buff_ShieldHP_Inc", "Buff_RageVary", "Buff_CriticalPowerVary",
    "Buff_CallGhost_Inc", "Buff_HurtHP_Inc", "Buff_DizzyPower_Inc", "Buff_SilentPower_Inc",
    "Buff_Rebound_Inc", "Buff_Expose_Inc", "Buff_Violent_Inc", "Buff_SeriousInjury_Inc",
    "Buff_BloodFury_Inc", "Buff_BlockRating_Change", "Buff_BlockValue_Change",
    "Buff_DamageRate_Change",
};

// Pairs with g_iLevelLimit by index in the same way; for example "Open_Friend" fills slot 2.
const char* const kLevelNames[kLevelLimitKinds] = {
    "Open_Achievement", "Open_HeroEvo", "Open_Friend", "Open_Augury", "Open_SaoDang",
    "Open_MateialForEvo", "Open_GoldWar", "Open_Arena", "Open_EquipRefine", "Open_FightEnd",
    "Open_Wizard", "Open_Treasure", "Open_Crazy", "Open_HeroShenGe", "Open_KillBoss",
    "Open_GetHero", "Open_QTE", "Open_Auto_Tap", "Open_TuPo", "Open_Bench_Mode",
    "Open_AllianceEvent",
};

struct Member {
    const char* name;
    int32_t* target;
};

const Member kFestivalMembers[] = {
    {"BeginTimesTamp", &g_tFestivalLimtBeginTimestamp},
    {"EndTimesTamp", &g_tFestivalLimtEndTimestamp},
    {"ChallengeID", &g_iFestivalLimtMissionID},
    {"ChallengeTime", &g_iFestivalLimtChallengeTime},
};

// resetGameConfig restores these by position from its own list of defaults, so a new entry needs a
// default at the same index there.
const Member kChatMembers[] = {
    {"ChatWorldInterval", &g_iChatWorldInterval},
    {"ChatGuildInterval", &g_iChatGuildInterval},
    {"ChatWorldLevelLimit", &g_iChatWorldLevelLimit},
    {"ChatWorldChargeLimit", &g_iChatWorldChargeLimit},
    {"ChatWorldDuplicateCount", &g_iChatWorldDuplicateCount},
    {"ChatWorldDuplicateInterval", &g_iChatWorldDuplicateInterval},
    {"ChatWorldDuplicatedLimitInterval", &g_iChatWorldDuplicatedLimitInterval},
    {"ChatWorldDuplicatedLimitSlice", &g_iChatWorldDuplicatedLimitSlice},
};

// Top-level integers, read only when present.
const Member kTopLevelRates[] = {
    {"KillBossMissionID", &g_iKillBossMissionID},
    {"EliteMissionIDBegin", &g_iEliteMissionBeginID},
    {"EliteMissionIDEnd", &g_iEliteMissionEndID},
    {"MoneyExchangeDiamandRate", &g_iMoneyExchangeDiamandRate},
    {"LevelUpExpRate", &g_iLevelUpExpRate},
    {"MultipleCostRate", &g_iMultipleCostRate},
    {"CallCostRate", &g_iCallCostRate},
    {"VipCostRate", &g_iVipCostRate},
};

// Inside an object every member listed is read; a missing one reads as 0.
int memberOrZero(const rapidjson::Value& object, const char* name) {
    int v = 0;
    return rapidjson_getIntegerItem(object, name, v) ? v : 0;
}

// Returns a pointer into the document, valid only while that document lives unchanged; null if the
// member is missing or is not an object. The value passed in must itself be an object, since
// FindMember asserts that.
const rapidjson::Value* objectMember(const rapidjson::Value& doc, const char* name) {
    const auto it = doc.FindMember(name);
    return (it != doc.MemberEnd() && it->value.IsObject()) ? &it->value : nullptr;
}

// Copies at most size - 1 bytes and terminates inside the field.
void copyField(char* dst, size_t size, const std::string& src) {
    // Clearing first supplies the terminator and removes the remains of a longer earlier value.
    // With a 16-byte field, a 20-character text gives 15 characters and a zero.
    std::memset(dst, 0, size);
    std::memcpy(dst, src.data(), src.size() < size ? src.size() : size - 1);
}

// A text shorter than the prefix does not match, while an empty prefix matches any text;
// initializeLocalization therefore treats an empty platform name as no name.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Parts that are not found keep their zero from SVersion: "2.5" gives 2.5.0, and a text that does
// not start with a number gives 0.0.0.
SVersion scanVersion(const std::string& text) {
    SVersion v;
    const std::string cut = text.substr(0, 23);
    std::sscanf(cut.c_str(), "%d.%d.%d", &v.major, &v.minor, &v.patch);
    return v;
}

// For the festival, buff, level, scale and chat sections, an absent section leaves its globals
// alone, whereas a present one overwrites its whole group, with 0 for each missing key.
void readSettings(const rapidjson::Document& doc) {
    std::string font;
    if (rapidjson_getChildItemString(doc, "BlackFont", font))
        copyField(g_sBlackFontName, sizeof g_sBlackFontName, font);

    int multi = 0;
    if (rapidjson_getIntegerItem(doc, "MultiPlatformKey", multi) && multi == 1)
        g_bOpenMultiPlatformKey = 1;
    if (g_bOpenMultiPlatformKey == 1) {
        // Only the keys of "PlatformSet" are kept; their values are not looked at. Names are
        // appended, so the list has to be cleared before a new load.
        if (const rapidjson::Value* set = objectMember(doc, "PlatformSet"))
            for (auto m = set->MemberBegin(); m != set->MemberEnd(); ++m)
                g_PlatformSet.emplace_back(m->name.GetString(), m->name.GetStringLength());
    }

    if (const rapidjson::Value* fest = objectMember(doc, "FestivalLimt"))
        for (const Member& m : kFestivalMembers) *m.target = memberOrZero(*fest, m.name);

    if (const rapidjson::Value* qq = objectMember(doc, "Group_QQ")) {
        for (const char* key : {"QQ1", "QQ2"}) {
            const rapidjson::Value* group = objectMember(*qq, key);
            if (!group) continue;
            SQQ_Join_Group entry{};
            std::string id, joinKey;
            rapidjson_getChildItemString(*group, "Id", id);
            rapidjson_getChildItemString(*group, "key", joinKey);
            copyField(entry.szId, sizeof entry.szId, id);
            copyField(entry.szKey, sizeof entry.szKey, joinKey);
            g_QQIdMap[key] = entry;
        }
    }

    // Restored before the read because the reader leaves its output alone on failure; a file
    // without the key thus gives 1 and not an earlier value.
    g_iFreshmanGuideStatus = 1;
    rapidjson_getIntegerItem(doc, "FreshmanStatus", g_iFreshmanGuideStatus);

    for (const Member& m : kTopLevelRates) rapidjson_getIntegerItem(doc, m.name, *m.target);

    if (const rapidjson::Value* buff = objectMember(doc, "BuffShowStatus"))
        for (int i = 0; i < kBuffShowKinds; ++i)
            g_iBuffContionueStatue[i] = memberOrZero(*buff, kBuffNames[i]);

    if (const rapidjson::Value* level = objectMember(doc, "LevelFunctionLimit"))
        for (int i = 0; i < kLevelLimitKinds; ++i) g_iLevelLimit[i] = memberOrZero(*level, kLevelNames[i]);

    if (const rapidjson::Value* scale = objectMember(doc, "HeroScale")) {
        // The file holds whole percentages: 85 becomes 0.85. A fractional number such as 0.85 is
        // not an integer to the reader and would give 0.
        g_fHeroScale = static_cast<float>(memberOrZero(*scale, "Hero_scale")) / 100.0f;
        g_fHeroCaptainScale = static_cast<float>(memberOrZero(*scale, "Hero_Captain")) / 100.0f;
    }

    if (const rapidjson::Value* chat = objectMember(doc, "Chat"))
        for (const Member& m : kChatMembers) *m.target = memberOrZero(*chat, m.name);
}

// The id of the first "PlatformInfo" entry whose name begins with the platform name.
void readPlatformId(const rapidjson::Document& doc, const std::string& platformName) {
    const auto it = doc.FindMember("PlatformInfo");
    if (it == doc.MemberEnd() || !it->value.IsArray()) return;
    for (const rapidjson::Value& entry : it->value.GetArray()) {
        std::string name;
        int id = 0;
        if (!rapidjson_getChildItemString(entry, "PlatformName", name)) continue;
        // The entry's name may be longer than the configured one: "abc" selects an entry named
        // "abc_test". The order of entries therefore matters when several share that beginning.
        if (!startsWith(name, platformName)) continue;
        // The search ends at this first matching name even if its id is missing, in which case the
        // platform id keeps its value.
        if (rapidjson_getIntegerItem(entry, "PlatformID", id)) g_iPlatfromID = id;
        return;
    }
}

void readEndpoints(const rapidjson::Document& doc, bool haveName) {
    const char* list = "Ip_Port_unknown";
    if (g_iPlatfromID != 0) list = "Ip_Port";
    else if (haveName && startsWith("neiwang", g_SelectPlatformName)) list = "Ip_Port_neiwang";
    const auto it = doc.FindMember(list);
    if (it == doc.MemberEnd() || !it->value.IsArray()) return;
    const auto& entries = it->value;
    // g_LoginInfo has two slots, so further entries are ignored; with a shorter list the remaining
    // slots keep their contents.
    for (rapidjson::SizeType i = 0; i < entries.Size() && i < 2; ++i) {
        Data::SLoginServerEntry& out = Data::g_LoginInfo[i];
        std::string ip, host;
        int port = 0;
        rapidjson_getChildItemString(entries[i], "Ip", ip);
        rapidjson_getChildItemString(entries[i], "host", host);
        rapidjson_getIntegerItem(entries[i], "Port", port);
        copyField(out.szIp, sizeof out.szIp, ip);
        copyField(out.szHost, sizeof out.szHost, host);
        // Checked before the cast to 16 bits, which would turn 70000 into 4464 without notice. The
        // entry keeps its address and host, with port 0.
        if (port < 0 || port > 65535) {
            LOG_TRACE_FATAL(__FUNCTION__, __LINE__, "%s entry %u: port %d is not a port", list, i,
                            port);
            port = 0;
        }
        out.wPort = static_cast<uint16_t>(port);
    }
}

}  // namespace

void loadGameVersion() {
    rapidjson::Document doc;
    if (!readJsonObjectFile("app_internal.json", doc)) return;
    std::string text;
    if (rapidjson_getChildItemString(doc, "ios_version", text)) {
        g_appVersion = scanVersion(text);
        eng::Console::writef("binary version=%d.%d.%d", g_appVersion.major, g_appVersion.minor,
                             g_appVersion.patch);
    }
    if (rapidjson_getChildItemString(doc, "res_version", text)) {
        g_resVersion = scanVersion(text);
        eng::Console::writef("resource version=%d.%d.%d", g_resVersion.major, g_resVersion.minor,
                             g_resVersion.patch);
    }
}

void initializeLocalization() {
    // Cleared before the first file is read, so a second run neither lists platform names twice
    // nor keeps groups the file no longer has. A run stopped before the settings leaves both
    // empty.
    g_PlatformSet.clear();
    g_QQIdMap.clear();

    rapidjson::Document platform;
    if (!readJsonObjectFile("Platform.json", platform)) return;
    const bool haveName = rapidjson_getChildItemString(platform, "PlatformName", g_SelectPlatformName) &&
                          !g_SelectPlatformName.empty();
    if (haveName) eng::Console::writef("PlatformName=%s\n", g_SelectPlatformName.c_str());
    int useHost = 0;
    if (rapidjson_getIntegerItem(platform, "UseHost", useHost)) Data::g_bIsHost = static_cast<int16_t>(useHost != 0);

    rapidjson::Document settings;
    if (!readJsonObjectFile(g_ConfigFile[0], settings)) return;
    readSettings(settings);
    if (haveName) readPlatformId(settings, g_SelectPlatformName);

    rapidjson::Document endpoints;
    if (!readJsonObjectFile(g_ConfigFile[3], endpoints)) return;
    readEndpoints(endpoints, haveName);
}

// Has to cover the globals the loaders write; one left out would carry its value into the next
// load whenever the file omits its key.
void resetGameConfig() {
    g_appVersion = SVersion();
    g_resVersion = SVersion();
    g_iPlatfromID = 0;
    std::memset(Data::g_LoginInfo, 0, sizeof Data::g_LoginInfo);
    Data::g_bIsHost = 0;
    g_SelectPlatformName.clear();
    g_QQIdMap.clear();
    std::memset(g_sBlackFontName, 0, sizeof g_sBlackFontName);
    g_bOpenMultiPlatformKey = 0;
    g_PlatformSet.clear();
    for (const Member& m : kFestivalMembers) *m.target = 0;
    g_iFreshmanGuideStatus = 1;
    g_iKillBossMissionID = g_iEliteMissionBeginID = g_iEliteMissionEndID = 0;
    g_iMoneyExchangeDiamandRate = 500;
    g_iLevelUpExpRate = 100;
    g_iMultipleCostRate = 50;
    g_iCallCostRate = 2;
    g_iVipCostRate = 50;
    std::memset(g_iBuffContionueStatue, 0, sizeof g_iBuffContionueStatue);
    std::memset(g_iLevelLimit, 0, sizeof g_iLevelLimit);
    g_fHeroScale = g_fHeroCaptainScale = 0.0f;
    // Same order as kChatMembers: index 3, value 200, belongs to "ChatWorldChargeLimit". The loop
    // runs to the length of this list, which must not exceed that table's.
    const int32_t chatDefaults[] = {10, 30, 20, 200, 5, 60, 60, 1800};
    for (size_t i = 0; i < sizeof chatDefaults / sizeof chatDefaults[0]; ++i)
        *kChatMembers[i].target = chatDefaults[i];
}

}  // namespace Config
}  // namespace Dunmarrow
