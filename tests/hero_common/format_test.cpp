// The checked formatter: a game string is filled only when its conversions are the ones the
// call site passes, in number and kind; any other string is shown as it stands, logged once.
#include <gtest/gtest.h>

#include <string>

#include "UI/Common/GameStringFormat.h"
#include "core/log_capture.h"

namespace {

using Dunmarrow::Game::FormatChecked;

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(CheckedFormat, FillsOnlyConversionsThatMatchTheArguments) {
    struct Case {
        const char* text;
        std::string shown;
        bool logged;
    };
    // Arguments of every case: 7, 2.5 and "sword".
    const Case cases[] = {
        {"%d gold, %.1f%%, %s", "7 gold, 2.5%, sword", false},
        {"%03d|%6.2f|%s", "007|  2.50|sword", false},
        {"%u %g %s", "7 2.5 sword", false},
        {"%s %d %f", "%s %d %f", true},        // kinds in another order
        {"%d %f", "%d %f", true},              // one conversion short
        {"%d %f %s %d", "%d %f %s %d", true},  // one too many
        {"%d %n %s", "%d %n %s", true},        // "%n" never
        {"%d %.2f %10s", "%d %.2f %10s", true},  // a text takes no width
        {"%ld %f %s", "%ld %f %s", true},      // no length modifiers
        {"%.2d %f %s", "%.2d %f %s", true},    // no precision on integers
        {"%d %999f %s", "%d %999f %s", true},  // widths stop at 99
        {"%d %f %s%", "%d %f %s%", true},      // a bare percent sign at the end
        {"%d %p %s", "%d %p %s", true},
    };
    for (const Case& c : cases) {
        coretest::LogCapture log;
        EXPECT_EQ(FormatChecked(c.text, {7, 2.5, "sword"}), c.shown) << c.text;
        EXPECT_EQ(count(log.records(), "shown unformatted"), c.logged ? 1u : 0u) << c.text;
    }
}

TEST(CheckedFormat, PercentSignsAndEmptyArgumentLists) {
    EXPECT_EQ(FormatChecked("100%% sure", {}), "100% sure");
    EXPECT_EQ(FormatChecked("no conversion", {}), "no conversion");
    EXPECT_EQ(FormatChecked("%%d", {}), "%d") << "an escaped percent sign starts no conversion";
    EXPECT_EQ(FormatChecked("%%%d%%", {42}), "%42%");
    EXPECT_EQ(FormatChecked("%d left", {}), "%d left") << "a conversion without an argument";
    EXPECT_EQ(FormatChecked("plain", {1}), "plain") << "an argument without a conversion";
    EXPECT_EQ(FormatChecked(nullptr, {1}), "");
    EXPECT_EQ(FormatChecked("%s", {static_cast<const char*>(nullptr)}), "") << "a null text argument is empty";
}

TEST(CheckedFormat, ArgumentTypesMapToTheirKinds) {
    const unsigned short slot = 3;
    const size_t size = 9;
    const unsigned long long id = 18446744073709551615ull;
    EXPECT_EQ(FormatChecked("%d/%d", {slot, size}), "3/9");
    EXPECT_EQ(FormatChecked("%u", {id}), "18446744073709551615");
    EXPECT_EQ(FormatChecked("%d", {-5}), "-5");
    EXPECT_EQ(FormatChecked("%.2f", {0.125f}), "0.12");
    EXPECT_EQ(FormatChecked("%s", {std::string("x")}), "x");
    EXPECT_EQ(FormatChecked("%d", {2.0}), "%d") << "a float is no integer";
    EXPECT_EQ(FormatChecked("%f", {2}), "%f") << "an integer is no float";
}

TEST(CheckedFormat, OldCallersGoThroughIt) {
    coretest::LogCapture log;
    EXPECT_EQ(Dunmarrow::Game::FormatIntString("level %d", 9), "level 9");
    EXPECT_EQ(Dunmarrow::Game::FormatTextString("a %s", "b"), "a b");
    EXPECT_EQ(Dunmarrow::Game::FormatIntString("%s", 9), "%s");
    EXPECT_EQ(count(log.records(), "shown unformatted"), 1u);
}

}  // namespace
