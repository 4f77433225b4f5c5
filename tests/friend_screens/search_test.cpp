// The friend search: the batch request and its two-part answer, the name search and the GM
// command line, "add", and no row or input answer outliving what it shows.
#include "Platform/PlatformBridge.h"
#include "UI/Friend/FriendLayouts.h"
#include "UI/Friend/FriendSearchItemLayer.h"
#include "UI/Friend/FriendSearchLayer.h"
#include "friend_fixture.h"
#include "engine/director.h"
#include "java/java_side.h"

namespace friendtest {
namespace {

using LoginLayouts::FindWidget;
using namespace FriendSearchLayout;

// Drives the search pop-up with queued server answers and simulated taps, then checks what was
// sent, which tip shows and what the rows hold. Each test starts with openWithBatch, which sends
// the batch request and feeds both parts of the answer; rowOf and addBtn then lead from a
// candidate id to its row and button. Outgoing requests gather in sent_, so a test that counts
// later traffic clears it once the pop-up is open. Closing is followed by a frame before the tests
// look at what is left.
class FriendSearch : public FriendTest {
protected:
    // The batch request and its two-part answer: Eadric 31, then Fenna 32.
    CFriendSearchLayer* openWithBatch() {
        // The request alone opens the pop-up, before any answer has come. The flag tells the parts
        // apart: false for the first, true for the one that ends the batch.
        SendRandomSearchFriendCmd();
        frame(0.01f);
        batch(false, {{31, "Eadric"}});
        batch(true, {{32, "Fenna", 0, 0, 1}});
        frame(0.01f);
        return g_pFriendSearchLayer;
    }
    static CFriendSearchItemLayer* rowOf(CFriendSearchLayer* box, uint64_t id) {
        // Rows are matched by candidate id, not by position, so the tests don't depend on the
        // order of the table. A row whose candidate is gone is passed over.
        for (int i = 0; i < Data::getSearchRandomFriendsSum(); ++i) {
            auto* row = rowAt<CFriendSearchItemLayer>(box->table(), static_cast<unsigned>(i));
            if (row && row->candidate() && row->candidate()->GetUniqueID() == id) return row;
        }
        return nullptr;
    }
    static eng::ui::Widget* addBtn(CFriendSearchItemLayer* row) {
        return row ? FindWidget(row->getLayoutRoot(), FriendMailRowLayout::kMainBtn) : nullptr;
    }
    static void typeText(CFriendSearchLayer* box, const std::string& text) {
        // Writes the label that InputText reads, which skips the platform's input dialog. The
        // label must exist, as the result of Find is used unchecked.
        LoginLayouts::Find<eng::ui::Label>(box->getLayoutRoot(), kInputLabel)->setText(text);
    }
};

TEST_F(FriendSearch, TheBatchRequestOpensThePopUpAndItsTwoPartAnswerFillsIt) {
    CFriendSearchLayer* box = openWithBatch();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(sentOf(9, GameNet::NET_GS_FRIEND_SEARCH_RANDOM).size(), 1u);
    EXPECT_TRUE(sentOf(9, GameNet::NET_GS_FRIEND_SEARCH_RANDOM)[0].payload.empty());
    EXPECT_EQ(box->table()->getTag(), CFriendSearchLayer::kTableTag);
    EXPECT_EQ(box->numberOfCellsInTableView(nullptr), 2u);
    CFriendSearchItemLayer* fenna = rowOf(box, 32);
    ASSERT_NE(fenna, nullptr);
    EXPECT_EQ(labelText(fenna->getLayoutRoot(), FriendMailRowLayout::kName), "Fenna");
    EXPECT_EQ(labelText(fenna->getLayoutRoot(), FriendMailRowLayout::kLevel), "lv.20");
    // Candidates are shown in the same row layout as friend mail, so the refuse button is there
    // but has to be hidden.
    EXPECT_FALSE(FindWidget(fenna->getLayoutRoot(), FriendMailRowLayout::kRefuseBtn)->isVisible());
    EXPECT_EQ(labelText(box->getLayoutRoot(), kFriendCount), "0/20");
    EXPECT_FALSE(FindWidget(box->getLayoutRoot(), kInputField)->isVisible());
}

TEST_F(FriendSearch, TheTypedTextGoesOutAsAGmCommandOrANameSearch) {
    list(0, {{11, "Ada"}});
    const std::string longName(30, 'n');
    // The name field is 24 bytes with room for a closing zero, so 23 bytes of text fit. Cutting
    // this name at 23 would split the two-byte character; it is dropped whole and 22 bytes go out.
    const std::string cutInside = std::string(22, 'a') + "\xc3\xa9";  // 24 bytes, the last character two
    // The 4-byte prefix and 4,091 letters make 4,095 bytes, 4,096 with the closing zero that a GM
    // command carries. At this length nothing is sent.
    const std::string gmLong = "/gm " + std::string(4091, 'x');      // 4,095 bytes
    const struct {
        uint8_t gm;
        std::string text;
        int type, id;          // 0: nothing sent
        std::string sent;      // the text as it goes out (a name in its 24-byte field)
        bool tip59;
    } cases[] = {
        {1, "/gm x", 3, 1, "/gm x", false},
        {0, "/gm x", 9, 2, "/gm x", false},
        {1, "/gmx", 9, 2, "/gmx", false},
        {1, "/gm ", 9, 2, "/gm ", false},
        {1, "Marsh", 0, 0, "", true},
        {1, "Ada", 0, 0, "", true},
        {0, longName, 9, 2, std::string(23, 'n'), false},
        {0, cutInside, 9, 2, std::string(22, 'a'), false},
        {1, gmLong, 0, 0, "", false},
        {1, "", 0, 0, "", false},
        {1, "bad\xff", 0, 0, "", false},
        {1, "/gm \xc3", 0, 0, "", false},
    };
    for (const auto& c : cases) {
        // The GM flag decides how "/gm x" is read: with 1 it goes out as a command, with 0 as a
        // name search. The flag alone is not enough, since "/gmx" and "/gm " stay name searches.
        setRole(30, c.gm);
        CFriendSearchLayer* box = openWithBatch();
        ASSERT_NE(box, nullptr);
        sent_.clear();
        // Wipes the last tip, or tip 59 from one case would still be showing in the next.
        scene_->ShowTips("");
        typeText(box, c.text);
        box->SearchBtn();
        const std::string what = c.text.substr(0, 32) + " gm " + std::to_string(c.gm);
        if (c.type == 0) {
            // Text that is turned down stays in the box, so the player can correct it.
            EXPECT_TRUE(sent_.empty()) << what;
            EXPECT_EQ(box->InputText(), c.text) << what;
        } else {
            ASSERT_EQ(sent_.size(), 1u) << what;
            EXPECT_EQ(sent_[0].type, c.type) << what;
            EXPECT_EQ(sent_[0].id, c.id) << what;
            Bytes expected(c.sent.begin(), c.sent.end());
            // A name is padded with zeros to its full field, so "/gmx" goes out as 4 bytes and 20
            // zeros. A command has no fixed size: "/gm x" is 5 bytes and one zero.
            if (c.type == 9) expected.resize(24, 0);
            else expected.push_back(0);
            EXPECT_EQ(sent_[0].payload, expected) << what;
            // A name search empties the box; a GM command keeps its text.
            EXPECT_EQ(box->InputText(), c.type == 9 ? "" : c.text) << what;
        }
        EXPECT_EQ(lastTip() == Game::GameString(59), c.tip59) << what;
        box->OnClose();
        frame(0.01f);
    }
}

TEST_F(FriendSearch, AddSendsOnceShowsTip60AndMarksTheCandidateEvenWhenAlreadyAFriend) {
    CFriendSearchLayer* box = openWithBatch();
    ASSERT_NE(box, nullptr);
    sent_.clear();
    eng::ui::Widget* add = addBtn(rowOf(box, 31));
    dmtest::tapCentre(add);
    // The first tap has already disabled the button, so the second must not send another request.
    dmtest::tapCentre(add);
    ASSERT_EQ(sentOf(9, GameNet::NET_GS_FRIEND_ADD).size(), 1u);
    Bytes id;
    put64(id, 31);
    EXPECT_EQ(sentOf(9, GameNet::NET_GS_FRIEND_ADD)[0].payload, id);
    EXPECT_EQ(lastTip(), Game::GameString(60));
    EXPECT_FALSE(add->isTouchEnabled());
    EXPECT_EQ(dynamic_cast<eng::ui::Button*>(add)->getNormalTexture(), "json/texture/btn/btn_haoyou_027.png");
    EXPECT_EQ(rowOf(box, 31)->candidate()->GetRequestSent(), 1);
    // A refill keeps the mark.
    box->RefreshInfo();
    // The button is looked up again because a refill may build new rows. The mark survives since
    // it is kept on the candidate, not only on the widget.
    EXPECT_FALSE(addBtn(rowOf(box, 31))->isTouchEnabled());

    // Fenna became a friend meanwhile: no request, but the same mark and tip.
    list(0, {{32, "Fenna"}});
    scene_->ShowTips("");
    sent_.clear();
    touchWidget(addBtn(rowOf(box, 32)));
    EXPECT_TRUE(sent_.empty());
    EXPECT_EQ(lastTip(), Game::GameString(60));
    EXPECT_FALSE(addBtn(rowOf(box, 32))->isTouchEnabled());
}

TEST_F(FriendSearch, WithTheConnectionDownAddAndAnotherBatchChangeNothing) {
    CFriendSearchLayer* box = openWithBatch();
    ASSERT_NE(box, nullptr);
    // The connection drops only after the batch has arrived, so there are candidates on show that
    // a failed request could lose.
    connected_ = false;
    sent_.clear();
    eng::ui::Widget* add = addBtn(rowOf(box, 31));
    touchWidget(add);
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(add->isTouchEnabled());
    EXPECT_EQ(rowOf(box, 31)->candidate()->GetRequestSent(), 0);
    SendRandomSearchFriendCmd();
    EXPECT_TRUE(sent_.empty());
    // A request that goes out frees the old candidates at once. The connection therefore has to be
    // checked before that step, or the pop-up would be emptied with no answer on its way.
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 2) << "the shown batch stays";
    EXPECT_EQ(GameNet::g_iGameNetStatus, 3);
}

TEST_F(FriendSearch, ANewBatchWhileOneShowsEmptiesTheRowsAndALateTapReachesNothing) {
    CFriendSearchLayer* box = openWithBatch();
    ASSERT_NE(box, nullptr);
    CFriendSearchItemLayer* row = rowOf(box, 31);
    ASSERT_NE(row, nullptr);
    // Keeps the row alive after the table lets go of it, so that the late tap below lands on a
    // real object. The release further down balances it.
    row->retain();
    eng::ui::Widget* add = addBtn(row);
    sent_.clear();
    SendRandomSearchFriendCmd();  // the old candidates are freed before the answer comes
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 0);
    EXPECT_EQ(box->numberOfCellsInTableView(nullptr), 0u);
    EXPECT_EQ(consoleCount("{CFriendSearchLayer}: create now!"), 1) << "the open pop-up is reused";
    // The row must drop its pointer when the candidates are freed. With no candidate, the tap
    // finds nobody to add and sends nothing.
    EXPECT_EQ(row->candidate(), nullptr);
    touchWidget(add);
    EXPECT_TRUE(sentOf(9, GameNet::NET_GS_FRIEND_ADD).empty());
    row->release();

    // Closing empties the results.
    batch(true, {{33, "Gwen"}});
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 1);
    box->OnClose();
    frame(0.01f);
    EXPECT_EQ(g_pFriendSearchLayer, nullptr);
    EXPECT_EQ(Data::getSearchRandomFriendsSum(), 0);
}

TEST_F(FriendSearch, TheInputDialogsTextReachesTheLabelOnTheNextFrameAndNeverAClosedPopUp) {
    CFriendSearchLayer* box = openWithBatch();
    ASSERT_NE(box, nullptr);
    javaside::JavaSide::instance().install("com/cobbleweir/quillon/tolve", "GetInputString", "()Ljava/lang/String;",
                                           [](const javaside::Args&) { return javaside::Value::string("Fenna"); });
    box->OnInputBtn();
    ASSERT_TRUE(Platform::hasInputInfoCallback());
    Platform::takeInputInfoCallback()();
    // Running the callback only hands the text over; the label changes in the next frame.
    EXPECT_EQ(box->InputText(), "");
    frame(0.01f);
    EXPECT_EQ(box->InputText(), "Fenna");

    // Closes the pop-up while the dialog is still waiting. The callback must go with it, or a late
    // answer would reach a layer that no longer exists.
    box->OnInputBtn();
    box->OnClose();
    frame(0.01f);
    EXPECT_FALSE(Platform::hasInputInfoCallback());
}

TEST_F(FriendSearch, WhileOpenItSwallowsTheTouchesItsWidgetsLeaveAndClosedItLeavesNothingBehind) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // Taken before the pop-up opens, as the baseline for the check at the end.
    const size_t handlersBefore = touches->handlerCount();
    CFriendSearchLayer* box = openWithBatch();
    ASSERT_NE(box, nullptr);
    eng::Touch t;
    t.begin(0, eng::Vec2(5, 5));
    // Claiming the touch keeps it from whatever lies under the pop-up.
    EXPECT_TRUE(box->onTouchBegan(&t));
    // A row made after the pop-up opened still gets its touch.
    batch(true, {{34, "Hal"}});
    sent_.clear();
    dmtest::tapCentre(addBtn(rowOf(box, 34)));
    EXPECT_EQ(sentOf(9, GameNet::NET_GS_FRIEND_ADD).size(), 1u);
    EXPECT_TRUE(touches->hasHandler(box));

    // Leaves a dialog pending, so closing by the button is also shown to drop the callback.
    box->OnInputBtn();
    dmtest::tapCentre(FindWidget(box->getLayoutRoot(), kCloseBtn));  // its own button comes first
    frame(0.01f);
    EXPECT_EQ(g_pFriendSearchLayer, nullptr);
    EXPECT_EQ(touches->handlerCount(), handlersBefore) << "no touch handler left";
    EXPECT_FALSE(Platform::hasInputInfoCallback());
}

}  // namespace
}  // namespace friendtest
