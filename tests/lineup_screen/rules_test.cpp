// The lineup's fixed rules: the page order of the main page view, the lock pictures, the
// one-key enhance check, the cut of a bond name; and the layout holding every widget.
#include <gtest/gtest.h>

#include "UI/Lineup/LineupLayouts.h"
#include "UI/Lineup/LineupRules.h"
#include "lineup_fixture.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_widgets.h"
#include "test_support/layout_lookups.h"

namespace lineuptest {
namespace {

using namespace Dunmarrow::Lineup;

// The first argument is a row, and row r holds r + 1 heroes, so row 10 is the full lineup of
// eleven. Reading the expected list: page 0 shows position 1, page 1 shows position 7, and
// position 0 only comes on page 2.
TEST(LineupRules, ElevenHeroesReadInTheirPageOrder) {
    const int expected[11] = {1, 7, 0, 8, 2, 3, 5, 9, 10, 6, 4};
    for (int page = 0; page < 11; ++page) EXPECT_EQ(PositionOfPage(10, page), expected[page]) << page;
    // Every row places each of its heroes on its own page.
    for (int row = 0; row < 11; ++row) {
        // One flag per page of this row. The two range asserts below have to come before the
        // indexing, because vector's operator[] does no range check. Since row + 1 positions must
        // land on row + 1 different pages, the unset-flag check proves that no page is shared or
        // left out.
        std::vector<bool> seen(static_cast<size_t>(row) + 1, false);
        for (int position = 0; position <= row; ++position) {
            const int page = PageOfPosition(row, position);
            ASSERT_GE(page, 0);
            ASSERT_LE(page, row);
            EXPECT_FALSE(seen[static_cast<size_t>(page)]) << row << "/" << position;
            seen[static_cast<size_t>(page)] = true;
            EXPECT_EQ(PositionOfPage(row, page), position);
        }
    }
    // The two lookups fail differently: PageOfPosition falls back to 0, which is also a real page,
    // while PositionOfPage answers -1. A caller can't tell a bad position from the first page by
    // the result alone.
    EXPECT_EQ(PageOfPosition(11, 0), 0);
    EXPECT_EQ(PageOfPosition(3, 7), 0) << "a position beyond the row's heroes";
    EXPECT_EQ(PositionOfPage(3, 9), -1);
}

TEST(LineupRules, LockPicturesAndShiftButton) {
    const int main[11] = {0, 0, 0, 1, 1, 1, 1, 3, 3, 5, 5};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(MainLockPicture(i), main[i]) << i;
    const int bench[6] = {0, 0, 8, 8, 9, 9};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(BenchLockPicture(i), bench[i]) << i;
    // Index 11 is one past the last main position and gives picture 0, the same as the first
    // positions.
    EXPECT_EQ(MainLockPicture(11), 0);
    EXPECT_EQ(LockPictureFile(5), "json/texture/pic/pic_kaiqi_005.png");
    EXPECT_EQ(GetShiftBtnPicFile(1), "json/texture/btn/btn_guaji_004.png") << "the main deck shows";
    EXPECT_EQ(GetShiftBtnPicFile(0), "json/texture/btn/btn_guaji_003.png");
}

TEST(LineupRules, OneKeyEnhanceCheckNeverSendsToTheGoldBoxWhenNothingCanRise) {
    // The second number of a slot is compared with a level and the third with the gold. With the
    // limits passed below, level 60 is the highest, level 10 is the player's own, and 200 can be
    // paid from 1000 gold while 5000 can't.
    const SEnhanceSlot empty{};
    const SEnhanceSlot maxed{false, 60, 0};
    const SEnhanceSlot atLevel{false, 10, 500};
    const SEnhanceSlot cheap{false, 3, 200};
    const SEnhanceSlot dear{false, 3, 5000};
    const struct {
        const char* what;
        SEnhanceSlot slots[4];
        EEnhanceCheck expected;
    } cases[] = {
        {"no piece", {empty, empty, empty, empty}, EEnhanceCheck::AllEmpty},
        {"four at the highest", {maxed, maxed, maxed, maxed}, EEnhanceCheck::AllHighest},
        {"the worn ones at the highest", {maxed, empty, maxed, empty}, EEnhanceCheck::AllHighest},
        {"at the player's level", {atLevel, atLevel, empty, atLevel}, EEnhanceCheck::AtOwnLevel},
        {"highest and player's level mixed", {maxed, atLevel, maxed, atLevel}, EEnhanceCheck::AtOwnLevel},
        {"one affordable", {maxed, dear, cheap, empty}, EEnhanceCheck::Ready},
        {"short of gold", {dear, atLevel, empty, maxed}, EEnhanceCheck::ShortOfGold},
    };
    // Ready needs just one piece that can rise and be paid for: in the mix with dear and cheap,
    // the 200 piece decides although the 5000 one stands before it. Level goes before price, since
    // atLevel costs only 500 of the 1000 gold and still gives AtOwnLevel. Empty slots don't spoil
    // AllHighest as long as one piece is worn.
    for (const auto& c : cases) EXPECT_EQ(CheckEquipEhance(c.slots, 60, 10, 1000), c.expected) << c.what;
}

TEST(LineupRules, BondNamesAreCutAtACharacterBoundary) {
    // The limit of 15 counts bytes, not characters. The first text has 16 bytes and loses its last
    // letter. The third has six characters of three bytes, so five fit exactly. The fourth has 14
    // letters and a two-byte character, and a plain cut at 15 would leave half of it, so the cut
    // goes back to 14.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Shield and Grove", "Shield and Grov"},
        {"Marsh Road", "Marsh Road"},
        {"\xE7\x9B\xBE\xE4\xB8\x8E\xE6\x9E\x97\xE7\x9A\x84\xE5\x8F\x8B\xE8\xB0\x8A", "\xE7\x9B\xBE\xE4\xB8\x8E\xE6\x9E\x97\xE7\x9A\x84\xE5\x8F\x8B"},
        {"abcdefghijklmn\xC3\xA9", "abcdefghijklmn"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CutAtCharBoundary(c.text, 15), c.expected) << c.text;
    EXPECT_EQ(CutAtCharBoundary(nullptr, 15), "");
}

TEST_F(LineupTest, LayoutHoldsEveryWidgetTheCodeLooksUp) {
    // A fatal failure inside a helper only returns from that helper; the wrapper makes it stop
    // this test too.
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(LineupLayout::AllLayoutLookups()));
    eng::ui::Layout* root = eng::ui::LayoutReader::loadPanel(LineupLayout::kFile);
    ASSERT_NE(root, nullptr);
    // Keeps the panel alive through the lookups; the release at the end gives this reference back,
    // and the drain lets the pool drop its own.
    root->retain();
    // The path steps through child tags, 28 and then 1. The cast gives null for a missing widget
    // and for one of another type, so the assert covers both.
    auto* list = dynamic_cast<eng::ui::ListView*>(LoginLayouts::FindWidget(root, "28/1"));
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->getItems().size(), 3u) << "item 2 is the model";
    for (const char* view : {"15", "30"}) {
        auto* pages = dynamic_cast<eng::ui::PageView*>(LoginLayouts::FindWidget(root, view));
        ASSERT_NE(pages, nullptr) << view;
        EXPECT_EQ(pages->getPageCount(), 1) << view << ": one template page";
    }
    root->release();
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
}  // namespace lineuptest
