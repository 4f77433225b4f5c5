// Game strings used as formats: only a string holding exactly one integer conversion is
// formatted; any other is shown as it stands.
#include <gtest/gtest.h>

#include "UI/Common/GameStringFormat.h"

namespace {

TEST(GameStringFormat, OnlyOneIntegerConversionIsFilled) {
    struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Opens at level %d", "Opens at level 25"},
        {"%3d%%", " 25%"},
        {"100%% at %i", "100% at 25"},
        {"no number", "no number"},
        {"%s at %d", "%s at %d"},
        {"%d and %d", "%d and %d"},
        {"%n", "%n"},
        {"%", "%"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Dunmarrow::Game::FormatIntString(c.text, 25), c.shown) << c.text;
    EXPECT_EQ(Dunmarrow::Game::FormatIntString(nullptr, 25), "");
}

}  // namespace
