/*
 * Checks the UTF-8 validity functions and the string class that holds and copies such text.
 * Validity is judged by structure alone, the lead byte and its continuation bytes, so overlong
 * forms and surrogates pass. Results come back through reference arguments, which the tests preset
 * to -1 to tell a written value from an untouched one. Copying cuts at a character boundary, and
 * its count includes the terminator.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Core/CharSet.h"
#include "Core/UTF8String.h"

using namespace Dunmarrow;

TEST(Utf8ValidityTest, StructuralRules) {
    struct Case {
        const char* name;
        std::string text;
        bool legal;
        int32_t position;  // of the first bad lead byte when not legal
    };
    // For a broken character the position is its start, not the byte where it breaks: "ab"
    // followed by E4 BD gives 2. A stray continuation byte reports itself. Some literals are split
    // because a hex escape would swallow a following a, b or c.
    const Case cases[] = {
        {"ascii", "hello, world", true, 0},
        {"two-byte", "caf\xC3\xA9", true, 0},
        {"three-byte", "\xE4\xBD\xA0\xE5\xA5\xBD", true, 0},
        {"four-byte", "a\xF0\x9F\x98\x80", true, 0},
        {"five-byte form passes", "\xF8\x88\x80\x80\x80", true, 0},
        {"six-byte form passes", "\xFC\x84\x80\x80\x80\x80", true, 0},
        {"overlong slash passes", "\xC0\xAF", true, 0},
        {"surrogate passes", "\xED\xA0\x80", true, 0},
        {"ends inside three-byte", "ab\xE4\xBD", false, 2},
        {"ends after lead", "ab\xC3", false, 2},
        {"lone continuation first", "\x80" "abc", false, 0},
        {"lone continuation later", "a\xC3\xA9\xBF", false, 3},
        {"lead FE", "ab\xFE", false, 2},
        {"lead FF", "\xFF", false, 0},
        {"continuation missing", "x\xE4" "ab", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t length = -1, position = -1;
        EXPECT_EQ(IsLegalUtf8String(c.text.c_str(), length, position), c.legal);
        // The length covers the whole text even when an earlier byte is illegal.
        EXPECT_EQ(length, static_cast<int32_t>(c.text.size()));
        if (!c.legal) {
            EXPECT_EQ(position, c.position);
        }
    }
}

TEST(Utf8ValidityTest, NullEmptyAndUnterminatedTexts) {
    int32_t length = -1, position = -1;
    EXPECT_FALSE(IsLegalUtf8String(nullptr, length, position));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(position, 0);
    length = position = -1;
    // Empty text is refused just like null, with both outputs set to zero.
    EXPECT_FALSE(IsLegalUtf8String("", length, position));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(position, 0);

    // A fixed-size field from the server, full to its last byte: read no further than it.
    const char field[4] = {'a', 'b', '\xE4', '\xBD'};
    EXPECT_FALSE(IsLegalUtf8String(field, length, position, sizeof field));
    EXPECT_EQ(length, 4);
    EXPECT_EQ(position, 2);
}

TEST(Utf8ValidityTest, WordMustFitAndContinue) {
    const char text[] = "\xE4\xBD\xA0";
    EXPECT_TRUE(IsLegalUtf8Word(text, 3, 0, 3));
    EXPECT_FALSE(IsLegalUtf8Word(text, 2, 0, 3));  // start + size beyond length
    EXPECT_FALSE(IsLegalUtf8Word("\xE4" "a\xA0", 3, 0, 3));
    EXPECT_TRUE(IsLegalUtf8Word("a", 1, 0, 1));
}

TEST(Utf8StringTest, HoldsTheTextAndCopiesItWithinTheDestination) {
    Extern::CUTF8String s;
    EXPECT_EQ(s.getLength(), 0);
    s.setContent("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(s.getLength(), 6);  // bytes

    struct Case {
        size_t capacity;
        std::string written;
        int32_t count;
    };
    // Capacity 6 holds the six text bytes but no terminator, so the second character is dropped: 3
    // + 1 = 4. Capacity 3 cannot hold one character plus its terminator, which leaves 1.
    const Case cases[] = {
        {7, std::string("\xE4\xBD\xA0\xE5\xA5\xBD\0", 7), 7},  // exactly fits
        {6, std::string("\xE4\xBD\xA0\0", 4), 4},              // one over: whole characters only
        {3, std::string("\0", 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        char area[12];
        std::memset(area, '~', sizeof area);
        int32_t count = -1;
        s.copyAll(area, c.capacity, count);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(std::string(area, c.written.size()), c.written);
        // Bytes from the capacity onwards must keep their fill, which exposes a write past the
        // end.
        for (size_t i = c.capacity; i < sizeof area; ++i) EXPECT_EQ(area[i], '~') << i;
    }
}

TEST(Utf8StringTest, EmptyTextKeepsTheDestinationUntouched) {
    Extern::CUTF8String s;
    s.setContent("question");
    Extern::CUTF8String copy(s);
    s.setContent("");
    EXPECT_EQ(s.getLength(), 0);
    EXPECT_STREQ(s.getContent(), "");
    char area[16];
    std::memset(area, '~', sizeof area);
    int32_t count = -1;
    s.copyAll(area, sizeof area, count);
    // Empty text writes neither a count nor a terminator, so a caller must preset both.
    EXPECT_EQ(count, -1);
    EXPECT_EQ(area[0], '~');

    s.Clear();
    EXPECT_EQ(copy.getLength(), 8);  // a copy is independent
    EXPECT_STREQ(copy.getContent(), "question");
}
