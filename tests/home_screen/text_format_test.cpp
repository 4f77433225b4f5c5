// A table text used as a format with a text argument (the world notice's quality name): only a
// text holding exactly one plain "%s" is filled; any other is shown as it stands.
#include <gtest/gtest.h>

#include "UI/Common/GameStringFormat.h"

namespace {

TEST(TextFormat, OnlyOnePlainTextConversionIsFilled) {
    struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"a %s blade", "a fine blade"},
        {"%s", "fine"},
        {"100%% %s", "100% fine"},
        {"no conversion", "no conversion"},
        {"%s and %s", "%s and %s"},
        {"%d", "%d"},
        {"%10s", "%10s"},
        {"%n%s", "%n%s"},
        {"%", "%"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Dunmarrow::Game::FormatTextString(c.text, "fine"), c.shown) << c.text;
    EXPECT_EQ(Dunmarrow::Game::FormatTextString(nullptr, "fine"), "");
}

}  // namespace
