/*
 * Checks how the numbered game texts and the error texts are loaded from their plist files and
 * looked up. A test writes or points at the files, runs the initialize calls, then asks for texts
 * by number or code. The loaded tables are global and outlive a test, so each test loads what it
 * reads. A missing game text reads as an empty string, a missing error text as nullptr.
 */
#include <gtest/gtest.h>

#include <string>

#include "Config/ErrorNames.h"
#include "Config/GameString.h"
#include "config_fixture.h"

namespace {

using namespace Dunmarrow;

// An empty number leaves the "Number" key out. The number is not tied to the range from..to, so a
// file can claim more texts than it holds.
std::string stringsFile(const std::string& number, int from, int to) {
    std::string xml = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    if (!number.empty()) xml += "<key>Number</key><string>" + number + "</string>\n";
    for (int i = from; i <= to; ++i)
        xml += "<key>" + std::to_string(i) + "</key><string>text " + std::to_string(i) + "</string>\n";
    return xml + "</dict></plist>\n";
}

class StringTables : public dmtest::ConfigFixture {};

TEST_F(StringTables, NumbersAboveTheTableGiveTheFirstText) {
    // Number 299 left out on purpose, 300 present.
    std::string xml = stringsFile("300", 1, 298);
    xml.insert(xml.rfind("</dict>"), "<key>300</key><string>last</string>\n");
    put("localization/chs/fonts/strings.xml", xml);
    Game::initializeGameString();
    struct Case {
        unsigned n;
        const char* text;
    };
    // Number 299 is inside the table but has no text, so it gives an empty string. Numbers 0, 301
    // and 4000000000 lie outside 1..300 and fall back to the first text.
    const Case cases[] = {{1, "text 1"}, {298, "text 298"}, {299, ""}, {300, "last"},
                          {301, "text 1"}, {0, "text 1"}, {4000000000u, "text 1"}};
    for (const Case& c : cases) EXPECT_STREQ(Game::GameString(c.n), c.text) << c.n;
    EXPECT_EQ(Game::GameStringCount(), 300u);
}

TEST_F(StringTables, AnUnusableNumberIsRefused) {
    const char* bad[] = {"-1", "abc", "12x", "", "70000", "99999999999999999999"};
    for (const char* number : bad) {
        put("localization/chs/fonts/strings.xml",
            "<plist><dict><key>Number</key><string>" + std::string(number) +
                "</string><key>1</key><string>one</string></dict></plist>");
        // Forget the lines of the previous number, or its complaint would satisfy the check below.
        console.clear();
        Game::initializeGameString();
        EXPECT_EQ(Game::GameStringCount(), 0u) << number;
        // The file does hold text 1, but a refused count leaves no table, so there is no first
        // text to fall back on either.
        EXPECT_STREQ(Game::GameString(1), "") << number;
        EXPECT_TRUE(consoleHas("Number")) << number;
    }
    // No "Number" at all: an empty table, quietly.
    put("localization/chs/fonts/strings.xml", "<plist><dict><key>1</key><string>one</string></dict></plist>");
    Game::initializeGameString();
    EXPECT_EQ(Game::GameStringCount(), 0u);
    EXPECT_STREQ(Game::GameString(5), "");
}

TEST_F(StringTables, TextsHandedOutSurviveAReload) {
    put("localization/chs/fonts/strings.xml", stringsFile("2", 1, 2));
    put("localization/chs/fonts/errortips.xml",
        "<plist><dict><key>ERROR_NONE</key><string>first error text, long enough for the heap</string>"
        "</dict></plist>");
    Game::initializeGameString();
    Game::initializeErrorString();
    // Both pointers are taken before the reload and read after it: a text once handed out must
    // stay readable when its table is replaced.
    const char* text = Game::GameString(2);
    const char* error = Game::ErrorTips(0);
    put("localization/chs/fonts/strings.xml", "<plist><dict></dict></plist>");
    put("localization/chs/fonts/errortips.xml", "<plist><dict></dict></plist>");
    Game::initializeGameString();
    Game::initializeErrorString();
    EXPECT_STREQ(Game::GameString(2), "");  // the new table is in use
    EXPECT_EQ(Game::ErrorTips(0), nullptr);
    EXPECT_STREQ(text, "text 2");  // and the old texts are still there
    EXPECT_STREQ(error, "first error text, long enough for the heap");
}

TEST_F(StringTables, ErrorTextsByCode) {
    put("localization/chs/fonts/errortips.xml",
        "<plist><dict><key>ERROR_NONE</key><string>ok</string>"
        "<key>ERROR_GUILD_SAMENAME</key><string>taken</string>"
        "<key>ERROR_ACCOUNT_KICKED</key><string>kicked</string></dict></plist>");
    Game::initializeErrorString();
    struct Case {
        unsigned code;
        const char* text;  // nullptr: no text
    };
    // Codes 0 and 1 share ERROR_NONE, so both give "ok". Codes 5 and 137 sit right after codes
    // with a text and would show a table shifted by one.
    const Case cases[] = {{0, "ok"}, {1, "ok"}, {4, "kicked"}, {136, "taken"}, {5, nullptr}, {137, nullptr},
                          {100000, nullptr}};
    for (const Case& c : cases) {
        if (c.text) EXPECT_STREQ(Game::ErrorTips(c.code), c.text) << c.code;
        else EXPECT_EQ(Game::ErrorTips(c.code), nullptr) << c.code;
    }
    EXPECT_STREQ(Game::g_ErrorNames[2], "ERROR_EXCEEDED_SERVER_MAXIMUM");
    EXPECT_STREQ(Game::g_ErrorNames[113], "ERROR_CDKEY_ERROR");
}

// The sample resources: every file valid, every text the game names present.
TEST_F(StringTables, TheSampleTablesHoldEveryTextTheGameNames) {
    auto* fu = eng::FileUtils::getInstance();
    fu->setSearchPaths({std::string(DM_SOURCE) + "/assets"});
    Game::initializeGameString();
    const unsigned used[] = {1, 7, 8, 50, 110, 126, 127, 150, 151, 152, 154, 155, 206, 253, 278};
    for (unsigned n : used) EXPECT_STRNE(Game::GameString(n), "") << n;
    // A number above the table gives the first text, so the loop above could pass with a table
    // that is too short; the count shows that 278 is really inside.
    EXPECT_GE(Game::GameStringCount(), 278u);
    Game::initializeErrorString();
    for (unsigned code = 0; code < Game::kErrorCodeCount; ++code)
        EXPECT_NE(Game::ErrorTips(code), nullptr) << Game::g_ErrorNames[code];
}

}  // namespace
