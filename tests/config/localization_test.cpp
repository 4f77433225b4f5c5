/*
 * Checks how the start-up settings are read from JSON: Platform.json first, then
 * localization/config.json, then localization/login_ip.json. The platform name from the first file
 * is looked up in the second to get an id, and the name and id together choose the endpoint list
 * in the third. The results land in globals, which are reset before each load. A file that cannot
 * be used ends the chain, and what would have followed keeps its defaults. The member readers and
 * the version scan are checked on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Config/GameConfig.h"
#include "Config/JsonItems.h"
#include "config_fixture.h"
#include "core/log_capture.h"

namespace {

using namespace Dunmarrow;

class Localization : public dmtest::ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        Config::resetGameConfig();
    }
    void TearDown() override {
        Config::resetGameConfig();
        ConfigFixture::TearDown();
    }
};

TEST(JsonItems, StoreOnlyMembersOfTheKindAsked) {
    rapidjson::Document d;
    d.Parse(R"({"i":7,"s":"text","u":18446744073709551615,"neg":-1,"f":1.5})");
    int i = -9;
    EXPECT_TRUE(Config::rapidjson_getIntegerItem(d, "i", i));
    EXPECT_EQ(i, 7);
    // A string, an absent member, a fraction and a number too large for int are all refused, and i
    // keeps the 7 from the successful read.
    for (const char* name : {"s", "missing", "f", "u"}) {
        EXPECT_FALSE(Config::rapidjson_getIntegerItem(d, name, i)) << name;
        EXPECT_EQ(i, 7) << name;
    }
    uint64_t u = 0;
    EXPECT_TRUE(Config::rapidjson_getUint64Item(d, "u", u));
    EXPECT_EQ(u, UINT64_MAX);
    EXPECT_FALSE(Config::rapidjson_getUint64Item(d, "neg", u));
    std::string s = "keep";
    EXPECT_FALSE(Config::rapidjson_getChildItemString(d, "i", s));
    EXPECT_EQ(s, "keep");
    EXPECT_TRUE(Config::rapidjson_getChildItemString(d, "s", s));
    EXPECT_EQ(s, "text");
    // A value that is not an object has no members to search; the reader must return false rather
    // than let rapidjson assert.
    rapidjson::Value notObject(5);
    EXPECT_FALSE(Config::rapidjson_getIntegerItem(notObject, "i", i));
}

TEST_F(Localization, PlatformNamePicksTheFirstEntryItBegins) {
    struct Case {
        const char* name;
        int id;
    };
    // The configured name must be the start of an entry's name, and the file's order decides
    // between several. "ab" begins both entries and takes the first, 5; "abc" begins only "abcd"
    // and gives 7; "abcde" is longer than either and gives 0.
    const Case cases[] = {{"ab", 5}, {"abc", 7}, {"abcd", 7}, {"x", 0}, {"abcde", 0}};
    for (const Case& c : cases) {
        Config::resetGameConfig();
        put("Platform.json", std::string(R"({"PlatformName":")") + c.name + R"(","UseHost":1})");
        put("localization/config.json",
            R"({"PlatformInfo":[{"PlatformName":"ab","PlatformID":5},{"PlatformName":"abcd","PlatformID":7}]})");
        put("localization/login_ip.json", "{}");
        Config::initializeLocalization();
        EXPECT_EQ(Config::g_iPlatfromID, c.id) << c.name;
        EXPECT_EQ(g_SelectPlatformName, c.name);
        EXPECT_EQ(Data::g_bIsHost, 1);
    }
}

TEST_F(Localization, EndpointListFollowsPlatformIdAndName) {
    struct Case {
        const char* platformJson;
        const char* expectIp;
    };
    // Id 3 selects the plain list. Without an id the name decides: a start of "neiwang" selects
    // that list, and the other names here, like an absent one, lead to the unknown list.
    const Case cases[] = {
        {R"({"PlatformName":"nei"})", "10.0.0.1"},        // the start of "neiwang"
        {R"({"PlatformName":"neiwang"})", "10.0.0.1"},
        {R"({"PlatformName":"neiwangx"})", "9.9.9.9"},    // longer than the word
        {R"({"PlatformName":"test"})", "9.9.9.9"},
        {R"({})", "9.9.9.9"},                              // no name at all
        {R"({"PlatformName":"chan"})", "1.1.1.1"},        // id 3: "Ip_Port"
    };
    for (const Case& c : cases) {
        Config::resetGameConfig();
        put("Platform.json", c.platformJson);
        put("localization/config.json", R"({"PlatformInfo":[{"PlatformName":"channel","PlatformID":3}]})");
        put("localization/login_ip.json", R"({
            "Ip_Port":[{"Ip":"1.1.1.1","host":"a.example","Port":7001},
                       {"Ip":"2.2.2.2","host":"b.example","Port":7002},
                       {"Ip":"3.3.3.3","host":"c.example","Port":7003}],
            "Ip_Port_neiwang":[{"Ip":"10.0.0.1","Port":6000}],
            "Ip_Port_unknown":[{"Ip":"9.9.9.9","host":"u.example","Port":99999},{"host":"only-host"}]})");
        Config::initializeLocalization();
        EXPECT_STREQ(Data::g_LoginInfo[0].szIp, c.expectIp) << c.platformJson;
    }
    // The last case: three entries fill two.
    EXPECT_STREQ(Data::g_LoginInfo[1].szIp, "2.2.2.2");
    EXPECT_STREQ(Data::g_LoginInfo[1].szHost, "b.example");
    EXPECT_EQ(Data::g_LoginInfo[1].wPort, 7002);

    // Unknown list: a port outside 0..65535 is refused, a missing string stored empty.
    Config::resetGameConfig();
    // config.json and login_ip.json are still those of the last case; only the name is gone, so
    // the same files now lead to the unknown list.
    put("Platform.json", "{}");
    Config::initializeLocalization();
    // 99999 does not fit a 16-bit port and is dropped instead of wrapping to 34463.
    EXPECT_EQ(Data::g_LoginInfo[0].wPort, 0);
    EXPECT_STREQ(Data::g_LoginInfo[1].szIp, "");
    EXPECT_STREQ(Data::g_LoginInfo[1].szHost, "only-host");
}

TEST_F(Localization, SettingsTakeTheFileValuesAndMissingMembersReadAsZero) {
    put("Platform.json", R"({"PlatformName":"test"})");
    // The font name is 6 + 80 + 4 = 90 characters, longer than its field. The PlatformSet keys are
    // not in alphabetical order, so a list that sorted them would show.
    put("localization/config.json", R"({
        "BlackFont":"fonts/)" + std::string(80, 'f') + R"(.ttf",
        "MultiPlatformKey":1,
        "PlatformSet":{"zeta":1,"alpha":2,"mid":3},
        "FestivalLimt":{"BeginTimesTamp":100,"EndTimesTamp":200,"ChallengeID":30101},
        "Group_QQ":{"QQ1":{"Id":"12345678901234567890","key":"k1"},"QQ2":{"Id":"42"}},
        "FreshmanStatus":0,
        "MoneyExchangeDiamandRate":10,
        "BuffShowStatus":{"Buff_None":1,"Buff_DamageRate_Change":4},
        "LevelFunctionLimit":{"Open_Arena":12,"Open_AllianceEvent":30},
        "HeroScale":{"Hero_scale":85},
        "Chat":{"ChatWorldInterval":11,"ChatWorldLevelLimit":21,"ChatWorldChargeLimit":201,
                "ChatWorldDuplicateCount":6,"ChatWorldDuplicateInterval":61,
                "ChatWorldDuplicatedLimitInterval":62,"ChatWorldDuplicatedLimitSlice":1801}})");
    put("localization/login_ip.json", "{}");
    Config::initializeLocalization();

    EXPECT_EQ(std::strlen(g_sBlackFontName), 63u);
    EXPECT_EQ(g_bOpenMultiPlatformKey, 1);
    EXPECT_EQ(g_PlatformSet, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(g_tFestivalLimtBeginTimestamp, 100);
    EXPECT_EQ(g_iFestivalLimtMissionID, 30101);
    EXPECT_EQ(g_iFestivalLimtChallengeTime, 0);
    ASSERT_EQ(g_QQIdMap.size(), 2u);
    // The 20-digit id is cut to 15 characters plus the closing zero, as the font name above is cut
    // to 63.
    EXPECT_STREQ(g_QQIdMap["QQ1"].szId, "123456789012345");
    EXPECT_STREQ(g_QQIdMap["QQ1"].szKey, "k1");
    EXPECT_STREQ(g_QQIdMap["QQ2"].szKey, "");
    EXPECT_EQ(g_iFreshmanGuideStatus, 0);
    EXPECT_EQ(g_iMoneyExchangeDiamandRate, 10);
    EXPECT_EQ(g_iLevelUpExpRate, 100);  // absent: default kept
    // The slot comes from the member's name, not its place in the file: Buff_DamageRate_Change is
    // second there but fills slot 19, and Open_AllianceEvent, also second, fills slot 20.
    EXPECT_EQ(g_iBuffContionueStatue[0], 1);
    EXPECT_EQ(g_iBuffContionueStatue[19], 4);
    EXPECT_EQ(g_iLevelLimit[7], 12);
    EXPECT_EQ(g_iLevelLimit[20], 30);
    // The file gives the scale in percent, so 85 becomes 0.85; the captain's scale is absent and
    // reads as 0.
    EXPECT_FLOAT_EQ(g_fHeroScale, 0.85f);
    EXPECT_FLOAT_EQ(g_fHeroCaptainScale, 0.0f);
    const int32_t chat[] = {g_iChatWorldInterval, g_iChatGuildInterval, g_iChatWorldLevelLimit,
                            g_iChatWorldChargeLimit, g_iChatWorldDuplicateCount,
                            g_iChatWorldDuplicateInterval, g_iChatWorldDuplicatedLimitInterval,
                            g_iChatWorldDuplicatedLimitSlice};
    const int32_t expected[] = {11, 0, 21, 201, 6, 61, 62, 1801};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(chat[i], expected[i]) << i;
}

TEST_F(Localization, AMissingOrBrokenFileStopsTheReadingThere) {
    struct Case {
        const char* name;
        const char* platform;  // nullptr: no file
        const char* settings;
        bool settingsRead, endpointsRead;
        const char* logged;  // the error record's text (nullptr: none)
    };
    const Case cases[] = {
        {"no Platform.json", nullptr, R"({"CallCostRate":9})", false, false,
         "[E]read json file[Platform.json] error!\n"},
        {"Platform.json not an object", "[1]", R"({"CallCostRate":9})", false, false, nullptr},
        {"no config.json", "{}", nullptr, false, false, "[E]read json file[localization/config.json] error!\n"},
        {"config.json broken", "{}", "{\"CallCostRate\":", false, false, "[E]GetParseError Invalid value.\n"},
        {"all there", "{}", R"({"CallCostRate":9})", true, true, nullptr},
        // Far deeper than the recursive parser's stack allowed: refused before any parsing.
        {"config.json nested 200000 deep", "{}", nullptr, false, false,
         "[E]read json file[localization/config.json] error: nested deeper than 32 levels; refused\n"},
        {"config.json nested 33 deep", "{}", nullptr, false, false, "nested deeper than 32 levels"},
        {"config.json nested 32 deep", "{}", nullptr, true, true, nullptr},
        {"brackets inside strings do not nest", "{}", nullptr, true, true, nullptr},
        {"config.json past its size limit", "{}", nullptr, false, false,
         "[E]read json file[localization/config.json] error!\n"},
    };
    auto nested = [](size_t depth) {
        // {"CallCostRate":9,"x":[[[...]]]}: the depth counts the outer object.
        return "{\"CallCostRate\":9,\"x\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    // Used in order by the cases that have a platform but no settings, "no config.json" apart, so
    // a case added there needs its text at the same place here. The fourth holds an escaped quote:
    // taking it for the string's end would count the 100 braces after it as nesting. The last is
    // valid JSON made too long by spaces alone.
    const std::string deepSettings[] = {
        nested(200000), nested(33), nested(32),
        "{\"CallCostRate\":9,\"x\":\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}",
        "{\"CallCostRate\":9}" + std::string(eng::kMaxJsonResource, ' '),
    };
    size_t deepIndex = 0;
    for (const Case& c : cases) {
        Config::resetGameConfig();
        // Files left by the previous case would hide that one is missing now.
        std::filesystem::remove_all(res.path());
        std::filesystem::create_directories(res.path());
        if (c.platform) put("Platform.json", c.platform);
        if (c.settings) put("localization/config.json", c.settings);
        else if (c.platform && std::string(c.name).rfind("no config", 0) != 0)
            put("localization/config.json", deepSettings[deepIndex++]);
        put("localization/login_ip.json", R"({"Ip_Port_unknown":[{"Ip":"5.5.5.5"}]})");
        coretest::LogCapture log;
        Config::initializeLocalization();
        // 2 is the default. The texts that are too deep or too long also hold a 9, so a 2 shows
        // that nothing was taken from them before they were refused.
        EXPECT_EQ(g_iCallCostRate, c.settingsRead ? 9 : 2) << c.name;
        EXPECT_STREQ(Data::g_LoginInfo[0].szIp, c.endpointsRead ? "5.5.5.5" : "") << c.name;
        const std::string records = log.records();
        if (c.logged) EXPECT_NE(records.find(c.logged), std::string::npos) << c.name << ":\n" << records;
        else EXPECT_EQ(records.find("[E]"), std::string::npos) << c.name << ":\n" << records;
    }
}

TEST_F(Localization, VersionsScanMissingPartsAsZero) {
    // The first version lacks a third part, which reads as 0; the second has four, and its last,
    // 6, is ignored.
    put("app_internal.json", R"({"ios_version":"1.2","res_version":"3.4.5.6"})");
    Config::loadGameVersion();
    EXPECT_EQ(Config::g_appVersion.major, 1);
    EXPECT_EQ(Config::g_appVersion.minor, 2);
    EXPECT_EQ(Config::g_appVersion.patch, 0);
    EXPECT_EQ(Config::g_resVersion.patch, 5);
    EXPECT_TRUE(consoleHas("binary version=1.2.0"));
    EXPECT_TRUE(consoleHas("resource version=3.4.5"));
}

}  // namespace
