// The event rank list opened by the ranking replies, one row a frame, and the wizard rank
// rewards' band layout on the sample award table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/role/Player.h"
#include "UI/Activity/KillBossData.h"
#include "UI/Common/GameStringFormat.h"
#include "UI/EventRank/EventRankLayouts.h"
#include "UI/EventRank/EventRankScreens.h"
#include "UI/EventRank/EventWizardRankLayer.h"
#include "UI/EventRank/EventWizardRankRewardLayer.h"
#include "UI/Seams/PopupRegistry.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scroll_widgets.h"
#include "engine/ui/text_widgets.h"
#include "rank_list/rank_fixture.h"
#include "test_support/layout_lookups.h"

namespace eventranktest {
namespace {

using namespace Dunmarrow;
using ranktest::SRole;

std::string textAt(eng::ui::Widget* root, const char* path) {
    auto* label = LoginLayouts::Find<eng::ui::Label>(root, path);
    return label ? label->getStringValue() : std::string("<none>");
}
// A missing widget counts as not shown, so a false result does not tell hidden from absent. The
// layout lookup test is the one that checks the widgets exist.
bool shownAt(eng::ui::Widget* root, const char* path) {
    eng::ui::Widget* w = LoginLayouts::FindWidget(root, path);
    return w && w->isVisible();
}

// Builds n entries with ids from 1000 and names from Role0, each at level 20 with value 500. The
// row checks below rely on those two numbers.
std::vector<SRole> roles(int n) {
    std::vector<SRole> out;
    for (int i = 0; i < n; ++i) out.push_back({static_cast<uint64_t>(1000 + i), "Role" + std::to_string(i), 0, 20, 500});
    return out;
}

// Fixture that drives the event rank list the way the game does: it prepares the shared ranking
// data, feeds a reply to a packet handler and then steps frames, since rows appear only as frames
// run.
class EventRankTest : public ranktest::RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        // Registered after the base setup and before any reply, because the replies open the list
        // through these screens.
        RegisterEventRankScreens();
    }
    void TearDown() override {
        // Clears the shared boss record that a test may have filled, so its damage value does not
        // reach the next test.
        CKillBossData::ShareData()->initializeData();
        RankTest::TearDown();
    }
    // The ranking request's kind chosen as its screen chooses it, then the reply.
    CEventWizardRankLayer* answer(int kind, const std::vector<SRole>& list, int32_t own,
                                  void (*handler)(Net::_SNetPacket*) = &GameNet::Recv_NET_GS_RANK_KILL_BOSS_HURT) {
        // The kind and purpose must be set before the reply arrives, because they decide which
        // list it feeds. Purpose 0 lets the event list open, while RANK_LIST_FOR_ALL keeps it
        // shut. The old entries of this kind are cleared so that the rows come from this reply.
        CRankListData* ranks = CRankListData::ShareData();
        ranks->setRankType(kind);
        ranks->setRankListPurpose(0);
        ranks->clearRankData(kind);
        reply(13, 5, ranktest::ListReply(list, own), handler);
        // Returns whichever list is open after the reply, which may be one opened by an earlier
        // call, or null when none is open.
        return dynamic_cast<CEventWizardRankLayer*>(g_EventWizardRankLayer);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(1.0f / 60);
    }
    static eng::ui::Widget* row(CEventWizardRankLayer* layer, int i) { return layer->getListView()->getItem(i); }
};

TEST_F(EventRankTest, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(EventRankLayouts::AllLayoutLookups()));
}

TEST_F(EventRankTest, EmptyRankingShowsTheTopAndStopsOnTheFirstFrame) {
    GameNet::_SKillBossSelfInfo record;
    // The damage is stored low byte first from offset 52: 0x39 then 0x30 reads as 0x3039, which is
    // 12345.
    record.byData[52] = 0x39;  // damage 12345
    record.byData[53] = 0x30;
    CKillBossData::ShareData()->initializeSelfInfo(record);
    CEventWizardRankLayer* layer = answer(RLT_TITANS, {}, 17);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getType(), WIZARD_RANK_KILL_BOSS);
    EXPECT_EQ(layer->getParent(), scene_->getSecondNode());
    eng::ui::Widget* root = layer->getLayoutRoot();
    EXPECT_EQ(textAt(root, EventRankLayout::kValue), "12345");
    EXPECT_EQ(textAt(root, EventRankLayout::kOwnRank), "17");
    EXPECT_EQ(LoginLayouts::Find<eng::ui::ImageView>(root, EventRankLayout::kTypePicture)->getTextureFile(),
              EventRankLayout::kTypePictures[1]);
    // Even an empty list starts out updating. It takes one frame to find that there is nothing to
    // build and to stop.
    EXPECT_TRUE(layer->isUpdating());
    frames(1);
    EXPECT_FALSE(layer->isUpdating());
    EXPECT_EQ(layer->getListView()->getItems().size(), 0u);
}

TEST_F(EventRankTest, RowsAreBuiltOneAFrame) {
    CEventWizardRankLayer* layer = answer(RLT_TITANS, roles(20), 3);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getListView()->getItems().size(), 0u) << "nothing is built in the opening frame";
    // After frame f exactly f rows exist, and the list is still updating through row 19. The
    // twentieth frame both builds the last row and ends the updating, with no extra frame needed.
    for (int f = 1; f <= 19; ++f) {
        frames(1);
        ASSERT_EQ(layer->getBuiltRows(), f);
        ASSERT_TRUE(layer->isUpdating());
    }
    frames(1);
    EXPECT_EQ(layer->getBuiltRows(), 20);
    EXPECT_FALSE(layer->isUpdating());
    // Further frames must not add rows once the updating has ended.
    frames(3);
    EXPECT_EQ(layer->getListView()->getItems().size(), 20u);
    // Places 1 to 9 and from 10 on sit at their own x; types 1 and 2 show the value as it stands.
    EXPECT_EQ(textAt(row(layer, 0), EventRankLayout::kRowName), "Role0");
    EXPECT_EQ(textAt(row(layer, 19), EventRankLayout::kRowValue), "500");
    EXPECT_EQ(textAt(row(layer, 0), EventRankLayout::kRowLevel), "lv:20");
    EXPECT_EQ(textAt(row(layer, 0), EventRankLayout::kRowTitle), Game::GameString(131));
    EXPECT_FALSE(shownAt(row(layer, 0), EventRankLayout::kRowWizardTime));
    EXPECT_FALSE(shownAt(row(layer, 0), EventRankLayout::kRowWizardCaption));
}

TEST_F(EventRankTest, WizardValueSplitsIntoPointsAndBestTime) {
    // The heading takes the player's own score from the player data, not from the reply. 777
    // differs from the row's 1200, so a mix-up would show.
    Data::g_player.GetMutablePlayerData().dwWizardScore = 777;
    // The high 32 bits hold the points and the low 32 bits the time in thousandths: 1200 and
    // 65432, which the row shows as 65.432.
    const uint64_t value = (uint64_t{1200} << 32) | 65432u;
    CEventWizardRankLayer* layer = answer(RLT_MAGIC, {{1, "Wren", 1, 33, value}}, 1, &GameNet::Recv_NET_GS_RANK_WIZARD);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getType(), WIZARD_RANK_WIZARD);
    EXPECT_EQ(textAt(layer->getLayoutRoot(), EventRankLayout::kValue), "777");
    frames(2);
    eng::ui::Widget* first = row(layer, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textAt(first, EventRankLayout::kRowValue), "1200");
    EXPECT_EQ(textAt(first, EventRankLayout::kRowWizardTime), Game::FormatGameString(88, {65.432}));
    EXPECT_TRUE(shownAt(first, EventRankLayout::kRowWizardTime));
    EXPECT_EQ(textAt(first, EventRankLayout::kRowTitle), Game::GameString(104));
    auto* head = LoginLayouts::Find<eng::ui::Button>(first, EventRankLayout::kRowHead);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getNormalTexture(), "json/texture/monster/a/m_a_0006.png");
}

TEST_F(EventRankTest, ServerNamesShowTheirValidPrefixOrKeepTheLayoutText) {
    // The literal is split because a hex escape takes in every hex digit after it, and the c and d
    // would be read as part of \xff.
    SRole bad{1, std::string("Ab\xff") + "cd", 0, 5, 9};
    SRole empty{2, "", 0, 5, 8};
    SRole full{3, std::string(24, 'x'), 0, 5, 7};  // the reply terminates it inside its field
    CEventWizardRankLayer* layer = answer(RLT_BRAVE, {bad, empty, full}, 2, &GameNet::Recv_NET_GS_RANK_ADVENTURE);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getType(), WIZARD_RANK_CRAZY_ADVENTURE);
    // Three rows need three frames; the fourth is spare.
    frames(4);
    EXPECT_EQ(textAt(row(layer, 0), EventRankLayout::kRowName), "Ab");
    EXPECT_EQ(textAt(row(layer, 1), EventRankLayout::kRowName), "Name");  // the layout's own text
    // Of the 24 characters sent, 23 are shown, as the last gives way to the terminator.
    EXPECT_EQ(textAt(row(layer, 2), EventRankLayout::kRowName), std::string(23, 'x'));
}

TEST_F(EventRankTest, SecondRankingReplyOpensNoSecondListAndCloseClearsThePointer) {
    CEventWizardRankLayer* layer = answer(RLT_TITANS, roles(2), 1);
    ASSERT_NE(layer, nullptr);
    // The second reply carries three roles instead of two, yet the same layer comes back and the
    // node still has one child.
    EXPECT_EQ(answer(RLT_TITANS, roles(3), 1), layer);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 1u);
    // Closing clears the global pointer at once, but the node leaves its parent only when the next
    // frame runs. That is why the pointer is checked before the frame and the child count after
    // it.
    layer->OnClose();
    EXPECT_EQ(g_EventWizardRankLayer, nullptr);
    frames(1);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 0u);
    ASSERT_NE(answer(RLT_TITANS, roles(1), 1), nullptr) << "a closed list lets the next reply open one";
}

TEST_F(EventRankTest, TypeOutsideItsRangeIsShownAsTheWorldBossList) {
    CEventWizardRankLayer* layer = CEventWizardRankLayer::create();
    ASSERT_NE(layer, nullptr);
    // Values below and above the range all fall back to the same type, so a bad type cannot pick a
    // picture outside the table.
    for (int type : {-1, 3, 100}) {
        layer->initializeLayer(type);
        EXPECT_EQ(layer->getType(), WIZARD_RANK_KILL_BOSS) << type;
    }
    // This layer was never added to a parent, so draining the pool drops its last reference. Its
    // destruction clears the global pointer, and the local pointer must not be used afterwards.
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(g_EventWizardRankLayer, nullptr);
}

TEST_F(EventRankTest, RankListPurposeKeepsTheReplyAwayFromTheEventList) {
    // The steps are written out here because answer() would set the purpose to 0. The type and
    // handler match those that open the event list elsewhere, leaving the purpose as the only
    // difference.
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(RLT_TITANS);
    ranks->setRankListPurpose(RANK_LIST_FOR_ALL);
    reply(13, 5, ranktest::ListReply(roles(1), 1), &GameNet::Recv_NET_GS_RANK_KILL_BOSS_HURT);
    EXPECT_EQ(g_EventWizardRankLayer, nullptr);
}

// ---- the wizard rank rewards

class EventRankRewardTest : public EventRankTest {
protected:
    CEventWizardRankRewardLayer* openRewards() {
        // A function that returns a value cannot use the ASSERT macros, so a failed open is
        // recorded here and the caller checks for null.
        EXPECT_TRUE(OpenPopup(kEventWizardRankRewardPopup));
        auto& children = scene_->getSecondNode()->getChildren();
        // The newest child of the second node is taken as the pop-up; the result is null when the
        // node is empty or that child is of another type.
        return children.empty() ? nullptr : dynamic_cast<CEventWizardRankRewardLayer*>(children.back());
    }
    // The digit numbers a row holds, left to right.
    static std::vector<eng::ui::ImageView*> numbers(eng::ui::Widget* row) {
        std::vector<eng::ui::ImageView*> out;
        for (eng::Node* child : row->getChildren()) {
            auto* image = dynamic_cast<eng::ui::ImageView*>(child);
            // The digit images are told from the row's other pictures by a negative tag and a
            // small scale. They are drawn at 0.65, so the 0.7 limit lies just above them; changing
            // that scale or tagging them would break this filter.
            if (image && image->getTag() < 0 && image->getScaleX() < 0.7f) out.push_back(image);
        }
        return out;
    }
};

// The width is digits * 38 * 0.65 + 20, so 1 and 9 both give 44.7, 10 gives 69.4 and 100 gives
// 94.1. The pair 9 and 10 guards the step to a second digit.
TEST_F(EventRankRewardTest, NumberWidthCountsDecimalDigits) {
    struct {
        int n;
        float width;
    } cases[] = {{1, 38 * 0.65f + 20}, {9, 38 * 0.65f + 20}, {10, 2 * 38 * 0.65f + 20}, {100, 3 * 38 * 0.65f + 20}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CEventWizardRankRewardLayer::getNumWidth(c.n, 38, 0.65f), c.width) << c.n;
}

TEST_F(EventRankRewardTest, BandsAreLaidOutByKindOneRowAFrame) {
    CEventWizardRankRewardLayer* layer = openRewards();
    ASSERT_NE(layer, nullptr);
    // The row count is known before any row is built, so it can set how many frames to run.
    const int rows = layer->getRowCount();
    ASSERT_GE(rows, 4) << "the sample table: 1-1, 2-3, 4-10 and a last row";
    // One frame short of the full count the list must still be updating; the next frame builds the
    // last row and stops it.
    frames(rows - 1);
    EXPECT_TRUE(layer->isUpdating());
    frames(1);
    EXPECT_FALSE(layer->isUpdating());
    eng::ui::ListView* list = layer->getListView();
    ASSERT_EQ(static_cast<int>(list->getItems().size()), rows);
    using namespace EventRankRewardLayout;

    // 1-1: one number, the dash hidden, the suffix at 140.
    eng::ui::Widget* one = list->getItem(0);
    // First and last place are equal here, so the number is drawn once.
    EXPECT_EQ(numbers(one).size(), 1u);
    EXPECT_FALSE(shownAt(one, kRowDash));
    EXPECT_FLOAT_EQ(LoginLayouts::FindWidget(one, kRowSuffix)->getPositionX(), 140);

    // 4-10: both numbers with the dash between them.
    eng::ui::Widget* band = list->getItem(2);
    const std::vector<eng::ui::ImageView*> both = numbers(band);
    ASSERT_EQ(both.size(), 2u);
    eng::ui::Widget* dash = LoginLayouts::FindWidget(band, kRowDash);
    EXPECT_TRUE(dash->isVisible());
    // With widths 44.7 for 4 and 69.4 for 10, the first number stands at 80, the dash at 124.7,
    // the second number at 144.7 and the suffix at 224.1. Each position depends on the widths
    // before it, so a wider first number moves everything to its right.
    const float w1 = CEventWizardRankRewardLayer::getNumWidth(4, 38, 0.65f);
    const float w2 = CEventWizardRankRewardLayer::getNumWidth(10, 38, 0.65f);
    EXPECT_FLOAT_EQ(both[0]->getPositionX(), 80);
    EXPECT_FLOAT_EQ(dash->getPositionX(), 80 + w1);
    EXPECT_FLOAT_EQ(both[1]->getPositionX(), 80 + w1 + 20);
    EXPECT_FLOAT_EQ(LoginLayouts::FindWidget(band, kRowSuffix)->getPositionX(), 80 + w1 + 20 + w2 + 10);

    // The table's last row: its first number, the dash hidden and the "and above" picture.
    eng::ui::Widget* last = list->getItem(rows - 1);
    EXPECT_EQ(numbers(last).size(), 1u);
    EXPECT_FALSE(shownAt(last, kRowDash));
    EXPECT_FLOAT_EQ(LoginLayouts::FindWidget(last, kRowSuffix)->getPositionX(), 190);
    // The picture is looked for by its texture file among all the row's children, and one match is
    // enough.
    bool more = false;
    for (eng::Node* child : last->getChildren()) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(child);
        more = more || (image && image->getTextureFile() == kLastRowPicture);
    }
    EXPECT_TRUE(more);

    // Rewards: row 0 has two entries (kinds 4 and 2) at x = 115 and 236.
    int rewards = 0;
    for (eng::Node* child : one->getChildren()) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(child);
        // Reward pictures are recognised by their height of 99 in the row. The counter doubles as
        // the index for the expected x, so the children must come in left-to-right order: 115,
        // then 115 + 121 = 236.
        if (image && image->getPositionY() == 99) {
            EXPECT_FLOAT_EQ(image->getPositionX(), 115 + 121 * rewards);
            ++rewards;
        }
    }
    EXPECT_EQ(rewards, 2);
    layer->OnClose();
    frames(1);
    EXPECT_EQ(scene_->getSecondNode()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace eventranktest
