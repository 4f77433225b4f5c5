// The member card and its confirmation box in the root scene: which touches the card takes by
// the player's post, closing on a taken touch outside the shown panel, the box kinds with their
// strings and requests, the posts changed at once, and the member deleted or every member
// cleaned under an open card.
#include "UI/Common/GameStringFormat.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "engine/director.h"
#include "engine/ui/button.h"
#include "hall_fixture.h"

namespace halltest {
namespace {

using namespace TopMemberTips;

// The origin is a corner, so half the size is added on each axis. A point in the middle keeps the
// cases clear of whether a rectangle's edge counts as inside.
eng::Vec2 centre(const eng::Rect& r) {
    return eng::Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}

eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }

// IsOnActiveButton is asked directly here, with no touch sent. True means the touch is left to a
// button, false that the card takes it itself.
TEST_F(HallTest, TheCardTakesTouchesOffItsInactiveButtonsByPost) {
    // For each post of the player: the rectangles whose touches go to a button, and points
    // the card takes (between buttons, on a button the post does not have).
    const struct {
        // Post 1 is the president, 2 a vice-president and 3 a plain member.
        int post;
        std::vector<const eng::Rect*> passed;
        // For post 2 the middle of the president's lineup button is listed because that panel is
        // hidden then. For post 3 the remove button is in the shown panel but disabled, so the
        // card takes its touch too.
        std::vector<eng::Vec2> taken;
    } cases[] = {
        {1,
         {&kHandOverRect, &kViceRect, &kPresidentRemoveRect, &kPresidentLineupRect, &kPresidentFriendRect},
         {eng::Vec2(384, 700), eng::Vec2(384, 518)}},
        {2,
         {&kOtherLineupRect, &kOtherRemoveRect, &kOtherFriendRect},
         {centre(kPresidentLineupRect), eng::Vec2(384, 700)}},
        {3, {&kOtherLineupRect, &kOtherFriendRect}, {centre(kOtherRemoveRect), eng::Vec2(384, 700)}},
    };
    for (const auto& c : cases) {
        // The guild is rebuilt for each post, and the card closed at the end of the pass, so that
        // nothing set up for one post reaches the next.
        resetGuild();
        fiveMembers(c.post);
        CTopMemberTipsLayer* card = openCard(1004);
        for (const eng::Rect* r : c.passed) EXPECT_TRUE(card->IsOnActiveButton(centre(*r))) << c.post;
        for (const eng::Vec2& at : c.taken) EXPECT_FALSE(card->IsOnActiveButton(at)) << c.post;
        card->Close();
    }
}

// The end of the touch decides, not its start: a touch from (120, 700) to (130, 710) leaves the
// card open, and one from the same start to (50, 100) closes it.
TEST_F(HallTest, ATakenTouchEndingOutsideTheShownPanelClosesTheCard) {
    const struct {
        int post;
        // The two panels reach down to different heights. An end at y 470 is still inside the
        // president's panel, while y 500 is already below the other one, so the card has to test
        // the panel it shows.
        eng::Vec2 begin, end;
        bool closes;
    } cases[] = {
        {3, centre(kOtherRemoveRect), centre(kOtherRemoveRect), false},  // the disabled remove button, inside
        {3, eng::Vec2(120, 700), eng::Vec2(130, 710), false},            // between buttons
        {3, eng::Vec2(120, 700), eng::Vec2(50, 100), true},
        {3, eng::Vec2(50, 100), eng::Vec2(50, 100), true},
        {1, eng::Vec2(400, 700), eng::Vec2(400, 700), false},
        {1, eng::Vec2(400, 700), eng::Vec2(400, 300), true},
        {1, centre(kOtherRemoveRect), eng::Vec2(400, 470), false},  // inside the president's panel
        {2, eng::Vec2(400, 700), eng::Vec2(400, 500), true},        // below the other panel
    };
    for (const auto& c : cases) {
        resetGuild();
        fiveMembers(c.post);
        openCard(1004);
        // Both halves go through the dispatcher, so the card must first accept the touch at its
        // start before the end can close it.
        dispatcher()->touchBegan(0, c.begin);
        dispatcher()->touchEnded(0, c.end);
        EXPECT_EQ(g_pTopMemberTipsLayer == nullptr, c.closes) << c.post << " " << c.end.x << "," << c.end.y;
        // A case that expects the card to stay leaves it open, so it is closed here before the
        // next pass opens its own.
        if (CTopMemberTipsLayer* card = CTopMemberTipsLayer::Instance()) card->Close();
    }
    EXPECT_TRUE(sent_.empty());
}

// Member 1004 is a plain member and 1002 a vice-president. The same button therefore carries the
// appoint picture for the first and the dismiss picture for the second.
TEST_F(HallTest, APresidentsViceButtonByTheMembersPostAndTheOtherPanelsRemoveForAViceOnly) {
    fiveMembers(1);
    CTopMemberTipsLayer* card = openCard(1004);
    eng::ui::Layout* root = card->getLayoutRoot();
    EXPECT_TRUE(shown(root, TopMemberTipsLayout::kPresidentPanel));
    EXPECT_FALSE(shown(root, TopMemberTipsLayout::kOtherPanel));
    EXPECT_EQ(LoginLayouts::Find<eng::ui::Button>(root, TopMemberTipsLayout::kViceBtn)->getNormalTexture(),
              GuildHallPictures::kAppointNormal);
    // The card is closed and opened anew for the other member, and the button is looked up again
    // because it belongs to the new card's layout.
    card->Close();
    card = openCard(1002);
    auto* vice = LoginLayouts::Find<eng::ui::Button>(card->getLayoutRoot(), TopMemberTipsLayout::kViceBtn);
    EXPECT_EQ(vice->getNormalTexture(), GuildHallPictures::kDismissNormal);
    card->Close();

    for (int post : {2, 3}) {
        resetGuild();
        fiveMembers(post);
        card = openCard(1004);
        EXPECT_TRUE(shown(card->getLayoutRoot(), TopMemberTipsLayout::kOtherPanel));
        eng::ui::Widget* remove = LoginLayouts::FindWidget(card->getLayoutRoot(), TopMemberTipsLayout::kOtherRemoveBtn);
        // The remove button is found for both posts and differs in whether it takes touches. This
        // is the state that makes the card take a plain member's touch on it in the tests above.
        EXPECT_EQ(remove->isTouchEnabled(), post == 2);
        card->Close();
    }
}

// The whole path is walked: tap, box, OK, request, changed post, closed card and redrawn row. No
// server answer is fed in, so what changes does so on the player's side alone.
TEST_F(HallTest, AppointingShowsTheVicePresidentsPostAtOnceThroughTheButtonAndTheBox) {
    setGuild(1, 0, 1);
    fiveMembers(1);
    CCongressHallLayer* hall = open();
    // The members tab is opened before the card so that the rows already exist when the post
    // changes and have to be refreshed.
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    openCard(1004);
    // Through the dispatcher: the card leaves the touch to the button, which opens the box.
    dispatcher()->tap(centre(kViceRect));
    // The next lines read through this pointer, so the test stops here if the tap opened no box.
    ASSERT_NE(g_pAllianceBoxTipsLayer, nullptr);
    EXPECT_EQ(g_pAllianceBoxTipsLayer->kind(), AllianceBox::kAppointVice);
    EXPECT_EQ(g_pAllianceBoxTipsLayer->message(), Game::FormatGameString(237, {"Dusk"}));
    g_pAllianceBoxTipsLayer->OnOk();
    EXPECT_EQ(last(16, 14), le64(1004));
    EXPECT_EQ(post(1004), 2);
    EXPECT_EQ(g_pTopMemberTipsLayer, nullptr) << "the card closes";
    EXPECT_EQ(g_pAllianceBoxTipsLayer, nullptr);
    // Without this flag the loop would pass unnoticed if no row showed member 1004.
    bool found = false;
    for (unsigned i = 0; i < hall->members().size(); ++i) {
        CCongressItemLayer* r = row(hall, i);
        // An index may have no row, and then it is skipped. The others are matched by the member's
        // id, so the test does not depend on the list's order.
        if (!r || r->memberId() != 1004) continue;
        found = true;
        EXPECT_EQ(picture(r->layoutRoot(), CongressItemLayout::kPost), "json/texture/pic/pic_gonghui_030.png");
    }
    EXPECT_TRUE(found);
}

// Appointing and dismissing share request 14 and differ in the box kind and the string. The
// member's present post decides which of the two the button means: 1002 goes from 2 to 3, and 1004
// from 3 to 2.
TEST_F(HallTest, TheBoxKindsTheirStringsAndTheirRequests) {
    const struct {
        uint64_t member;
        // A pointer to the card's method lets one loop press a different button in each case.
        void (CTopMemberTipsLayer::*press)();
        int kind;
        unsigned string;
        uint8_t request;
        // The player's post after handing over depends on the member: it is 2 with member 1003
        // here and 3 with the plain member 1004 in the next test. A removal leaves both posts as
        // they are when the request goes out.
        int memberPostAfter, ownPostAfter;
        // Removal is the one case that puts up the waiting layer. The other three show their
        // result at once.
        bool waits;
    } cases[] = {
        {1002, &CTopMemberTipsLayer::OnVicePresident, AllianceBox::kRemoveVice, 236, 14, 3, 1, false},
        {1004, &CTopMemberTipsLayer::OnVicePresident, AllianceBox::kAppointVice, 237, 14, 2, 1, false},
        {1003, &CTopMemberTipsLayer::OnHandOver, AllianceBox::kHandOver, 238, 16, 1, 2, false},
        {1005, &CTopMemberTipsLayer::OnRemove, AllianceBox::kRemoveMember, 239, 15, 3, 1, true},
    };
    for (const auto& c : cases) {
        resetGuild();
        sent_.clear();
        // A waiting layer left from an earlier case would make the check of c.waits meaningless.
        RemoveNetDelayLayer();
        fiveMembers(1);
        CTopMemberTipsLayer* card = openCard(c.member);
        (card->*c.press)();
        ASSERT_NE(g_pAllianceBoxTipsLayer, nullptr) << c.string;
        EXPECT_EQ(g_pAllianceBoxTipsLayer->getParent(), card) << "the card's box is its child";
        EXPECT_EQ(g_pAllianceBoxTipsLayer->kind(), c.kind);
        // The name is read before OK is pressed, while the member is sure to have the data the box
        // was built from.
        const std::string name = GuildHall::MemberName(*Data::g_player.IsTheAllianceMemberExistByUniqueId(c.member));
        EXPECT_EQ(g_pAllianceBoxTipsLayer->message(), Game::FormatGameString(c.string, {name}));
        (card->*c.press)();
        // The console count runs on through the loop, so the expected number is the case's index
        // plus one: 1 in the first case and 4 in the last. Taking the index from the address works
        // because c is a reference into the array.
        EXPECT_EQ(consoleCount("{CAllianceBoxTipsLayer}: create now"), static_cast<int>(&c - cases) + 1)
            << "a second box never opens";
        g_pAllianceBoxTipsLayer->OnOk();
        // The list was emptied at the top of the pass, so exactly one entry means that one OK sent
        // one request. The entry is read below, hence the stop on failure.
        ASSERT_EQ(sent_.size(), 1u) << c.string;
        EXPECT_EQ(sent_[0].type, 16);
        EXPECT_EQ(sent_[0].id, c.request);
        EXPECT_EQ(sent_[0].payload, le64(c.member));
        EXPECT_EQ(post(c.member), c.memberPostAfter);
        EXPECT_EQ(post(kOwnId), c.ownPostAfter);
        EXPECT_EQ(g_pNetDelayLayer != nullptr, c.waits);
        EXPECT_EQ(g_pTopMemberTipsLayer, nullptr);
    }
}

TEST_F(HallTest, HandingOverToAPlainMemberMakesThePlayerOneAndTheHallFollows) {
    setGuild(1, 0, 1);
    fiveMembers(1);
    // The hall is opened while the player is still president, so that the loss of the post has to
    // change a hall already on screen.
    CCongressHallLayer* hall = open();
    hall->ShiftFunc(CCongressHallLayer::kTabMembers);
    eng::ui::Widget* applicants = LoginLayouts::FindWidget(hall->getLayoutRoot(), CongressHallLayout::kApplicantsTab);
    eng::ui::Widget* ranking = LoginLayouts::FindWidget(hall->getLayoutRoot(), CongressHallLayout::kRankingTab);
    ASSERT_TRUE(applicants->isVisible());
    openCard(1004)->OnHandOver();
    g_pAllianceBoxTipsLayer->OnOk();
    EXPECT_EQ(last(16, 16), le64(1004));
    EXPECT_EQ(post(1004), 1);
    EXPECT_EQ(post(kOwnId), 3);
    EXPECT_FALSE(applicants->isVisible()) << "a plain member now";
    // With the applicants tab hidden, the ranking tab moves into its place and leaves no gap.
    EXPECT_EQ(ranking->getPosition(), applicants->getPosition());
    // The table is drawn from the bottom up, so the last entry of the list is the top row.
    EXPECT_EQ(hall->members().back(), 1004u) << "the list rebuilt: the new president on top";
}

TEST_F(HallTest, CancelAndAConnectionDownChangeNothing) {
    fiveMembers(1);
    CTopMemberTipsLayer* card = openCard(1004);
    card->OnVicePresident();
    g_pAllianceBoxTipsLayer->OnCancel();
    EXPECT_EQ(g_pAllianceBoxTipsLayer, nullptr);
    EXPECT_NE(g_pTopMemberTipsLayer, nullptr) << "cancel leaves the card";
    // The box is confirmed this time, but nothing can be sent. The posts must then stay as they
    // were, because they may change at once only together with a request that goes out.
    connected_ = false;
    card->OnHandOver();
    g_pAllianceBoxTipsLayer->OnOk();
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(post(1004), 3);
    EXPECT_EQ(post(kOwnId), 1);
    EXPECT_EQ(GameNet::g_iGameNetStatus, 3);
    // The status is a global that outlives the test, so it is put back for those that follow.
    GameNet::g_iGameNetStatus = 0;
}

TEST_F(HallTest, TheMemberRemovedByAnotherWhileTheBoxIsOpenClosesBoth) {
    fiveMembers(1);
    CTopMemberTipsLayer* card = openCard(1004);
    card->OnRemove();
    ASSERT_NE(g_pAllianceBoxTipsLayer, nullptr);
    // The deletion message is a zero byte followed by the member's id.
    std::vector<uint8_t> change{0};
    const std::vector<uint8_t> id = le64(1004);
    change.insert(change.end(), id.begin(), id.end());
    reply(16, 5, change, &GameNet::Recv_NET_GS_GUILD_MEMBER_CHANGE);
    EXPECT_EQ(g_pTopMemberTipsLayer, nullptr);
    EXPECT_EQ(g_pAllianceBoxTipsLayer, nullptr);
    // Draining the pool frees what closing had released, so the check that nothing was sent also
    // covers the destruction of the card and its box.
    eng::AutoreleasePool::instance().drain();
    EXPECT_TRUE(sent_.empty());

    // Member 1004 is gone by now, so the second half opens the card of 1005 and deletes 1003.
    card = openCard(1005);
    reply(16, 5, [] {
        std::vector<uint8_t> other{0};
        const std::vector<uint8_t> id = le64(1003);
        other.insert(other.end(), id.begin(), id.end());
        return other;
    }(), &GameNet::Recv_NET_GS_GUILD_MEMBER_CHANGE);
    EXPECT_EQ(g_pTopMemberTipsLayer, card) << "another member's deletion leaves the card";
}

TEST_F(HallTest, EveryMemberCleanedUnderAnOpenCardClosesItAndNothingIsSentLater) {
    // Leaving, being removed and the guild's end each have their own handler. All three are run on
    // the same empty message and must have the same effect on an open card.
    for (auto handler : {&GameNet::Recv_NET_GS_GUILD_QUIT, &GameNet::Recv_NET_GS_GUILD_KICKMEMBER,
                         &GameNet::Recv_NET_GS_GUILD_DESTORY}) {
        resetGuild();
        fiveMembers(1);
        CTopMemberTipsLayer* card = openCard(1004);
        card->OnHandOver();
        reply(16, 10, {}, handler);
        EXPECT_EQ(g_pTopMemberTipsLayer, nullptr);
        EXPECT_EQ(g_pAllianceBoxTipsLayer, nullptr);
        eng::AutoreleasePool::instance().drain();
        // The box's step is called directly, as if it came late. The member can no longer be
        // found, so no request may follow.
        RunMemberStep(1004, AllianceBox::kHandOver);
        EXPECT_TRUE(sent_.empty());
    }
}

// The friend request comes first because it leaves the card open and the pointer usable. The
// lineup closes the card, so the pointer is not used after it.
TEST_F(HallTest, TheLineupAndTheFriendRequest) {
    fiveMembers(3);
    CTopMemberTipsLayer* card = openCard(1004);
    card->OnFriendRequest();
    EXPECT_EQ(last(9, 1), le64(1004));
    EXPECT_NE(g_pTopMemberTipsLayer, nullptr) << "the card stays open";
    card->OnLineup();
    EXPECT_EQ(g_pTopMemberTipsLayer, nullptr);
    EXPECT_NE(Competition::DeckHeroesLayer(), nullptr) << "the member's lineup card opens";
}

}  // namespace
}  // namespace halltest
