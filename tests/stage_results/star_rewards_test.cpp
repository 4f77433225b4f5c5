// The chapter star rewards: one row a frame, the claim button's three states, the claim (11,8),
// the award reply marking only its row, the view-only kind and the map refresh on close.
#include <gtest/gtest.h>

#include <memory>

#include "Data/doc/GameDataManager.h"
#include "UI/Seams/EventPageSeams.h"
#include "UI/Stage/results/BattleLvRewardLayer.h"
#include "engine/ui/scroll_widgets.h"
#include "results_fixture.h"

namespace stageresultstest {
namespace {

class StarRewards : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // Done before and after each test, because a claim's reply marks a row of this table as
        // taken and the table is shared through tables_.
        tables_->m_BattleLvRewardData.ReleaseLoginData();
    }
    void TearDown() override {
        tables_->m_BattleLvRewardData.ReleaseLoginData();
        ResultsTest::TearDown();
    }
    // Big chapter 1 chosen for every kind, with `stars` of kind 1 and 2.
    void open(int kind, int stars) {
        CGmameResetBuyTimesData* counts = CGmameResetBuyTimesData::ShareData();
        // The choice is indexed from 0 although the kinds passed to open run from 1, hence 0 to 2
        // here.
        for (int k = 0; k < 3; ++k) counts->setChapterRewardChoice(k, 1);
        // Counts and choices have to be in place before the layer opens on them. Kind 3 gets no
        // star count from here.
        counts->setChapterLvNum(1, 1, stars);
        counts->setChapterLvNum(1, 2, stars);
        OpenBattleLvRewardLayer(kind);
        ASSERT_NE(g_pBattleLvRewardLayerBox, nullptr);
    }
    CBattleLvRewardLayer* box() const { return g_pBattleLvRewardLayerBox; }
};

TEST_F(StarRewards, OneRowAFrameThenTheTop) {
    open(1, 0);
    EXPECT_EQ(box()->rowCount(), 3);
    EXPECT_EQ(box()->list()->getItems().size(), 0u) << "the template is taken out";
    for (int i = 1; i <= 3; ++i) {
        // One frame adds exactly one row, so after frame i both the counter and the list stand at
        // i.
        frame(1.0f / 60);
        EXPECT_EQ(box()->addedRows(), i);
        EXPECT_EQ(box()->list()->getItems().size(), static_cast<size_t>(i));
    }
    // A fourth frame has no row left to add, and the list must stay at three.
    frame(1.0f / 60);
    EXPECT_EQ(box()->list()->getItems().size(), 3u);
    // Item 2 is the third row of kind 1, and its label shows the 45 stars that row asks for.
    auto* stars = dynamic_cast<eng::ui::LabelAtlas*>(box()->list()->getItem(2)->getChildWidgetByTag(LvRewardLayout::kStarLabelTag));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getStringValue(), "45");
}

TEST_F(StarRewards, ClaimableFromExactlyTheStarsNeeded) {
    open(2, 6);  // rows 4 to 6 need 3, 6 and 9
    // Three frames bring in the three rows; the other two are spare, so the buttons exist before
    // they are looked up.
    frames(5);
    const struct {
        int index;
        const char* picture;
        bool touchable;
    } rows[] = {{0, LvRewardLayout::kClaimable, true}, {1, LvRewardLayout::kClaimable, true},
                {2, LvRewardLayout::kTooFewStars, false}};
    for (const auto& r : rows) {
        eng::ui::Button* button = box()->claimButton(r.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getNormalTexture(), r.picture) << r.index;
        EXPECT_EQ(button->isTouchEnabled(), r.touchable) << r.index;
    }
    EXPECT_EQ(box()->claimButton(0)->getPressedTexture(), LvRewardLayout::kClaimPressed);
}

TEST_F(StarRewards, AClaimSendsItsRowAndTheReplyMarksOnlyThatRow) {
    open(2, 9);
    frames(5);
    tapWidget(box()->claimButton(1));
    const homebarstest::SSent* sent = lastSent(11, 8);
    ASSERT_NE(sent, nullptr);
    // The row number travels as two bytes, low byte first, so row 5 is 05 00.
    EXPECT_EQ(sent->payload, (std::vector<uint8_t>{0x05, 0x00})) << "the group's first row 4 + index 1";
    // The claimed index is kept in a global because the refresh below takes no argument and has to
    // find its row again.
    EXPECT_EQ(g_iChapterRewardIndex, 1);
    // The delay layer is put up by hand to stand for a request still waiting. Row 2 is claimable
    // with 9 stars, so only the waiting layer can hold its tap back.
    AddNetDelayLayer(true);
    tapWidget(box()->claimButton(2));
    EXPECT_EQ(sentCount(11, 8), 1) << "one claim in flight";
    RemoveNetDelayLayer();
    frame(0.1f);

    // The box is also reachable through the pointer that the reply side uses, and the refresh is
    // called through that one.
    ASSERT_EQ(g_pBattleLvRewardLayer, box());
    g_pBattleLvRewardLayer->ReceiveFromServerRefresh();
    EXPECT_EQ(box()->claimButton(1)->getNormalTexture(), LvRewardLayout::kTaken);
    EXPECT_FALSE(box()->claimButton(1)->isTouchEnabled());
    EXPECT_EQ(box()->claimButton(0)->getNormalTexture(), LvRewardLayout::kClaimable);
    EXPECT_EQ(box()->claimButton(2)->getNormalTexture(), LvRewardLayout::kClaimable);
    // The mark goes into the table row as well as onto the button. The table is asked by row
    // number 5, not by the list index 1.
    EXPECT_EQ(tables_->m_BattleLvRewardData.getBattleLvRewardBase(5)->cTaken, 1);
}

TEST_F(StarRewards, TheThirdKindIsViewOnly) {
    // The sample table has no third-kind rows: a manager of its own holds two for the test.
    tablec::DatWriter w(20);
    for (int row = 1; row <= 2; ++row) {
        w.ints({row, 1, 3, 5 * row, 2}).str("Gold Pouch").ints({60301, 1});
        // The first entry is written above with its row: 8 columns so far. Each further entry adds
        // 4 empty ones, which fills the 20 declared columns when kEntries is 4.
        for (int e = 1; e < SBattleLvRewardBaseData::kEntries; ++e) w.ints({0}).str("").ints({0, 0});
        w.endRow();
    }
    const std::vector<uint8_t> bytes = w.bytes();
    auto own = std::make_unique<CGameDataManager>();
    // A plain pointer to a local manager, so it has to be set back before own is destroyed at the
    // end of the test.
    GGameDataMgr = own.get();
    ASSERT_TRUE(own->m_BattleLvRewardData.LoadContentFromMemory(bytes.data(), bytes.size(), "third kind"));
    open(3, 99);
    frames(5);
    EXPECT_EQ(box()->rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(box()->claimButton(i), nullptr);
        // The whole button is disabled here, unlike the too-few-stars state above, which is
        // checked by its picture and its touch flag.
        EXPECT_FALSE(box()->claimButton(i)->isEnabled()) << i;
    }
    // The box goes, and a frame runs, while its table still exists; only then is the shared
    // manager put back.
    box()->removeFromParentAndCleanup(true);
    frame(0.1f);
    GGameDataMgr = tables_.get();  // the sample's table serves the tests after this one
}

TEST_F(StarRewards, ClosingRefreshesTheMapButtonForTheTwoMapKindsOnly) {
    const struct {
        int kind;
        std::vector<std::string> calls;
    } cases[] = {{1, {"reward button 1 1"}}, {2, {"reward button 2 1"}}, {3, {}}};
    for (const auto& c : cases) {
        calls_.clear();
        open(c.kind, 0);
        frames(5);
        tapWidget(LoginLayouts::FindWidget(box()->getLayoutRoot(), LvRewardLayout::kCloseBtn));
        EXPECT_EQ(calls_, c.calls) << c.kind;
        // The pointers are checked a frame after the tap, and both must be null before the next
        // case opens its own box.
        frame(0.1f);
        EXPECT_EQ(g_pBattleLvRewardLayerBox, nullptr) << c.kind;
        EXPECT_EQ(g_pBattleLvRewardLayer, nullptr) << c.kind;
    }
}

}  // namespace
}  // namespace stageresultstest
