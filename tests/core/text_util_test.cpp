/*
 * Checks the bounded copy, formatting and splitting helpers, mainly at the sizes where a text just
 * fits or just fails to. The copy tests fill an area with a marker byte, copy into its front part,
 * and then verify both the written bytes and that the rest is untouched. The remaining tests cover
 * the rotating format buffers, path formatting that fails instead of cutting, and how separators
 * divide a text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Core/TextUtil.h"
#include "log_capture.h"

using namespace Dunmarrow;

namespace {

// Larger than any destination size in the two case tables, whose maximum is 8, so at least eight
// marker bytes lie beyond the permitted end.
constexpr size_t kArea = 16;
constexpr char kCanary = '~';

// "你好": two three-byte characters.
const char kNiHao[] = "\xE4\xBD\xA0\xE5\xA5\xBD";

// The explicit length keeps embedded and trailing zeros, which a string built from the pointer
// alone would drop.
std::string bytes(const char* text, size_t n) { return std::string(text, n); }

// Everything past the bytes a copy may touch must be left alone.
void expectArea(const char* area, const std::string& written) {
    EXPECT_EQ(bytes(area, written.size()), written);
    for (size_t i = written.size(); i < kArea; ++i) {
        EXPECT_EQ(area[i], kCanary) << "byte " << i << " was written";
    }
}

}  // namespace

TEST(CopyHelperTest, AppStrcpyStaysInsideItsDestination) {
    struct Case {
        const char* source;
        size_t size;
        std::string written;  // the whole destination afterwards
    };
    // The unused rest of the destination is filled with zeros. With size 6 there is room for 5
    // text bytes, which would split the second three-byte character, so only the first is kept and
    // three zeros follow.
    const Case cases[] = {
        {"abcdef", 4, bytes("abc\0", 4)},
        {"ab", 4, bytes("ab\0\0", 4)},
        {"abc", 4, bytes("abc\0", 4)},   // exactly fits
        {"abcd", 4, bytes("abc\0", 4)},  // one over
        {kNiHao, 7, bytes("\xE4\xBD\xA0\xE5\xA5\xBD\0", 7)},
        {kNiHao, 6, bytes("\xE4\xBD\xA0\0\0\0", 6)},  // never half a character
        {kNiHao, 3, bytes("\0\0\0", 3)},
        {"a\xF0\x9F\x98\x80", 5, bytes("a\0\0\0\0", 5)},
        {"", 3, bytes("\0\0\0", 3)},
        {nullptr, 2, bytes("\0\0", 2)},
        {"abc", 1, bytes("\0", 1)},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.source ? c.source : "(null)") << " into " << c.size);
        char area[kArea];
        std::memset(area, kCanary, sizeof area);
        EXPECT_EQ(appStrcpy(area, c.source, c.size), area);
        expectArea(area, c.written);
    }
}

TEST(CopyHelperTest, AppSafeStrcpyIsBoundedByCapacityAndCount) {
    struct Case {
        const char* source;
        size_t capacity;
        size_t n;
        std::string written;
    };
    // The bytes touched are n + 1 or the capacity, whichever is smaller. "ab" with capacity 8 and
    // n 4 writes 5 bytes and leaves the other 3 alone, and a capacity of 0 writes nothing, not
    // even a terminator.
    const Case cases[] = {
        {"abc", 4, 3, bytes("abc\0", 4)},                    // exactly fits
        {"abcd", 4, 4, bytes("abc\0", 4)},                   // one over: cut by the capacity
        {"ab", 8, 4, bytes("ab\0\0\0", 5)},                  // zero-filled up to n
        {"abcdef", 8, 2, bytes("ab\0", 3)},                  // the first n only
        {kNiHao, 7, 6, bytes("\xE4\xBD\xA0\xE5\xA5\xBD\0", 7)},
        {kNiHao, 6, 6, bytes("\xE4\xBD\xA0\0\0\0", 6)},      // cut at a character boundary
        {"abc", 8, 0, bytes("\0", 1)},
        {nullptr, 8, 2, bytes("\0\0\0", 3)},
        {"abc", 0, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.source ? c.source : "(null)") << " cap " << c.capacity
                                        << " n " << c.n);
        char area[kArea];
        std::memset(area, kCanary, sizeof area);
        EXPECT_EQ(appSafeStrcpy(area, c.capacity, c.source, c.n), area);
        expectArea(area, c.written);
    }
}

TEST(CopyHelperTest, AppSafeStrcpyNeverReadsPastTheCountOfAnUnterminatedSource) {
    const char field[4] = {'w', 'x', 'y', 'z'};  // a fixed-size field without terminator
    char area[kArea];
    std::memset(area, kCanary, sizeof area);
    // The count is the only limit on reading here; searching for a terminator would run past the
    // field. The terminator in the result is added by the copy.
    appSafeStrcpy(area, sizeof area, field, sizeof field);
    expectArea(area, bytes("wxyz\0", 5));
}

TEST(FormatTest, SprintfSpRingHas32BuffersAndCutsAt511) {
    std::set<const char*> seen;
    const char* first = sprintf_sp("call %d", 0);
    seen.insert(first);
    // Together with the first call this makes 32 results, all at different addresses.
    for (int i = 1; i < 32; ++i) seen.insert(sprintf_sp("call %d", i));
    EXPECT_EQ(seen.size(), 32u);
    EXPECT_STREQ(first, "call 0");  // still intact after 31 more calls
    // The 33rd call returns to the first buffer and overwrites it, so a result must be used or
    // copied before 32 further calls are made.
    const char* again = sprintf_sp("call %d", 32);
    EXPECT_EQ(again, first);
    EXPECT_STREQ(first, "call 32");

    const std::string longText(600, 'y');
    EXPECT_EQ(std::string(sprintf_sp("%s", longText.c_str())), std::string(511, 'y'));
}

TEST(FormatTest, PathThatDoesNotFitFailsWithALogLine) {
    coretest::LogCapture log;
    char path[10];
    EXPECT_TRUE(appFormatPath(path, sizeof path, "%s/%s", "abcdefg", "x"));  // 9 + terminator
    EXPECT_STREQ(path, "abcdefg/x");
    // 8 + 1 + 1 characters need 11 bytes with the terminator, one more than there are. The buffer
    // is emptied, so neither a shortened path nor the previous one can be used by mistake.
    EXPECT_FALSE(appFormatPath(path, sizeof path, "%s/%s", "abcdefgh", "x"));
    EXPECT_STREQ(path, "");
    EXPECT_EQ(log.records(), "[E][TOLVE]: ERROR: path of format {%s/%s} does not fit in 10 bytes\n");
}

TEST(TextHelperTest, ValidStringAndMemset) {
    EXPECT_FALSE(validString(nullptr));
    EXPECT_FALSE(validString(""));
    EXPECT_TRUE(validString(" "));
    char block[4] = {1, 2, 3, 4};
    EXPECT_EQ(appMemset(block, 0, 3), block);
    // The fourth byte keeps its value 4, since the count covers only three.
    EXPECT_EQ(std::string(block, 4), bytes("\0\0\0\4", 4));
}

TEST(SplitTest, PiecesBetweenSeparators) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // The separator is matched as a whole, so "<>" splits only where both characters stand
    // together. A line break is dropped only when it is all that remains after the last separator:
    // "a,\r\n" gives one piece, but "a,b\r\n" keeps the break in "b\r\n".
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b"}},  // empty piece inside, none after a final separator
        {"a,b", ",", {"a", "b"}},
        {"abc", ",", {"abc"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"a,\r\n", ",", {"a"}},  // a bare line break left at the end is not a piece
        {"a,\n", ",", {"a"}},
        {"a,b\r\n", ",", {"a", "b\r\n"}},
        {"a,\tb", ",", {"a", "\tb"}},
        {"a<>b<><>c", "<>", {"a", "b", "", "c"}},
        {"a,b", "", {"a,b"}},  // nothing to split at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> list;
        EXPECT_EQ(ParseSToStringsAndriod(c.text, c.separator, list),
                  static_cast<int>(c.pieces.size()));
        EXPECT_EQ(list, c.pieces);

        // Starts with one entry to show that pieces are appended and the list is not cleared. For
        // "a,b" the result is therefore 3.
        std::vector<std::string> fromString{"kept"};
        EXPECT_EQ(ParseSToStrings(c.text, c.separator, fromString),
                  static_cast<int>(c.pieces.size()) + 1);  // counts what the list held before
        EXPECT_EQ(fromString.front(), "kept");
    }
    std::vector<std::string> list;
    EXPECT_EQ(ParseSToStringsAndriod(nullptr, ",", list), 0);
}
