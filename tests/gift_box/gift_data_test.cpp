// The present store: its order, the login batches and pushes that fill it, the texts and dates
// shown from its records.
#include <gtest/gtest.h>

#include "gift_fixture.h"

namespace giftboxtest {
namespace {

using GiftData = GiftTest;

TEST_F(GiftData, UnreceivedFirstThenLaterSendsFirst) {
    loginBatch(true, {{1, "old", 100}, {2, "done", 300, 1}, {3, "new", 200}});
    EXPECT_EQ(titles(), (std::vector<std::string>{"new", "old", "done"}));
    EXPECT_TRUE(store().IsCanReadMail());
    store().SetAllGiftDataFlag(CGiftData::kReceived);
    // All received: the send time alone orders them.
    EXPECT_EQ(titles(), (std::vector<std::string>{"done", "new", "old"}));
    EXPECT_FALSE(store().IsCanReadMail());
}

TEST_F(GiftData, ALoginInThreePacketsEmptiesOnceAndSortsOnce) {
    loginBatch(true, {{9, "from the last login", 999}});
    loginBatch(false, {{1, "a", 100}});
    EXPECT_EQ(titles(), (std::vector<std::string>{"a"})) << "the first packet starts afresh";
    loginBatch(false, {{2, "b", 300}});
    EXPECT_EQ(titles(), (std::vector<std::string>{"a", "b"})) << "no sort before the last packet";
    loginBatch(true, {{3, "c", 200}});
    EXPECT_EQ(titles(), (std::vector<std::string>{"b", "c", "a"}));
    // The next login starts afresh again.
    loginBatch(true, {{4, "d", 50}});
    EXPECT_EQ(titles(), (std::vector<std::string>{"d"}));
}

TEST_F(GiftData, APushLandsAtItsSortedPlaceUnreceived) {
    g_pMainBottomLayer2 = &bar_;
    loginBatch(true, {{1, "old", 100}, {2, "done", 300, 1}});
    push({5, "pushed", 200});
    EXPECT_EQ(titles(), (std::vector<std::string>{"pushed", "old", "done"}));
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 1}));
    ASSERT_FALSE(bar_.dots.empty());
    EXPECT_TRUE(bar_.dots.back());
}

TEST_F(GiftData, MarksByIdAndOutOfRangeChangesNothing) {
    loginBatch(true, {{1, "a", 100}, {2, "b", 200}});
    EXPECT_TRUE(store().SetGiftDataFlagById(1, CGiftData::kReceived));
    EXPECT_EQ(titles(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(states(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(store().SetGiftDataFlagById(77, CGiftData::kReceived));
    store().SetOneGiftDataFlag(2, CGiftData::kReceived);
    store().SetOneGiftDataFlag(-1, CGiftData::kReceived);
    EXPECT_EQ(states(), (std::vector<int>{0, 1}));
    EXPECT_EQ(store().getGiftData(2), nullptr);
    EXPECT_EQ(store().getGiftData(-1), nullptr);
}

TEST_F(GiftData, FieldTextsStopAtTheFieldAndAtTheFirstBadCharacter) {
    const struct {
        std::string bytes;  // the field's bytes (the rest zero)
        size_t size;
        std::string shown;
    } cases[] = {
        {"Title", 10, "Title"},
        {"0123456789", 10, "0123456789"},               // fills the field, no terminator
        {"ok\xE4\xBD\xA0", 10, "ok\xE4\xBD\xA0"},        // a whole three-byte character
        {"ok\xE4\xBD", 10, "ok"},                        // the character is cut by its terminator
        {"012345678\xE4", 10, "012345678"},              // cut by the field's end
        {"ab\xFF" "cd", 10, "ab"},                       // a byte that starts nothing
        {"", 10, ""},
    };
    for (const auto& c : cases) {
        std::vector<char> field(c.size, 0);
        std::memcpy(field.data(), c.bytes.data(), std::min(c.bytes.size(), c.size));
        EXPECT_EQ(PresentFieldText(field.data(), field.size()), c.shown) << c.bytes;
    }
}

TEST_F(GiftData, SendDatesAreUtcCalendarDates) {
    const struct {
        int32_t time;
        const char* date;
    } cases[] = {
        {0, "1970.1.1"}, {1766000000, "2025.12.17"}, {1767225599, "2025.12.31"}, {-1, "1969.12.31"},
    };
    for (const auto& c : cases) EXPECT_EQ(PresentDateText(c.time), c.date) << c.time;
}

TEST_F(GiftData, APerLoginReleaseEmptiesTheStore) {
    GameNet::registerPlayerDataLoginResets();
    loginBatch(true, {{1, "a", 100}});
    Game::CleanOtherGlobalInfo();
    EXPECT_EQ(store().getGiftDataNum(), 0);
}

}  // namespace
}  // namespace giftboxtest
