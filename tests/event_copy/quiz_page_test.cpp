// The quiz entry page: its labels, the top list's digits and names, and one enter request per tap.
#include <cstring>

#include "UI/EventCopy/EventCopyLayouts.h"
#include "UI/Quiz/PkToTheEndData.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "event_copy_fixture.h"

namespace eventcopytest {
namespace {

// Test fixture that opens the quiz page and finds its widgets by layout path. The page reads its
// top list and rank from one shared quiz data object, which the tests write to directly, so
// teardown has to reset it.
class QuizPage : public EventCopyTest {
protected:
    void TearDown() override {
        // The shared quiz data outlives a single test. Without this reset, the names and ranks
        // written by one test would still be there for the next.
        CPkToTheEndData::ResetForTests();
        EventCopyTest::TearDown();
    }
    CEventPKToEndLayer* page() { return open<CEventPKToEndLayer>(Game::UILT_EventPKToEnd); }
    eng::ui::Widget* find(CEventPKToEndLayer* layer, const char* path) { return LoginLayouts::FindWidget(layer->getLayoutRoot(), path); }
};

// The label is 10 minus the used count and is not clamped: 3 used shows 7, and 12 used shows -2.
// The request depends on the count itself, so 10 is the first value that sends nothing.
TEST_F(QuizPage, TriesLeftAreTenLessTheUsedOnesAndBeginSendsOnlyBelowTen) {
    const struct {
        uint8_t used;
        const char* shown;
        size_t sent;
    } cases[] = {{3, "7", 1}, {10, "0", 0}, {12, "-2", 0}};
    for (const auto& c : cases) {
        // Requests pile up in this list, so it is emptied to make the count below belong to this
        // case alone.
        sent_.clear();
        role().byPkCount = c.used;
        CEventPKToEndLayer* layer = page();
        ASSERT_NE(layer, nullptr);
        layer->update_AllInfo();
        EXPECT_EQ(textOf(find(layer, EventPkLayout::kNum)), c.shown);
        layer->OnBegin();
        EXPECT_EQ(requests(6, 14).size(), c.sent) << int(c.used);
        // Without this wait, the cases at 10 and 12 could pass because the first case's enter is
        // still pending, not because of the limit.
        wait(CEventPKToEndLayer::kPendingSeconds);  // lets a pending enter lapse
    }
}

TEST_F(QuizPage, ShowsScoreRankAndTheTopListWithItsDigits) {
    role().wPkPoints = 40;
    CPkToTheEndData& quiz = *CPkToTheEndData::SharePkToTheEndData();
    quiz.m_iSelfRank = 4;
    quiz.m_iTopCount = 2;
    // Five bytes are the four letters and the terminator.
    std::memcpy(quiz.m_aTopInfo[0].szName, "Wren", 5);
    quiz.m_aTopInfo[0].qwValue = 123;
    quiz.m_aTopInfo[0].wLevel = 31;
    // A name with a bad byte in the middle: its valid prefix.
    std::memcpy(quiz.m_aTopInfo[1].szName, "Ab\xff" "cd", 6);
    // Seven digits against five digit pictures, so this entry exercises the cut.
    quiz.m_aTopInfo[1].qwValue = 1234567;
    quiz.m_aTopInfo[1].cSex = 1;
    CEventPKToEndLayer* layer = page();
    EXPECT_EQ(textOf(find(layer, EventPkLayout::kScore)), "40");
    EXPECT_EQ(textOf(find(layer, EventPkLayout::kRank)), "4");
    ASSERT_EQ(layer->topList()->getItems().size(), 2u);
    eng::ui::Widget* first = layer->topList()->getItem(0);
    EXPECT_EQ(textOf(dynamic_cast<eng::ui::Widget*>(first->getChildByTag(10))), "Wren");
    EXPECT_EQ(textOf(dynamic_cast<eng::ui::Widget*>(first->getChildByTag(12))), "31");
    // Digit pictures have tags 5 to 9 and fill from the left: 123 uses 5, 6 and 7 and leaves 8 and
    // 9 hidden.
    auto digit = [](eng::ui::Widget* item, int tag) { return dynamic_cast<eng::ui::ImageView*>(item->getChildByTag(tag)); };
    const char* expected[] = {"json/texture/pic/sz/pic_shuzi7_001.png", "json/texture/pic/sz/pic_shuzi7_002.png",
                              "json/texture/pic/sz/pic_shuzi7_003.png"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(digit(first, 5 + i), nullptr);
        EXPECT_TRUE(digit(first, 5 + i)->isVisible());
        EXPECT_EQ(digit(first, 5 + i)->getTextureFile(), expected[i]);
    }
    EXPECT_FALSE(digit(first, 8)->isVisible());
    EXPECT_FALSE(digit(first, 9)->isVisible());
    eng::ui::Widget* second = layer->topList()->getItem(1);
    EXPECT_EQ(textOf(dynamic_cast<eng::ui::Widget*>(second->getChildByTag(10))), "Ab");
    // Seven digits show their first five.
    for (int tag = 5; tag <= 9; ++tag) EXPECT_TRUE(digit(second, tag)->isVisible()) << tag;
    // The fifth picture shows 5, so 1234567 is cut to its leading 12345. Keeping the low digits
    // would have ended in 7.
    EXPECT_EQ(digit(second, 9)->getTextureFile(), "json/texture/pic/sz/pic_shuzi7_005.png");
    auto* face = dynamic_cast<eng::ui::ImageView*>(second->getChildByTag(4)->getChildByTag(1));
    EXPECT_EQ(face->getTextureFile(), "json/texture/zhujiao/zj_002.png");
}

// Begin has no waiting overlay: a second tap while the enter is in flight sends nothing; the
// matching box or 15 s end the wait.
TEST_F(QuizPage, OneEnterRequestPerTapUntilTheBoxOpensOrTheWaitLapses) {
    // Two used tries stay well below ten, so only the pending state can hold back the second tap.
    role().byPkCount = 2;
    CEventPKToEndLayer* layer = page();
    eng::ui::Widget* begin = find(layer, EventPkLayout::kBeginBtn);
    press(begin);
    press(begin);
    EXPECT_EQ(requests(6, 14).size(), 1u);
    EXPECT_TRUE(layer->beginPending());
    wait(CEventPKToEndLayer::kPendingSeconds);
    EXPECT_FALSE(layer->beginPending());
    press(begin);
    EXPECT_EQ(requests(6, 14).size(), 2u);

    // The page is only given a non-null box pointer to notice, so the override can stay empty.
    struct SBox : IPkToTheEndWaitLayer {
        void removeLayer() override {}
    } box;
    g_pPkToTheEndWaitLayer = &box;
    frame(0.01f);
    // The box lives on this test's stack, so the global pointer must be cleared before the test
    // returns.
    g_pPkToTheEndWaitLayer = nullptr;
    EXPECT_FALSE(layer->beginPending());
}

TEST_F(QuizPage, ExitOpensTheHubAndTheShopGetsTheQuizKind) {
    CEventPKToEndLayer* layer = page();
    // Starts from a kind other than 0, so the check proves that OnShop wrote the value.
    GGameDataMgr->ShopKind = 3;
    layer->OnShop();
    EXPECT_EQ(GGameDataMgr->ShopKind, 0);
    layer->OnExit();
    frame(0.01f);
    EXPECT_EQ(current(), static_cast<unsigned>(Game::UILT_EventCopy));
}

}  // namespace
}  // namespace eventcopytest
