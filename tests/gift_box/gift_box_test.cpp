// The gift box over the present store: its cells, the claim of one present and of all, what a
// push or a login batch does to a pending claim, the present detail and the lifetime of both.
#include <gtest/gtest.h>

#include "Engine/GameScene.h"
#include "UI/Gift/ActivateKeyLayer.h"
#include "UI/Gift/MailBoxLayer.h"
#include "UI/Home/HomePopups.h"
#include "UI/Home/MainBottomLayer2.h"
#include "UI/Home/SystemMenuLayer.h"
#include "engine/ui/button.h"
#include "gift_fixture.h"
#include "test_support/layout_lookups.h"

namespace giftboxtest {
namespace {

// Drives the gift box with real taps and real packet handlers, then checks the widgets, the shared
// present store and the recorded requests. Control mostly runs from loginBatch through openBox and
// a press that sends (8,1) to claimReply. That reply names no present, so what it marks depends on
// the claim the press left pending in the box. A batch or push can re-sort the store between the
// two, which several tests do on purpose. The last test swaps the recording fake for the real side
// bar.
class GiftBox : public GiftTest {
protected:
    // Opens the detail of the present at store position `index` by a tap on its cell's icon.
    CMailBoxLayer* openDetail(CGiftLayer* box, unsigned index) {
        CGiftItemLayer* item = cellItem(box, index);
        // A missing cell is recorded as a non-fatal failure and answered with null, because an
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(item, nullptr) << index;
        if (!item) return nullptr;
        dmtest::tapCentre(item->Icon());
        // One frame runs before the global is read. The result is null when the tap opened no
        // detail, so callers assert on it.
        frame(0.01f);
        return g_pMailBoxLayer;
    }
};

TEST_F(GiftBox, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(GiftLayouts::AllLayoutLookups()));
}

TEST_F(GiftBox, CellsShowTheSortedPresentsWithDateAndState) {
    // The records arrive in neither time nor state order, so the expected cell order comes from
    // the sort alone. Times 0 and 100 both fall on the first day of 1970, while 1766000000 seconds
    // is 20439 whole days later, which gives 2025.12.17.
    loginBatch(true, {{1, "old", 100}, {2, "done", 0, 1}, {3, "new", 1766000000}});
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(g_pGiftLayer, box);
    EXPECT_EQ(text(box->getLayoutRoot(), GiftLayout::kNumLabel), "3");
    const struct {
        const char* title;
        const char* date;
        const char* state;
    } cells[] = {
        {"new", "2025.12.17", GiftPictures::kNotReceived},
        {"old", "1970.1.1", GiftPictures::kNotReceived},
        {"done", "1970.1.1", GiftPictures::kReceived},
    };
    for (unsigned i = 0; i < 3; ++i) {
        CGiftItemLayer* item = cellItem(box, i);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(text(item->getLayoutRoot(), GiftItemLayout::kTitle), cells[i].title);
        EXPECT_EQ(text(item->getLayoutRoot(), GiftItemLayout::kDate), cells[i].date);
        EXPECT_EQ(picture(item->getLayoutRoot(), GiftItemLayout::kState), cells[i].state);
    }
    // A cell for a place the store lacks logs the assertion and shows nothing.
    cellItem(box, 0)->InitLayerInfo(3);
    // The store holds three presents at positions 0 to 2, so index 3 is the first one out of
    // range.
    EXPECT_TRUE(consoleHas("InitLayerInfo"));
    // The refused call leaves the cell's earlier title in place; it is not blanked.
    EXPECT_EQ(text(cellItem(box, 0)->getLayoutRoot(), GiftItemLayout::kTitle), "new");
}

TEST_F(GiftBox, ClaimAllMarksEveryPresentAndTurnsTheDotsOff) {
    RegisterHomePopups();
    // The fake bar goes in before the batch so that it hears the later refreshes. TearDown takes
    // it out again.
    g_pMainBottomLayer2 = &bar_;
    loginBatch(true, {{1, "a", 100}, {2, "b", 200}});
    // The menu is opened before the claim, so its dot is seen to go from on to off and not merely
    // to start off.
    OpenPopup(kMenuPopup);
    ASSERT_NE(g_pMenulayer, nullptr);
    EXPECT_TRUE(g_pMenulayer->IsRedLabelShown());
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    press(box->getLayoutRoot(), GiftLayout::kReceiveAllBtn);
    ASSERT_EQ(sentOf(8, 1).size(), 1u);
    // A claim of all is the single byte 2, whereas the claim of one present carries its eight-byte
    // id.
    EXPECT_EQ(sentOf(8, 1)[0].payload, (std::vector<uint8_t>{2}));
    EXPECT_EQ(box->ClaimMode(), CGiftLayer::kModeAll);
    claimReply();
    frame(0.01f);
    EXPECT_EQ(states(), (std::vector<int>{1, 1}));
    EXPECT_EQ(box->ClaimMode(), CGiftLayer::kModeNone);
    for (unsigned i = 0; i < 2; ++i)
        EXPECT_EQ(picture(cellItem(box, i)->getLayoutRoot(), GiftItemLayout::kState), GiftPictures::kReceived);
    ASSERT_FALSE(bar_.dots.empty());
    // Only the last refresh counts here, since earlier ones may have seen unreceived presents.
    EXPECT_FALSE(bar_.dots.back());
    // Every present received: the menu's dot goes off too, though the store is not empty.
    EXPECT_FALSE(g_pMenulayer->IsRedLabelShown());
}

TEST_F(GiftBox, ClaimAllOnAnEmptyStoreSendsNothing) {
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    press(box->getLayoutRoot(), GiftLayout::kReceiveAllBtn);
    EXPECT_TRUE(sentOf(8, 1).empty());
    // The mode must stay at none, or a claim with no request behind it would wait for a reply.
    EXPECT_EQ(box->ClaimMode(), CGiftLayer::kModeNone);
}

TEST_F(GiftBox, TheReplyMarksTheClaimedPresentThoughAPushReSortedTheStore) {
    // The id has eight different bytes, so a cut or reordered id would show in the payload. Time
    // 100 puts A at position 0, ahead of B at 50.
    loginBatch(true, {{0x1122334455667788ULL, "A", 100, 0, "A's content"}, {2, "B", 50}});
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    CMailBoxLayer* detail = openDetail(box, 0);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(text(detail->getLayoutRoot(), MailBoxLayout::kContent), "A's content");
    press(detail->getLayoutRoot(), MailBoxLayout::kClaimBtn);
    ASSERT_EQ(sentOf(8, 1).size(), 1u);
    EXPECT_EQ(sentOf(8, 1)[0].payload, (std::vector<uint8_t>{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(box->ClaimMode(), CGiftLayer::kModeOne);
    // A newer present pushed before the reply takes position 0, and the push keeps the claim.
    push({3, "C", 500});
    // Send times 500, 100 and 50 move A from position 0 to 1. A claim remembered by position would
    // now mark C.
    EXPECT_EQ(titles(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(box->ClaimMode(), CGiftLayer::kModeOne);
    claimReply();
    frame(0.01f);
    // Once received, A drops behind B although it was sent later, because the state is compared
    // before the time.
    EXPECT_EQ(titles(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(g_pMailBoxLayer, nullptr) << "the reply closes the detail";
}

TEST_F(GiftBox, ALoginBatchEndKeepsAPendingClaimForItsReply) {
    loginBatch(true, {{1, "A", 100}, {2, "B", 50}});
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    press(box->getLayoutRoot(), GiftLayout::kReceiveAllBtn);
    // The second batch replaces the store's records while the claim of all still waits for its
    // reply.
    loginBatch(true, {{1, "A", 100}, {2, "B", 50}, {3, "C", 20}});
    // The batch on its own marks nothing; all three records keep the unreceived state they arrived
    // with.
    EXPECT_EQ(states(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(text(box->getLayoutRoot(), GiftLayout::kNumLabel), "3");
    claimReply();
    // C was not in the store when the request went out, yet it is marked too: a claim of all
    // covers what the store holds when the reply comes.
    EXPECT_EQ(states(), (std::vector<int>{1, 1, 1}));
}

TEST_F(GiftBox, APushWhileOpenShowsAtItsPlaceNotReceived) {
    // The received present has the latest time, 300, so only its state can put it behind the one
    // pushed at 200.
    loginBatch(true, {{1, "old", 100}, {2, "done", 300, 1}});
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    push({5, "pushed", 200});
    frame(0.01f);
    EXPECT_EQ(text(box->getLayoutRoot(), GiftLayout::kNumLabel), "3");
    CGiftItemLayer* first = cellItem(box, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first->getLayoutRoot(), GiftItemLayout::kTitle), "pushed");
    EXPECT_EQ(picture(first->getLayoutRoot(), GiftItemLayout::kState), GiftPictures::kNotReceived);
}

TEST_F(GiftBox, TheDetailOfAReceivedPresentOffersNoClaim) {
    // The last two values are the content and the first attachment's kind; the fixture fills in
    // that attachment's id and count.
    loginBatch(true, {{1, "got", 100, 1, "thanks", 4}});
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    CMailBoxLayer* detail = openDetail(box, 0);
    ASSERT_NE(detail, nullptr);
    auto* claim = LoginLayouts::Find<eng::ui::Button>(detail->getLayoutRoot(), MailBoxLayout::kClaimBtn);
    ASSERT_NE(claim, nullptr);
    EXPECT_FALSE(claim->isTouchEnabled());
    // The first attachment (gold) shows, the four empty ones are hidden.
    for (int k = 0; k < 5; ++k) {
        eng::ui::Widget* image = LoginLayouts::FindWidget(detail->getLayoutRoot(), MailBoxLayout::kAttachments[k]);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->isVisible(), k == 0) << k;
    }
    detail->BtnLingQu();
    EXPECT_EQ(sentOf(8, 1).size(), 1u) << "a direct claim still goes: the button is what refuses";
}

TEST_F(GiftBox, ADetailForAPlaceBeyondTheStoreClaimsNothing) {
    loginBatch(true, {{1, "a", 100}});
    // The detail is created directly, without a box or a tapped cell, because no cell exists for
    // the position under test.
    CMailBoxLayer* detail = CMailBoxLayer::ShareMailBoxInstance();
    ASSERT_NE(detail, nullptr);
    // With one present in the store, position 1 is one past the end.
    detail->SetMailBoxInfo(1);
    detail->BtnLingQu();
    EXPECT_TRUE(sentOf(8, 1).empty());
    EXPECT_EQ(CMailBoxLayer::ShareMailBoxInstance(), detail) << "one detail at a time";
}

TEST_F(GiftBox, ClosingLeavesNothingBehind) {
    loginBatch(true, {{1, "a", 100}});
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(openBox(), box) << "the door answers the open box";
    press(box->getLayoutRoot(), GiftLayout::kCloseBtn);
    EXPECT_EQ(CGiftLayer::Instance(), nullptr);
    EXPECT_EQ(g_pGiftLayer, nullptr);
    // The scene's first node must have lost the box and whatever was opened over it, not just the
    // global pointers.
    EXPECT_TRUE(scene_->getFirstNode()->getChildren().empty());
    // A push after the close only refreshes the side bar.
    g_pMainBottomLayer2 = &bar_;
    push({2, "b", 200});
    // The fake bar was attached only after the box closed, so exactly one entry proves one
    // refresh, caused by the push. It is true because b is unreceived.
    EXPECT_EQ(bar_.dots, (std::vector<bool>{true}));
}

TEST_F(GiftBox, ThePerLoginReleaseTakesTheBoxAndItsDetail) {
    loginBatch(true, {{1, "a", 100}});
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    // The code box and the detail are opened by calling their handlers directly, so both are up
    // together when the release comes.
    box->BtnJHKey();
    ASSERT_NE(g_pActivateKeyLayer, nullptr);
    CGiftItemLayer::BtnReceve(0);
    ASSERT_NE(g_pMailBoxLayer, nullptr);
    Game::CleanOtherGlobalInfo();
    // The pointers are checked after one more frame, once the release has had a frame to finish.
    frame(0.01f);
    EXPECT_EQ(CGiftLayer::Instance(), nullptr);
    EXPECT_EQ(g_pGiftLayer, nullptr);
    EXPECT_EQ(g_pMailBoxLayer, nullptr);
    EXPECT_EQ(g_pActivateKeyLayer, nullptr);
}

}  // namespace
}  // namespace giftboxtest

namespace giftboxtest {
namespace {

// The real side bar's settings dot follows the store through the login batch, a push and a claim.
TEST_F(GiftBox, TheSideBarsSettingsDotFollowsTheUnreceivedPresents) {
    RegisterSideBar();
    eng::Node* holder = eng::Node::create();
    // The holder is never added to the scene, so the test keeps its own reference until the bar
    // has been hidden.
    holder->retain();
    ShowMainBottomLayer2(holder);
    ASSERT_NE(g_pSideBar, nullptr);
    eng::ui::Widget* dot = g_pSideBar->find(SideBarLayout::kMenuDot);
    ASSERT_NE(dot, nullptr);
    loginBatch(true, {{1, "a", 100, 1}});
    EXPECT_FALSE(dot->isVisible()) << "only a received present";
    push({2, "b", 200});
    EXPECT_TRUE(dot->isVisible());
    CGiftLayer* box = openBox();
    ASSERT_NE(box, nullptr);
    press(box->getLayoutRoot(), GiftLayout::kReceiveAllBtn);
    claimReply();
    // No frame runs after the reply, so the dot has to be updated within the reply's handling.
    EXPECT_FALSE(dot->isVisible());
    HidMainBottomLayer2();
    holder->release();
}

}  // namespace
}  // namespace giftboxtest
