// The matching box, the result board and the rules box through the registration point.
#include <gtest/gtest.h>

#include "UI/Quiz/QuizBoxes.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ui/image_view.h"
#include "quiz_fixture.h"

namespace quiztest {
namespace {

// Stands in for the entry page behind g_pEventPkToTheEnd and counts how often it is told to
// refresh.
struct SPageSpy : IEventPKToEndLayer {
    int updates = 0;
    void update_AllInfo() override { ++updates; }
};

// Looks at direct children only, not deeper in the tree. The node keeps ownership, so the pointers
// are good only until a box is removed.
template <class T>
std::vector<T*> boxesOn(eng::Node* node) {
    std::vector<T*> out;
    for (eng::Node* child : node->getChildren())
        if (T* box = dynamic_cast<T*>(child)) out.push_back(box);
    return out;
}

// Null when no board is open as well as when the path is not found.
eng::ui::Widget* endWidget(const char* path) {
    return CPkEndLayer::Instance() ? LoginLayouts::FindWidget(CPkEndLayer::Instance()->getLayoutRoot(), path) : nullptr;
}
std::string picture(const char* path) {
    auto* image = dynamic_cast<eng::ui::ImageView*>(endWidget(path));
    return image ? image->getTextureFile() : "<none>";
}

TEST_F(QuizTest, TheMatchingBoxCountsDownWithoutClosingAndGoesWhenRemoved) {
    ASSERT_TRUE(OpenPopup(kPkWaitPopup));
    CPkToTheEndWaitLayer* box = CPkToTheEndWaitLayer::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(g_pPkToTheEndWaitLayer, box);
    EXPECT_EQ(box->getParent(), scene_->getSecondNode());
    EXPECT_TRUE(consoleHas("{CPkToTheEndWaitLayer}: create now!"));
    OpenPopup(kPkWaitPopup);  // a second open keeps the one box
    EXPECT_EQ(boxesOn<CPkToTheEndWaitLayer>(scene_->getSecondNode()).size(), 1u);
    auto* number = LoginLayouts::Find<eng::ui::LabelAtlas>(box->getLayoutRoot(), "Image");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getStringValue(), "10");
    advance(3.0f);
    EXPECT_EQ(number->getStringValue(), "7");
    // Twelve seconds in all, past the ten on the counter: the number stops at 0 and the box stays
    // until it is removed.
    advance(9.0f);
    EXPECT_EQ(number->getStringValue(), "0");
    EXPECT_EQ(CPkToTheEndWaitLayer::Instance(), box);
    g_pPkToTheEndWaitLayer->removeLayer();
    // The removed box is let go when the pool drains, so the pointers are checked after that.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(CPkToTheEndWaitLayer::Instance(), nullptr);
    EXPECT_EQ(g_pPkToTheEndWaitLayer, nullptr);
}

// The digits show points plus bonus, capped at 999, from the first image on with the unused ones
// hidden. 7 + 5 = 12 shows 1 and 2 and hides the third; 1000 + 234 = 1234 shows 9, 9, 9; a sum of
// 0 still shows one 0. Result 0 uses the same picture as result 1.
TEST_F(QuizTest, TheResultBoardShowsResultPointsAndTheCappedSumInThreeDigits) {
    const struct {
        int result, points, bonus;
        const char* image;
        std::vector<int> digits;  // shown digit images, then hidden ones
    } cases[] = {{1, 7, 5, "pic_yzdd_010", {1, 2}}, {2, 1000, 234, "pic_yzdd_009", {9, 9, 9}},
                 {3, 0, 0, "pic_yzdd_011", {0}}, {0, 40, 0, "pic_yzdd_010", {4, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // Set before the board opens, so that it has this case's values to show.
        data()->setResult(c.result, c.points, c.bonus);
        ASSERT_TRUE(OpenPopup(kPkEndPopup));
        ASSERT_NE(CPkEndLayer::Instance(), nullptr);
        EXPECT_NE(picture("image").find(c.image), std::string::npos) << picture("image");
        // The two labels carry the uncapped values, such as 1000.
        EXPECT_EQ(dynamic_cast<eng::ui::Label*>(endWidget("Label1"))->getStringValue(), std::to_string(c.points));
        EXPECT_EQ(dynamic_cast<eng::ui::Label*>(endWidget("label2"))->getStringValue(), std::to_string(c.bonus));
        // The fixture sets gender 0, which goes with this icon; gender 1 is checked in the next
        // test.
        EXPECT_NE(picture("BtnIcon/Icon").find("zj_001"), std::string::npos);
        const char* images[] = {"imageNum1", "imageNum2", "imageNum3"};
        for (size_t d = 0; d < 3; ++d) {
            SCOPED_TRACE(d);
            const bool shown = d < c.digits.size();
            EXPECT_EQ(endWidget(images[d])->isVisible(), shown);
            if (shown) {
                EXPECT_NE(picture(images[d]).find("pic_shuzi7_00" + std::to_string(c.digits[d])), std::string::npos);
            }
        }
        // The old board must be gone before the next case, so that the next open builds a new one
        // from the new result.
        CPkEndLayer::Instance()->removeFromParent();
        eng::AutoreleasePool::instance().drain();
    }
}

TEST_F(QuizTest, TheBoardsExitAddsAQuizTryAndAsksForTheEntryPage) {
    SPageSpy page;
    g_pEventPkToTheEnd = &page;
    // A starting value other than 0 shows that the exit adds one to the count, 2 to 3, and does
    // not just set it.
    Data::g_player.GetMutablePlayerData().byPkCount = 2;
    Data::g_player.GetMutablePlayerData().byGender = 1;
    ASSERT_TRUE(OpenPopup(kPkEndPopup));
    EXPECT_NE(picture("BtnIcon/Icon").find("zj_002"), std::string::npos);
    CPkEndLayer::Instance()->OnExitBtn();
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(CPkEndLayer::Instance(), nullptr);
    EXPECT_EQ(Data::g_player.GetPlayerData().byPkCount, 3);
    EXPECT_TRUE(consoleHas("Interface{28}"));
    EXPECT_EQ(page.updates, 1);
    // The spy lives on this test's stack, so the global pointer must not outlast it.
    g_pEventPkToTheEnd = nullptr;
}

TEST_F(QuizTest, TheRulesBoxClosesOnItsButton) {
    ASSERT_TRUE(OpenPopup(kPkInfoPopup));
    // Found by its type among the node's children, which also proves that just one was opened.
    const std::vector<CPkToTheEndInfo*> boxes = boxesOn<CPkToTheEndInfo>(scene_->getSecondNode());
    ASSERT_EQ(boxes.size(), 1u);
    CPkToTheEndInfo* box = boxes.front();
    eng::ui::Widget* close = LoginLayouts::FindWidget(box->getLayoutRoot(), "BtnClose");
    ASSERT_NE(close, nullptr);
    // A real tap through the dispatcher, at the middle of the button turned into world
    // coordinates, so the button's own wiring is tested too.
    director()->getTouchDispatcher()->tap(
        close->convertToWorldSpace(eng::Vec2(close->getSize().width / 2, close->getSize().height / 2)));
    eng::AutoreleasePool::instance().drain();
    EXPECT_TRUE(boxesOn<CPkToTheEndInfo>(scene_->getSecondNode()).empty());
}

}  // namespace
}  // namespace quiztest
