// The word filters and the role-name checks, against a sensitive-word list of the test's own.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Data/doc/GameDataManager.h"
#include "UI/Common/WordFilters.h"
#include "UI/Login/CreateNameLayer.h"
#include "test_support/temp_dir.h"

namespace {

using namespace Dunmarrow;

// Puts a manager with a small word list in place of the global one for the length of a test.
class WordFilters : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can fail, so TearDown restores the right pointer even when an
        // assertion below ends SetUp early.
        previous_ = GGameDataMgr;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when InitSensitiveData reads it.
        std::ofstream(dir_.file("words.txt"), std::ios::binary)
            << "bad,\xE5\x9D\x8F\xE8\x9B\x8B\n"  // a two-character three-byte word
            << "\xC3\xB1u,\xF0\x9F\x98\x80\n"      // a two-byte and a four-byte character
            << "+a\n";
        tables_ = std::make_unique<CGameDataManager>();
        ASSERT_TRUE(tables_->m_SensitiveWord.InitSensitiveData(dir_.file("words.txt").c_str()));
        // Without this mark the filters ignore the list and use the built-in entries alone.
        tables_->MarkLoaded();
        GGameDataMgr = tables_.get();
    }
    void TearDown() override { GGameDataMgr = previous_; }

    // Runs the filter on a buffer of the given capacity, which must be at least the text's size
    // because the copy is not bounded. When both are equal the buffer has no terminator, which is
    // how the tests reach the filter's end handling.
    static std::string masked(const std::string& text, size_t capacity = 64) {
        std::vector<char> buffer(capacity, '\x7f');
        std::memcpy(buffer.data(), text.data(), text.size());
        if (text.size() < capacity) buffer[text.size()] = '\0';
        TransferIllegalWords(buffer.data(), capacity);
        // A masked text can shrink, and the freed bytes must be zero. "x", two three-byte
        // characters and "y" take 8 bytes and become the 4 bytes "x**y", so bytes 4 to 7 are
        // checked.
        for (size_t i = strnlen(buffer.data(), capacity); i < std::min(capacity, text.size()); ++i)
            EXPECT_EQ(buffer[i], '\0') << "the buffer is zeroed past the result of " << text;
        return std::string(buffer.data(), strnlen(buffer.data(), capacity));
    }

    dmtest::TempDir dir_;
    // Owns the manager that GGameDataMgr points to. TearDown puts the old pointer back before this
    // member is destroyed.
    std::unique_ptr<CGameDataManager> tables_;
    CGameDataManager* previous_ = nullptr;
};

// The positions matter because masking tries the entries in turn: "-" at 14 comes before "--" at
// 24, and that decides how a double hyphen is masked.
TEST_F(WordFilters, BuiltInEntriesKeepTheirOrderAndBytes) {
    EXPECT_STREQ(g_ExceptWords[0], "//");
    EXPECT_STREQ(g_ExceptWords[4], "\\\\");
    EXPECT_STREQ(g_ExceptWords[14], "-");
    EXPECT_STREQ(g_ExceptWords[24], "--");
    EXPECT_STREQ(g_ExceptWords[29], "\xEF\xBC\xA7\xEF\xBC\xAD");
    EXPECT_STREQ(g_ExceptWords[kExceptWordCount - 1], "\xE9\x94\x9B\xD1\x8D\xE8\xBE\x91");
}

// Stars count characters, not bytes: a four-byte character gives one star. In "bad or bad" the
// word gives three stars and the first space a fourth, while the second space and the second "bad"
// stay.
TEST_F(WordFilters, MaskingReplacesEachMatchedCharacterByOneStar) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"a--b", "a*-b"},  // "-" masks the first hyphen before "--" is tried
        {"x\xE5\x9D\x8F\xE8\x9B\x8By", "x**y"},
        {"a b c", "a*b c"},  // only the first occurrence of an entry
        {"bad or bad", "****or bad"},
        {"+a*+b", "*a*+b"},  // typed "*+" is text, not a mark
        {"x\xC3\xB1uy", "x**y"},
        {"a\xF0\x9F\x98\x80" "b", "a*b"},
        {"\xEF\xBC\xA7\xEF\xBC\xAD!", "**!"},
        {"clean", "clean"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(masked(c.text), c.result) << c.text;
}

// Each text fills its 4 bytes completely. In the second, three bytes shrink to two stars, which
// leaves one zero byte at the end.
TEST_F(WordFilters, MaskingStaysInsideABufferWithoutTerminator) {
    EXPECT_EQ(masked("ab-c", 4), "ab*c");
    EXPECT_EQ(masked("a\xC3\xB1u", 4), "a**");
    // A character cut off by the buffer's end is not read past it.
    EXPECT_EQ(masked("ab\xF0\x9F", 4), "ab\xF0\x9F");
}

// Null and empty texts count as forbidden. Entries match inside longer words, as in "nobadge", but
// half of a two-character entry does not match, nor does the mixed-case "Gm".
TEST_F(WordFilters, ForbiddenWordsCoverEmptyTextsEntriesAndTheList) {
    const struct {
        const char* text;
        bool forbidden;
    } cases[] = {
        {nullptr, true}, {"", true}, {"abcd", false}, {"a b", true}, {"ab-c", true}, {"it's", true},
        {"xGMx", true}, {"xgmx", true}, {"\xEF\xBC\xA7\xEF\xBC\xAD", true}, {"\xEF\xBD\x87\xEF\xBD\x8D", true},
        {"so bad", true}, {"nobadge", true}, {"\xE5\x9D\x8F", false}, {"Gm", false},
    };
    for (const auto& c : cases) EXPECT_EQ(g_IsIncludeForbidWords(c.text), c.forbidden) << (c.text ? c.text : "null");
}

// The list is read but never marked as loaded, so "bad" passes while the hyphen in "a-b" is still
// caught by the built-in entries.
TEST_F(WordFilters, SensitiveWordsCountOnlyOnceTheTablesAreLoaded) {
    CGameDataManager loading;
    ASSERT_TRUE(loading.m_SensitiveWord.InitSensitiveData(dir_.file("words.txt").c_str()));
    GGameDataMgr = &loading;
    EXPECT_FALSE(g_IsIncludeForbidWords("bad"));
    EXPECT_TRUE(g_IsIncludeForbidWords("a-b"));
}

// Tip 0 accepts, 1 is a forbidden text, 2 too short and 3 too long. Length is measured in bytes:
// six three-byte characters make 18 and pass, seven make 21 and fail. The empty name gives 1 and
// not 2, so the word check comes before the length check. Bytes that are not valid UTF-8 also give
// 1.
TEST_F(WordFilters, RoleNamesAreCheckedInTheConfirmOrder) {
    const std::string han = "\xE5\xAD\x97";  // one three-byte character
    const struct {
        std::string name;
        unsigned tip;
    } cases[] = {
        {"abcd", 0}, {"abc", 2}, {std::string(18, 'a'), 0}, {std::string(19, 'a'), 3},
        {han + han + han + han + han + han, 0}, {han + han + han + han + han + han + han, 3},
        {"ab cd", 1}, {"ab-cd", 1}, {"ab'cd", 1}, {"abGMcd", 1}, {"abgmcd", 1},
        {"a\xEF\xBC\xA7\xEF\xBC\xAD" "b", 1}, {"a\xEF\xBD\x87\xEF\xBD\x8D" "b", 1}, {"", 1}, {"verybad", 1},
        {"ab\xFF\xFE" "cd", 1}, {"ab", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckRoleName(c.name), c.tip) << c.name;
}

}  // namespace
