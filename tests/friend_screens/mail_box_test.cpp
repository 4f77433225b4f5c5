// The friend mail box: opening, its tabs, dots and counts, the accept, refuse and claim requests
// with their bytes, the daily claim limit, and the bands and drag guard of its rows.
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendMailItemLayer.h"
#include "UI/Friend/FriendMailLayer.h"
#include "engine/director.h"
#include "friend_fixture.h"

namespace friendtest {
namespace {

using LoginLayouts::FindWidget;
using namespace FriendMailLayout;

// Friends, requests and gifts arrive as packets, and the box sorts them into three tabs: unread
// chats (0), pending requests (1) and stamina gifts (2). The tests open it, pick a tab, press a
// row or "All", and compare the recorded bytes, the waiting overlays and the widgets. A press
// alters at most the pressed button; the lists themselves change when a server packet comes in.
// Rows are looked up on the tab being shown, so the tab must be chosen before a row is asked for.
// The claims left come from the role record, which the tests set before opening the box.
class MailBox : public FriendTest {
protected:
    // A new box starts on tab 0, so OnTab() is called only for the others. The result is null if
    // no box came up, and callers assert on it.
    CFriendMailLayer* openMail(int tab = 0) {
        OpenFriendMailLayer();
        frame(0.01f);
        CFriendMailLayer* box = CFriendMailLayer::Instance();
        if (box && tab != 0) box->OnTab(tab);
        return box;
    }
    static eng::ui::Widget* widget(CFriendMailLayer* box, const char* path) {
        return FindWidget(box->getLayoutRoot(), path);
    }
    // Searches only the list of the current tab. A friend who is in another tab's list gives null,
    // just like one who is in none.
    static CFriendMailItemLayer* rowOf(CFriendMailLayer* box, uint64_t id) {
        for (unsigned i = 0; i < box->list(box->tab()).size(); ++i) {
            auto* row = rowAt<CFriendMailItemLayer>(box->table(), i);
            if (row && row->shownFriend() && row->shownFriend()->GetUniqueID() == id) return row;
        }
        return nullptr;
    }
    static eng::ui::Widget* rowWidget(CFriendMailItemLayer* row, const char* path) {
        return row ? FindWidget(row->getLayoutRoot(), path) : nullptr;
    }
    static std::string shownTexture(eng::ui::Widget* w) {
        auto* b = dynamic_cast<eng::ui::Button*>(w);
        return b ? b->getNormalTexture() : "<none>";
    }
    // The title of the gift tab is the daily limit minus this number: with the fixture's limit of
    // six, 2 claimed shows "4".
    void claimedToday(uint8_t n) { role().byTiliGiftReceived = n; }
};

TEST_F(MailBox, OpeningTwiceMakesOneBoxAndTabZeroWithoutUnreadChatsHidesItsDotAndAll) {
    list(0, {{11, "Ada"}});
    CFriendMailLayer* box = openMail();
    ASSERT_NE(box, nullptr);
    // The second call must find the open box and leave it alone; the creation line in the console
    // is counted to prove it.
    OpenFriendMailLayer();
    frame(0.01f);
    EXPECT_EQ(consoleCount("{CFriendMailLayer}: create now!"), 1);
    EXPECT_EQ(box->tab(), 0);
    // Ada is a friend but has no unread chat, and tab 0 lists only friends who have one. The
    // friend count below still includes her.
    EXPECT_TRUE(box->list(0).empty());
    EXPECT_FALSE(widget(box, kTabDots[0])->isVisible());
    EXPECT_FALSE(widget(box, kAllBtn)->isVisible());
    EXPECT_FALSE(widget(box, kAllBtn)->isTouchEnabled());
    EXPECT_EQ(labelText(box->getLayoutRoot(), kTitleCount), "0");
    EXPECT_EQ(labelText(box->getLayoutRoot(), kFriendCount), "1/20");
    EXPECT_EQ(widget(box, kTabs[0])->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    EXPECT_EQ(widget(box, kTabs[1])->getBrightStyle(), eng::ui::BrightStyle::Normal);
}

TEST_F(MailBox, EachTabShowsItsListCountDotsAndPictures) {
    // The fourth value is the gift state: 1 can be claimed, 2 is already claimed, 0 is no gift.
    // Tab 2 therefore lists Ada and Bo but not Cy, who gets the unread chat for tab 0 instead.
    list(0, {{11, "Ada", 0, 1}, {12, "Bo", 0, 2}, {13, "Cy", 0, 0}});
    list(1, {{21, "Ed"}, {22, "Fi"}});
    Data::g_player.GetFriend(13)->SetUnreadChat(1);
    claimedToday(2);
    CFriendMailLayer* box = openMail();
    ASSERT_NE(box, nullptr);
    // The count is the number of rows on tabs 0 and 1, but the claims left on tab 2: 6 - 2 = 4
    // with two gifts listed.
    const struct {
        int tab;
        size_t rows;
        std::string count;
        const char* title;
        bool all;
        const char* rowPicture;
        float rowX;
    } cases[] = {
        {0, 1, "1", "json/texture/pic/pic_new_haoyou_004.png", false, "json/texture/btn/btn_chakan_001.png", 570},
        {1, 2, "2", "json/texture/pic/pic_new_haoyou_003.png", true, "json/texture/btn/btn_haoyou_025.png", 620},
        {2, 2, "4", "json/texture/pic/pic_new_haoyou_002.png", true, "json/texture/btn/btn_lingqu_004.png", 600},
    };
    for (const auto& c : cases) {
        box->OnTab(c.tab);
        EXPECT_EQ(box->list(c.tab).size(), c.rows) << c.tab;
        EXPECT_EQ(labelText(box->getLayoutRoot(), kTitleCount), c.count) << c.tab;
        EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(widget(box, kTitle))->getTextureFile(), c.title) << c.tab;
        EXPECT_EQ(widget(box, kAllBtn)->isVisible(), c.all) << c.tab;
        // The dots tell what is waiting on each tab, whichever one is shown, so all three must
        // stay lit through the switches.
        for (int dot = 0; dot < 3; ++dot) EXPECT_TRUE(widget(box, kTabDots[dot])->isVisible()) << c.tab << "/" << dot;
        const uint64_t first = box->list(c.tab).front()->GetUniqueID();
        CFriendMailItemLayer* row = rowOf(box, first);
        ASSERT_NE(row, nullptr) << c.tab;
        eng::ui::Widget* main = rowWidget(row, FriendMailRowLayout::kMainBtn);
        EXPECT_FLOAT_EQ(main->getPositionX(), c.rowX) << c.tab;
        // Only a request can be refused, and only a requester's portrait takes touches; the rows
        // are set up again for each tab.
        EXPECT_EQ(rowWidget(row, FriendMailRowLayout::kRefuseBtn)->isVisible(), c.tab == 1) << c.tab;
        EXPECT_EQ(rowWidget(row, FriendMailRowLayout::kPortrait)->isTouchEnabled(), c.tab == 1) << c.tab;
        // The first gift row is Bo's claimed one, so its picture is not the one in the table. Both
        // gift states are checked after the loop.
        if (c.tab != 2) {
            EXPECT_EQ(shownTexture(main), c.rowPicture) << c.tab;
        }
    }
    // Tab 2: the claimed gift first, with the claimed picture and no touch.
    ASSERT_EQ(box->list(2)[0]->GetUniqueID(), 12u);
    eng::ui::Widget* claimed = rowWidget(rowOf(box, 12), FriendMailRowLayout::kMainBtn);
    EXPECT_EQ(shownTexture(claimed), kGiftClaimedPicture);
    EXPECT_FALSE(claimed->isTouchEnabled());
    eng::ui::Widget* claimable = rowWidget(rowOf(box, 11), FriendMailRowLayout::kMainBtn);
    EXPECT_EQ(shownTexture(claimable), "json/texture/btn/btn_lingqu_004.png");
    EXPECT_TRUE(claimable->isTouchEnabled());
}

TEST_F(MailBox, AcceptRefuseAndClaimSendTheirBytesWithTheOverlay) {
    list(0, {{11, "Ada", 0, 1}});
    list(1, {{21, "Ed"}, {22, "Fi"}});
    CFriendMailLayer* box = openMail(1);
    ASSERT_NE(box, nullptr);
    touchWidget(rowWidget(rowOf(box, 21), FriendMailRowLayout::kMainBtn));
    touchWidget(rowWidget(rowOf(box, 22), FriendMailRowLayout::kRefuseBtn));
    ASSERT_EQ(friendRequests().size(), 2u);
    EXPECT_EQ(friendRequests()[0].id, GameNet::NET_GS_FRIEND_HANDLE);
    // The first byte is the action: 1 accepts, 0 refuses, 2 accepts all. The id follows in eight
    // bytes, low byte first.
    EXPECT_EQ(friendRequests()[0].payload, idBytes(1, 21));
    EXPECT_EQ(friendRequests()[1].payload, idBytes(0, 22));
    EXPECT_EQ(overlays_, (std::vector<bool>{true, true})) << "the waiting overlay with its spinner";
    // Only the accepted row's button changes at once.
    EXPECT_EQ(shownTexture(rowWidget(rowOf(box, 21), FriendMailRowLayout::kMainBtn)), "json/texture/btn/btn_haoyou_027.png");
    // The accepted button is locked at once, so a second tap cannot send the request again while
    // the reply is on its way.
    EXPECT_FALSE(rowWidget(rowOf(box, 21), FriendMailRowLayout::kMainBtn)->isTouchEnabled());
    EXPECT_TRUE(rowWidget(rowOf(box, 22), FriendMailRowLayout::kMainBtn)->isTouchEnabled());

    sent_.clear();
    // Both requests are still listed although one was accepted and one refused, because no reply
    // has come in. "All" therefore names both again.
    box->OnAll();
    ASSERT_EQ(friendRequests().size(), 1u);
    // There is no count byte: the number of ids follows from the payload length, here 1 + 2 * 8 =
    // 17 bytes.
    Bytes all{2};  // the requesters in list (bag) order
    for (const Data::CFriend* f : box->list(1)) put64(all, f->GetUniqueID());
    ASSERT_EQ(box->list(1).size(), 2u);
    EXPECT_EQ(friendRequests()[0].payload, all);

    sent_.clear();
    box->OnTab(2);
    touchWidget(rowWidget(rowOf(box, 11), FriendMailRowLayout::kMainBtn));
    // The tap on the row changed only its button. The gift still counts as claimable until the
    // server answers, so "All" has something to ask for and sends its request too.
    box->OnAll();
    ASSERT_EQ(friendRequests().size(), 2u);
    EXPECT_EQ(friendRequests()[0].id, GameNet::NET_GS_FRIEND_RECIVEPHYSICAL);
    EXPECT_EQ(friendRequests()[0].payload, idBytes(0, 11));
    // Claiming all is the single byte 1 without ids, unlike accepting all, which lists them.
    EXPECT_EQ(friendRequests()[1].payload, Bytes{1});
    eng::ui::Widget* main = rowWidget(rowOf(box, 11), FriendMailRowLayout::kMainBtn);
    EXPECT_EQ(shownTexture(main), kGiftClaimedPicture);
    EXPECT_FALSE(main->isTouchEnabled());
    // One overlay per request sent: accept, refuse, accept all, claim and claim all.
    EXPECT_EQ(overlays_.size(), 5u);
}

TEST_F(MailBox, NoClaimsLeftTipsOnARowAndOnAllAndSendsNothing) {
    list(0, {{11, "Ada", 0, 1}});
    // With a limit of six, 6 claimed leaves 0, and 9 claimed would give -3, which must also show
    // as 0 and not wrap round in an unsigned byte.
    const struct {
        uint8_t claimed;
        std::string left;
    } cases[] = {{6, "0"}, {9, "0"}};  // at the limit; past a limit lowered since (never 255)
    for (const auto& c : cases) {
        claimedToday(c.claimed);
        CFriendMailLayer* box = openMail(2);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(labelText(box->getLayoutRoot(), kTitleCount), c.left) << int(c.claimed);
        touchWidget(rowWidget(rowOf(box, 11), FriendMailRowLayout::kMainBtn));
        EXPECT_EQ(lastTip(), Game::GameString(185));
        // Blanks the tip left by the row, so that the next check can only be met by the one "All"
        // raises.
        scene_->ShowTips("");
        box->OnAll();
        EXPECT_EQ(lastTip(), Game::GameString(185));
        EXPECT_TRUE(friendRequests().empty()) << int(c.claimed);
        // The box is closed so that the next case opens a new one, which reads the changed number
        // of claims.
        box->OnClose();
        frame(0.01f);
    }
}

TEST_F(MailBox, AllDoesNothingAtAllWhenEveryGiftIsClaimed) {
    list(0, {{11, "Ada", 0, 2}, {12, "Bo", 0, 2}});
    // The limit is used up as well, so the missing tip shows that "All" looks for a claimable gift
    // before it looks at the limit.
    claimedToday(6);
    CFriendMailLayer* box = openMail(2);
    ASSERT_NE(box, nullptr);
    // A claimed gift keeps its row but no longer lights the dot.
    EXPECT_FALSE(widget(box, kTabDots[2])->isVisible());
    box->OnAll();
    EXPECT_TRUE(friendRequests().empty());
    EXPECT_EQ(lastTip(), "");
}

TEST_F(MailBox, ARequestArrivingOnTheGiftTabCountsRequestsAndLightsTheRequestDot) {
    list(0, {{11, "Ada", 0, 1}});
    CFriendMailLayer* box = openMail(2);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(widget(box, kTabDots[1])->isVisible());
    receive(GameNet::NET_GS_FRIEND_APPLY, FriendRecord({21, "Ed"}));
    // The title now counts requests, 1, although the gift tab is still shown; its own number would
    // be the 6 claims left.
    EXPECT_EQ(labelText(box->getLayoutRoot(), kTitleCount), "1");
    EXPECT_TRUE(widget(box, kTabDots[1])->isVisible());
    EXPECT_EQ(box->tab(), 2);
    ASSERT_NE(rowOf(box, 11), nullptr) << "the gift list stays on screen";
}

TEST_F(MailBox, TheClaimReplyRedrawsTheGiftTabAndTheCloseRefreshesTheListsDot) {
    list(0, {{11, "Ada", 0, 1}});
    // The friend list must be open underneath, since closing the box is expected to update the dot
    // there.
    Game::CRootScene::OpenInterface(Game::UILT_FriendRank);
    frame(0.01f);
    CFriendMailLayer* box = openMail(2);
    ASSERT_NE(box, nullptr);
    Bytes reply{1};
    put64(reply, 11);
    receive(GameNet::NET_GS_FRIEND_RECIVEPHYSICAL, reply);
    // The reply uses up one claim, 6 - 1 = 5. Ada's gift was the only one to claim, so the tab's
    // dot goes out with it.
    EXPECT_EQ(labelText(box->getLayoutRoot(), kTitleCount), "5");
    EXPECT_FALSE(widget(box, kTabDots[2])->isVisible());
    ASSERT_NE(g_pFriendRankLayer, nullptr);
    // Forces the list's dot on with nothing pending. If it is off after the close, the close
    // itself recomputed it.
    g_pFriendRankLayer->UpdateMailFlag(true);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // The pointer to the handler base is taken while the box is alive, because after OnClose() and
    // a frame the box no longer exists and only the address is of use for the lookup.
    const eng::TouchHandler* handler = box;
    ASSERT_TRUE(touches->hasHandler(handler));
    box->OnClose();
    frame(0.01f);
    EXPECT_FALSE(touches->hasHandler(handler)) << "the box's own touch handler goes with it";
    auto* list = dynamic_cast<CGameBaseLayer*>(g_pFriendRankLayer);
    EXPECT_FALSE(FindWidget(list->getLayoutRoot(), FriendRankLayout::kMailDot)->isVisible()) << "nothing left pending";
    EXPECT_EQ(g_pFriendMailLayer, nullptr);
    EXPECT_TRUE(consoleHas("{CFriendMailLayer}: destroy now!"));
}

TEST_F(MailBox, AFriendDeletedByTheServerLeavesTheOpenTab) {
    list(0, {{11, "Ada", 0, 1}, {12, "Bo", 0, 1}});
    CFriendMailLayer* box = openMail(2);
    ASSERT_NE(box, nullptr);
    // Shows that the row existed before the deletion; without this the null result further down
    // would prove nothing.
    ASSERT_NE(rowOf(box, 11), nullptr);
    Bytes id;
    put64(id, 11);
    receive(GameNet::NET_GS_FRIEND_DELETE, id);
    // The deletion refreshes the open tab in place and does not throw the player back to tab 0.
    EXPECT_EQ(box->tab(), 2);
    ASSERT_EQ(box->list(2).size(), 1u);
    EXPECT_EQ(box->list(2)[0]->GetUniqueID(), 12u);
    EXPECT_EQ(rowOf(box, 11), nullptr);
    EXPECT_EQ(labelText(box->getLayoutRoot(), kFriendCount), "1/20");
}

TEST_F(MailBox, WithTheConnectionDownAcceptAndClaimRaiseTheDisconnectAndChangeNothing) {
    list(0, {{11, "Ada", 0, 1}});
    list(1, {{21, "Ed"}});
    const struct {
        int tab;
        uint64_t id;
        const char* unchanged;  // the button's picture, as before the tap
    } cases[] = {{1, 21, "json/texture/btn/btn_haoyou_025.png"}, {2, 11, "json/texture/btn/btn_lingqu_004.png"}};
    for (const auto& c : cases) {
        CFriendMailLayer* box = openMail(c.tab);
        ASSERT_NE(box, nullptr);
        connected_ = false;
        // Reset for each case, otherwise the 3 left by the first one would satisfy the check in
        // the second.
        GameNet::g_iGameNetStatus = 0;
        eng::ui::Widget* main = rowWidget(rowOf(box, c.id), FriendMailRowLayout::kMainBtn);
        touchWidget(main);
        // The row and "All" are both tried while the connection is down; neither may send
        // anything.
        box->OnAll();
        EXPECT_TRUE(friendRequests().empty()) << c.tab;
        EXPECT_EQ(GameNet::g_iGameNetStatus, 3) << c.tab;
        // The button must stay usable and keep its picture, since the request never went out and
        // the player has to be able to try again.
        EXPECT_TRUE(main->isTouchEnabled()) << c.tab;
        EXPECT_EQ(shownTexture(main), c.unchanged) << c.tab;
        // The connection is restored before the box is closed, so the next case opens its box
        // online, as this one did.
        connected_ = true;
        box->OnClose();
        frame(0.01f);
    }
}

TEST_F(MailBox, BandsAndADragDoNothingButTheClickStillPlays) {
    list(1, {{21, "Ed"}});
    CFriendMailLayer* box = openMail(1);
    ASSERT_NE(box, nullptr);
    CFriendMailItemLayer* row = rowOf(box, 21);
    eng::ui::Widget* main = rowWidget(row, FriendMailRowLayout::kMainBtn);
    // The first two cases release inside a band at heights 230 and 960. The third is at 600,
    // between the bands, so only its drag can stop it.
    const struct {
        const char* what;
        eng::Vec2 at;  // where the button's centre is moved, world points
        eng::Vec2 drag;
    } cases[] = {
        {"the lower band", eng::Vec2(620, 230), eng::Vec2(0, 0)},
        {"the upper band", eng::Vec2(620, 960), eng::Vec2(0, 0)},
        {"a 36-point drag", eng::Vec2(620, 600), eng::Vec2(36, 0)},
    };
    for (const auto& c : cases) {
        // The shift is worked out from where the button is now, so moves from earlier cases do not
        // add up.
        row->setPosition(row->getPosition() + (c.at - dmtest::centreOf(main)));
        // clicksPlayed() returns the total so far and runs a frame to flush queued sounds, so the
        // case compares the difference: exactly one more click, even though the press did nothing.
        const size_t clicks = clicksPlayed();
        touchWidget(main, c.drag);
        EXPECT_TRUE(friendRequests().empty()) << c.what;
        EXPECT_EQ(clicksPlayed(), clicks + 1) << c.what;
    }
    // The row is still at height 600 from the last case. The same place without the drag sends the
    // request, which rules out the position as the cause.
    touchWidget(main);
    EXPECT_EQ(friendRequests().size(), 1u) << "between the bands";
}

TEST_F(MailBox, AcceptAllCarriesTheFirst255RequestsAndTheRestStayForTheNextAll) {
    std::vector<SFriendSpec> requests;
    for (uint64_t id = 1; id <= 600; ++id) requests.push_back({id, "R" + std::to_string(id)});
    // 600 requests go in as 20 packets of 30 records each, which the handler must add up rather
    // than replace.
    list(1, requests);
    CFriendMailLayer* box = openMail(1);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->list(1).size(), 600u);
    box->OnAll();
    ASSERT_EQ(friendRequests().size(), 1u);
    const Bytes payload = friendRequests()[0].payload;
    // One action byte and 255 ids of eight bytes make 2041 bytes; the other 345 requests are left
    // out.
    ASSERT_EQ(payload.size(), 1u + 8u * 255u);
    EXPECT_EQ(payload[0], 2);
    // Ids are sent low byte first, so one byte is enough to compare, but ids run to 600 and must
    // be cut to that byte: 300 would appear as 44.
    EXPECT_EQ(payload[1], box->list(1)[0]->GetUniqueID() & 0xff);
    // The last id sent is number 254 counted from zero, and its low byte stands at 1 + 8 * 254 =
    // 2033.
    EXPECT_EQ(payload[1 + 8 * 254], box->list(1)[254]->GetUniqueID() & 0xff);

    // The answer makes those 255 friends; the next "All" carries the following ones.
    Bytes reply{1, 255};
    for (size_t i = 0; i < 255; ++i) put64(reply, box->list(1)[i]->GetUniqueID());
    // Read before the reply is handled, because afterwards the first 255 entries are gone and this
    // request has moved to the front.
    const uint64_t next = box->list(1)[255]->GetUniqueID();
    receive(GameNet::NET_GS_FRIEND_HANDLE, reply);
    // 600 - 255 = 345 requests remain, still more than one request can carry, so the next "All" is
    // full again.
    ASSERT_EQ(box->list(1).size(), 345u);
    sent_.clear();
    box->OnAll();
    ASSERT_EQ(friendRequests().size(), 1u);
    EXPECT_EQ(friendRequests()[0].payload.size(), 1u + 8u * 255u);
    // The second batch starts exactly where the first one stopped, so no request is skipped or
    // sent twice.
    EXPECT_EQ(friendRequests()[0].payload[1], next & 0xff);
}

TEST_F(MailBox, AnUnreadRowOpensThePrivateChatAsTheMailBoxsWithTheFriendsId) {
    std::vector<std::pair<int, uint64_t>> opened;
    RegisterPopupFactory(kFriendMessagePopup, [&opened](const std::any& argument) {
        if (const auto* open = std::any_cast<SFriendMessageOpen>(&argument)) opened.emplace_back(open->iOpener, open->qwFriendId);
    });
    list(0, {{11, "Ada"}});
    // The unread mark is set before the box opens; it is what puts Ada on tab 0 and gives the test
    // a row to press.
    Data::g_player.GetFriend(11)->SetUnreadChat(1);
    CFriendMailLayer* box = openMail(0);
    ASSERT_NE(box, nullptr);
    touchWidget(rowWidget(rowOf(box, 11), FriendMailRowLayout::kMainBtn));
    // Opener 2 tells the chat window that it was called from the mail box; the friend list passes
    // 1.
    EXPECT_EQ(opened, (std::vector<std::pair<int, uint64_t>>{{2, 11}}));
    // Opening a chat is purely local here: the press sends no friend request.
    EXPECT_TRUE(friendRequests().empty());
}

}  // namespace
}  // namespace friendtest
