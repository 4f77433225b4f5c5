// The friend list (interface 13): its count and order, the give-away, the mail box's red dot,
// the drag and strip guards of its rows and the two guide buttons.
#include "UI/Friend/FriendCommon.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendRankItemLayer.h"
#include "UI/Friend/FriendRankLayer.h"
#include "UI/Home/GrayBackground.h"
#include "friend_fixture.h"

namespace friendtest {
namespace {

using LoginLayouts::FindWidget;
using namespace FriendRankLayout;

// Crafted friend records go in through the real receive handlers, the list interface is opened on
// top of them, and the tests then read its widgets, the recorded requests and the friend data. The
// usual order is records first, then openList(), then a row looked up by friend id, because the
// screen sorts its friends and an index says little. A touch on a row ends in a recorded request,
// a pop-up or nothing, depending on the connection flag, the drag distance and the release point.
// The last test also drives the guide's global step and mask, which it has to clear again between
// its cases.
class FriendList : public FriendTest {
protected:
    // Runs one frame between opening the interface and reading the instance. The result can be
    // null, so callers assert on it before using it.
    CFriendRankLayer* openList() {
        Game::CRootScene::OpenInterface(Game::UILT_FriendRank);
        frame(0.01f);
        return CFriendRankLayer::Instance();
    }
    // Walks the table by index and compares the id of the friend each row shows. Null means that
    // the friend is not listed or that the table has no such cell for it; the deletion test relies
    // on the first case.
    CFriendRankItemLayer* rowOf(CFriendRankLayer* screen, uint64_t id) {
        for (unsigned i = 0; i < screen->friends().size(); ++i) {
            auto* row = rowAt<CFriendRankItemLayer>(screen->table(), i);
            if (row && row->shownFriend() && row->shownFriend()->GetUniqueID() == id) return row;
        }
        return nullptr;
    }
    // A null row gives a null widget, which touchWidget() reports as a failed assertion.
    static eng::ui::Widget* giveBtn(CFriendRankItemLayer* row) {
        return row ? FindWidget(row->layoutRoot(), FriendRankRowLayout::kGiveBtn) : nullptr;
    }
    static bool dotShown(CFriendRankLayer* screen) { return FindWidget(screen->getLayoutRoot(), kMailDot)->isVisible(); }
};

TEST_F(FriendList, NoFriendsCountsZeroOfTheLevelsLimit) {
    // Replaces the fixture's level 30 role before the screen opens. Level 1 allows 10 friends, so
    // the count reads "0/10" where level 30 would give "0/20".
    setRole(1, 0);
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(g_pFriendRankLayer, screen);
    EXPECT_EQ(labelText(screen->getLayoutRoot(), kCount), "0/10");
    EXPECT_EQ(screen->numberOfCellsInTableView(nullptr), 0u);
    EXPECT_FALSE(FindWidget(screen->getLayoutRoot(), kHiddenLabel)->isVisible());
    EXPECT_FALSE(dotShown(screen));
}

TEST_F(FriendList, FriendsWhoMayStillBeGivenStaminaComeLastSoTheyStandAtTheTop) {
    // The third value is the give flag: 1 for a friend who may still be given stamina, 0 for one
    // already served. Ada and Cy have 1, Bo and Di have 0, mixed on purpose so that arrival order
    // cannot pass for sorted order.
    list(0, {{11, "Ada", 1}, {12, "Bo", 0}, {13, "Cy", 1}, {14, "Di", 0}});
    list(1, {{15, "Ed"}});  // a request is not listed
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->friends().size(), 4u);
    // Indexes 0 and 1 must hold flag 0 (Bo and Di), 2 and 3 flag 1 (Ada and Cy). The order inside
    // each pair is left open.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(screen->friends()[i]->GetNewFriend(), i < 2 ? 0 : 1) << i;
    EXPECT_EQ(labelText(screen->getLayoutRoot(), kCount), "4/20");
    for (const Data::CFriend* f : screen->friends()) {
        CFriendRankItemLayer* row = rowOf(screen, f->GetUniqueID());
        ASSERT_NE(row, nullptr) << f->GetUniqueID();
        // Visibility and touch are separate switches on a widget, so both have to follow the give
        // flag.
        EXPECT_EQ(giveBtn(row)->isVisible(), f->GetNewFriend() == 1) << f->GetUniqueID();
        EXPECT_EQ(giveBtn(row)->isTouchEnabled(), f->GetNewFriend() == 1) << f->GetUniqueID();
    }
    CFriendRankItemLayer* ada = rowOf(screen, 11);
    EXPECT_EQ(labelText(ada->layoutRoot(), FriendRankRowLayout::kName), "Ada");
    // The level is the friend's own, the record's default of 20, not the player's 30. The battle
    // value below is the 500 of the record's single occupied lineup slot.
    EXPECT_EQ(labelText(ada->layoutRoot(), FriendRankRowLayout::kLevel), "Lv.20");
    EXPECT_EQ(labelText(ada->layoutRoot(), FriendRankRowLayout::kBattleValue), "战斗力：500");
    auto* portrait = dynamic_cast<eng::ui::ImageView*>(FindWidget(ada->layoutRoot(), FriendRankRowLayout::kPortrait));
    EXPECT_EQ(portrait->getTextureFile(), "json/texture/monster/a/m_a_0005.png");
}

TEST_F(FriendList, GiveSendsTheIdOnceAndTheButtonGoesAtOnce) {
    list(0, {{11, "Ada", 1}});
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    eng::ui::Widget* give = giveBtn(rowOf(screen, 11));
    dmtest::tapCentre(give);
    ASSERT_EQ(friendRequests().size(), 1u);
    EXPECT_EQ(friendRequests()[0].id, GameNet::NET_GS_FRIEND_ENCOURAGE);
    // The payload is the bare id in eight bytes, low byte first, with no leading action byte,
    // unlike the mail box requests.
    Bytes id;
    put64(id, 11);
    EXPECT_EQ(friendRequests()[0].payload, id);
    EXPECT_FALSE(give->isVisible());
    EXPECT_FALSE(give->isTouchEnabled());
    // The local friend record changes along with the button, without waiting for a reply, so a
    // redraw would not bring the button back.
    EXPECT_EQ(Data::g_player.GetFriend(11)->GetNewFriend(), 0);
    // This has to be tapCentre(): touchWidget() calls the widget's touch methods directly and
    // would not show whether a hidden button can still be hit.
    dmtest::tapCentre(give);
    EXPECT_EQ(friendRequests().size(), 1u) << "the second tap finds no button";
}

TEST_F(FriendList, WithTheConnectionDownGiveRaisesTheDisconnectAndChangesNothing) {
    list(0, {{11, "Ada", 1}});
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    // The connection drops only after the screen is up, so the failure belongs to the tap and not
    // to the opening.
    connected_ = false;
    eng::ui::Widget* give = giveBtn(rowOf(screen, 11));
    dmtest::tapCentre(give);
    EXPECT_TRUE(friendRequests().empty());
    EXPECT_TRUE(give->isVisible());
    // The flag stays 1, so the friend can still be given stamina once the connection is back.
    EXPECT_EQ(Data::g_player.GetFriend(11)->GetNewFriend(), 1);
    EXPECT_EQ(GameNet::g_iGameNetStatus, 3);
}

TEST_F(FriendList, ARequestForcesTheDotUntilAnUpdateFindsNothingPending) {
    list(0, {{11, "Ada"}});
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(dotShown(screen));
    receive(GameNet::NET_GS_FRIEND_APPLY, FriendRecord({21, "Ed"}));
    EXPECT_TRUE(dotShown(screen));
    // The argument true forces the dot on; false recomputes it from what is pending, and here Ed's
    // request still is.
    screen->UpdateMailFlag(false);
    EXPECT_TRUE(dotShown(screen)) << "the request is still pending";
    receive(GameNet::NET_GS_FRIEND_HANDLE, idBytes(0, 21));  // refused: the request goes
    EXPECT_FALSE(dotShown(screen));
    // Nothing is pending any more, so only the forced flag can light the dot here.
    screen->UpdateMailFlag(true);
    EXPECT_TRUE(dotShown(screen));

    // A gift to claim and an unread chat light it too.
    screen->UpdateMailFlag(false);
    EXPECT_FALSE(dotShown(screen));
    // The fourth value, 1, is a gift that can be claimed. The list packet is followed by an
    // explicit update, which is what recomputes the dot.
    list(0, {{12, "Bo", 0, 1}});
    screen->UpdateMailFlag(false);
    EXPECT_TRUE(dotShown(screen));
}

TEST_F(FriendList, ADraggedTouchOrAReleaseOverTheStripBelowTheTableDoesNothing) {
    list(0, {{11, "Ada", 1}});
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    CFriendRankItemLayer* row = rowOf(screen, 11);
    eng::ui::Widget* give = giveBtn(row);
    // touchWidget() returns to the centre before it ends the touch, so the guard must remember the
    // movement; comparing only the start and release points would see no drag at all.
    touchWidget(give, eng::Vec2(36, 0));
    EXPECT_TRUE(friendRequests().empty()) << "a 36-point sideways drag";
    touchWidget(give, eng::Vec2(34, 0));
    EXPECT_EQ(friendRequests().size(), 1u) << "34 points is still a tap";

    // The give button of another friend's row moved over the strip (44, 170, 200, 70).
    list(0, {{12, "Bo", 1}});
    // Ada's button went with the 34-point tap, so the strip check needs a friend who can still be
    // given stamina, and the table must be rebuilt to get a row for Bo.
    screen->UpdateTableView();
    CFriendRankItemLayer* bo = rowOf(screen, 12);
    eng::ui::Widget* boGive = giveBtn(bo);
    // The middle of the strip: 44 + 200 / 2 = 144 and 170 + 70 / 2 = 205, in the layout's own
    // coordinates, turned into world points.
    const eng::Vec2 strip = screen->getLayoutRoot()->convertToWorldSpace(eng::Vec2(144, 205));
    // The whole row is shifted by the distance from the button's centre to the strip's centre,
    // which carries the button exactly onto it.
    bo->setPosition(bo->getPosition() + (strip - dmtest::centreOf(boGive)));
    touchWidget(boGive);
    // Still the one request of the 34-point tap; the release over the strip added none.
    EXPECT_EQ(friendRequests().size(), 1u);
    EXPECT_TRUE(boGive->isVisible());
}

TEST_F(FriendList, ThePortraitOpensTheLineupCardWithDeleteAndChatAsksForThePrivateWindow) {
    list(0, {{11, "Ada", 0}});
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    CFriendRankItemLayer* row = rowOf(screen, 11);
    touchWidget(FindWidget(row->layoutRoot(), FriendRankRowLayout::kChatBtn));
    // With no factory registered for the chat pop-up, the request for it shows up only as this
    // console line. The next test registers one and checks the argument.
    EXPECT_TRUE(consoleHas("Popup{CFriendMessageLayer} is not available"));
    touchWidget(FindWidget(row->layoutRoot(), FriendRankRowLayout::kPortrait));
    ASSERT_NE(g_pDeckHeroesLayer, nullptr);
    g_pDeckHeroesLayer->CloseLayer();
    frame(0.01f);
}

TEST_F(FriendList, ChatOpensThePrivateWindowAsTheListsWithTheFriendsIdAndAnUnreadChatLightsTheDot) {
    std::vector<std::pair<int, uint64_t>> opened;
    // The pointer form of any_cast gives null for an argument of another type, which is then left
    // out and makes the comparison below fail. The lambda holds a reference to the local vector,
    // so it must not run after the test body; TearDown() clears the factories.
    RegisterPopupFactory(kFriendMessagePopup, [&opened](const std::any& argument) {
        if (const auto* open = std::any_cast<SFriendMessageOpen>(&argument)) opened.emplace_back(open->iOpener, open->qwFriendId);
    });
    list(0, {{11, "Ada"}, {12, "Bo"}});
    Data::g_player.GetFriend(12)->SetUnreadChat(1);
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(dotShown(screen));
    touchWidget(FindWidget(rowOf(screen, 12)->layoutRoot(), FriendRankRowLayout::kChatBtn));
    // The first number names the opener: 1 for the friend list, 2 for the mail box.
    EXPECT_EQ(opened, (std::vector<std::pair<int, uint64_t>>{{1, 12}}));
    EXPECT_TRUE(dotShown(screen)) << "still unread";
    // Clearing the unread mark does not touch the screen by itself. The dot goes out when the next
    // chat press recomputes it, even though that press is on another friend's row.
    Data::g_player.GetFriend(12)->SetUnreadChat(0);
    touchWidget(FindWidget(rowOf(screen, 11)->layoutRoot(), FriendRankRowLayout::kChatBtn));
    EXPECT_EQ(opened.back(), (std::pair<int, uint64_t>{1, 11}));
    EXPECT_FALSE(dotShown(screen)) << "the chat button refreshes the dot";
}

TEST_F(FriendList, AFriendDeletedByTheServerLeavesTheListAndClosesTheLineupCard) {
    list(0, {{11, "Ada", 1}, {12, "Bo", 0}});
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    CFriendRankItemLayer* ada = rowOf(screen, 11);
    // The card is opened for the very friend who is about to be deleted, so it must not outlive
    // her record.
    touchWidget(FindWidget(ada->layoutRoot(), FriendRankRowLayout::kPortrait));
    ASSERT_NE(g_pDeckHeroesLayer, nullptr);
    Bytes id;
    put64(id, 11);
    receive(GameNet::NET_GS_FRIEND_DELETE, id);
    frame(0.01f);
    EXPECT_EQ(g_pDeckHeroesLayer, nullptr);
    ASSERT_EQ(screen->friends().size(), 1u);
    EXPECT_EQ(screen->friends()[0]->GetUniqueID(), 12u);
    EXPECT_EQ(labelText(screen->getLayoutRoot(), kCount), "1/20");
    EXPECT_EQ(rowOf(screen, 11), nullptr);
}

// On the sample guide table: step 1411 (group 0) points at the mail button, step 1305 (group 43)
// at the search button; the pointed button is pressed through the mask's finger, the other one
// straight.
TEST_F(FriendList, TheMailButtonAdvancesTheGuideAtStep1411AndTheSearchButtonInGroup43) {
    CFriendRankLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    // Each step is tried with the button it points at and with the other one, so a handler that
    // advanced the guide on any press would fail two of the four cases.
    const struct {
        uint16_t step;
        bool mail;
        bool advances;
    } cases[] = {
        {1411, true, true},
        {1411, false, false},
        {1305, false, true},
        {1305, true, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.step) + (c.mail ? " mail" : " search");
        // The step has to be set before the mask is added; the assertion that the guide is open
        // then guards the rest of the case from passing without a guide.
        g_GuideId = c.step;
        g_bInTheSameLayer = 1;
        g_AddGrayLayer();
        ASSERT_TRUE(IsNoviceGuideOpen()) << what;
        sent_.clear();
        eng::ui::Widget* button = FindWidget(screen->getLayoutRoot(), c.mail ? kMailBtn : kSearchBtn);
        // Only the pointed button can be reached by a tap through the mask. The other handler is
        // called directly to show that it leaves the guide alone.
        if (c.advances)
            dmtest::tapCentre(button);
        else if (c.mail)
            screen->OnMailBtn();
        else
            screen->OnSearchBtn();
        // The pop-up opens in all four cases; the guide decides only about the step and its
        // report, for example 1412 after the mail button at step 1411.
        EXPECT_TRUE(c.mail ? g_pFriendMailLayer != nullptr : g_pFriendSearchLayer != nullptr) << what;
        // A step that advances reports the step it moved to (both rows chain on to the next).
        EXPECT_EQ(guideReports(), c.advances ? std::vector<int>{c.step + 1} : std::vector<int>{}) << what;
        EXPECT_EQ(g_GuideId > c.step, c.advances) << what;
        // The mask and both pop-ups must be gone before the next case, otherwise a pop-up left
        // from this one would satisfy its check.
        g_RemoveGrayLayer();
        if (g_pFriendSearchLayer) g_pFriendSearchLayer->removeFromParentAndCleanup(true);
        if (auto* mail = dynamic_cast<eng::Node*>(g_pFriendMailLayer)) mail->removeFromParentAndCleanup(true);
        frame(0.01f);
    }
}

}  // namespace
}  // namespace friendtest
