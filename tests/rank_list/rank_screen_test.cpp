// The rank screen: each kind's list asked for once a visit, the arena rows without a value, the
// guild kind through the guild rows in rank order, the own rank and value pictures and the footer
// by kind, the rank numbers and a watch on a record the list no longer holds.
#include "Data/role/Player.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Guild/AllianceApplyItemLayer.h"
#include "UI/Guild/GuildLayouts.h"
#include "UI/Rank/RankLayouts.h"
#include "UI/Rank/RankListItemLayer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_widgets.h"
#include "rank_fixture.h"
#include "test_support/layout_lookups.h"

namespace ranktest {
namespace {

// Both lists stand in rank order, since ListReply numbers roles by position. Role 90001 is third
// here and second in the star list, the same own ranks that the tests pass with them.
const std::vector<SRole> kValueRoles = {{91001, "Ardent", 0, 55, 98000}, {91002, "Brisk", 1, 52, 87500},
                                        {90001, "Marsh", 0, 40, 61000}};
const std::vector<SRole> kStarRoles = {{91003, "Cinder", 1, 48, 240}, {90001, "Marsh", 0, 40, 96}};

// Another screen to leave the rank screen for.
class OtherScreen : public CGameBaseLayer {
public:
    static OtherScreen* create() { return eng::createAutoreleased<OtherScreen>(); }
};

class RankScreen : public RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        // The home page is replaced by an empty screen, so a test can leave the rank screen
        // without building the real page.
        Game::RegisterInterfaceFactory(Game::UILT_HomePage, [] { return static_cast<eng::Node*>(OtherScreen::create()); });
    }
    CRankListLayer* openWithValueList() {
        CRankListLayer* screen = open();
        // Opening through open() sends no battle-value request of its own, so the reply is fed in
        // directly. The sent list is still empty afterwards.
        reply(13, 8, ListReply(kValueRoles, 3), &GameNet::Recv_NET_GS_RANK_BATTLEVALUE);
        return screen;
    }
    // The row sits inside the table cell as a child with a fixed tag. A missing table or cell
    // gives null.
    static eng::Node* rowAt(CRankListLayer* screen, unsigned i) {
        eng::TableViewCell* cell = screen->tableView() ? screen->tableView()->cellAtIndex(i) : nullptr;
        return cell ? cell->getChildByTag(CRankListLayer::kRowTag) : nullptr;
    }
    // Gives null for a guild row, which is of another class; the guild test looks its widgets up
    // by itself.
    static eng::ui::Widget* rankWidget(eng::Node* row, const char* path) {
        auto* rankRow = dynamic_cast<CRankListItemLayer*>(row);
        return rankRow ? LoginLayouts::FindWidget(rankRow->getLayoutRoot(), path) : nullptr;
    }
    static std::string text(eng::ui::Widget* widget) {
        if (auto* label = dynamic_cast<eng::ui::Label*>(widget)) return label->getStringValue();
        if (auto* atlas = dynamic_cast<eng::ui::LabelAtlas*>(widget)) return atlas->getStringValue();
        return "<none>";
    }
    static eng::ui::Widget* top(CRankListLayer* screen, const char* path) {
        return LoginLayouts::FindWidget(screen->getLayoutRoot(), path);
    }
    static std::string picture(eng::ui::Widget* widget) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(widget);
        return image ? image->getTextureFile() : "<none>";
    }
};

// Checks the lookup tables against the layouts on their own, so a missing widget is reported here
// by itself and not only as a failed row text elsewhere.
TEST_F(RankScreen, LayoutsHoldEveryWidgetTheCodeLooksUp) {
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(RankLayouts::AllLayoutLookups()));
    ASSERT_NO_FATAL_FAILURE(dmtest::expectLayoutsHoldLookups(GuildLayouts::AllLayoutLookups()));
}

TEST_F(RankScreen, TheBattleValueReplyFillsTheRowsAndTheOwnRank) {
    CRankListLayer* screen = openWithValueList();
    ASSERT_NE(screen, nullptr);
    // One cell for each of the three roles in the reply.
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->tableView()), 3u);
    eng::Node* first = rowAt(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getPositionX(), CRankListLayer::kRowX);
    EXPECT_EQ(text(rankWidget(first, RankListItemLayout::kName)), "Ardent");
    EXPECT_EQ(text(rankWidget(first, RankListItemLayout::kLevel)), "Lv.55");
    EXPECT_EQ(text(rankWidget(first, RankListItemLayout::kValue)), "98000");
    EXPECT_EQ(text(rankWidget(first, RankListItemLayout::kCaption)), Game::GameString(158));
    // The second role has look 1, and this is the head picture for it; the arena test expects the
    // same picture for its own role with look 1.
    EXPECT_EQ(picture(rankWidget(rowAt(screen, 1), RankListItemLayout::kHead)), "json/texture/monster/a/m_a_0006.png");
    EXPECT_EQ(text(top(screen, RankListLayout::kOwnRank)), "3");
    // Only the button of the kind being shown is lit.
    EXPECT_EQ(screen->kindButton(RLT_VALUE)->getBrightStyle(), eng::ui::BrightStyle::Highlight);
    EXPECT_EQ(screen->kindButton(RLT_MISSION_STAR)->getBrightStyle(), eng::ui::BrightStyle::Normal);
}

TEST_F(RankScreen, StarsPressedTwiceAskOnceAndAgainAfterLeavingAndComingBack) {
    CRankListLayer* screen = openWithValueList();
    ASSERT_NE(screen, nullptr);
    screen->BtnMissionStar();
    EXPECT_EQ(sentCount(13, 7), 1);
    // The wait layer comes up with the request, through the delay hook set by the fixture.
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    reply(13, 7, ListReply(kStarRoles, 2), &GameNet::Recv_NET_GS_RANK_TASK);
    screen->BtnMissionStar();
    // The count is still 1 after the second press: once a reply has filled the kind's list, the
    // button shows it without asking.
    EXPECT_EQ(sentCount(13, 7), 1) << "the cached list shows";
    EXPECT_EQ(text(rankWidget(rowAt(screen, 0), RankListItemLayout::kName)), "Cinder");
    EXPECT_EQ(text(rankWidget(rowAt(screen, 0), RankListItemLayout::kCaption)), Game::GameString(153));
    EXPECT_EQ(text(top(screen, RankListLayout::kOwnRank)), "2");

    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    // Leaving resets the kind and the purpose in the shared data, so the next visit starts afresh.
    EXPECT_EQ(CRankListData::ShareData()->getRankType(), RLT_NONE);
    EXPECT_EQ(CRankListData::ShareData()->getRankListPurpose(), 0);
    open();
    // The same object comes back. Its memory of what was already asked must therefore be reset on
    // leaving or opening; the constructor won't run again.
    EXPECT_EQ(dynamic_cast<CRankListLayer*>(g_pRankListLayer), screen) << "the root scene keeps the screen";
    screen->BtnMissionStar();
    // The count runs from the start of the test, so 2 means one request in each visit.
    EXPECT_EQ(sentCount(13, 7), 2);
}

TEST_F(RankScreen, WithTheConnectionDownACachedListStillShowsAndARequestChangesNothing) {
    CRankListLayer* screen = openWithValueList();
    ASSERT_NE(screen, nullptr);
    screen->BtnMissionStar();
    reply(13, 7, ListReply(kStarRoles, 2), &GameNet::Recv_NET_GS_RANK_TASK);
    // Back to battle value, so the refused presses below have a known kind to stay on. The star
    // list is cached by now.
    screen->BtnValue();
    sent_.clear();
    connected_ = false;
    // Set to 0 before each press, so the 3 found afterwards must come from that press.
    GameNet::g_iGameNetStatus = 0;
    for (int kind : {RLT_TITANS, RLT_GONGHUI}) {
        if (kind == RLT_TITANS)
            screen->BtnTitans();
        else
            screen->BtnGongHui();
        // The kind must not change before the request can go out, or the screen would show a list
        // that never arrives.
        EXPECT_EQ(CRankListData::ShareData()->getRankType(), RLT_VALUE) << kind;
        EXPECT_EQ(GameNet::g_iGameNetStatus, 3) << kind;
        GameNet::g_iGameNetStatus = 0;
    }
    // A refused guild press must not switch guild mode on either; later guild lists would then go
    // to the wrong screen.
    EXPECT_EQ(GameNet::g_bAllianceRankInfo, 0);
    screen->BtnMissionStar();
    EXPECT_EQ(CRankListData::ShareData()->getRankType(), RLT_MISSION_STAR) << "its list needs no server";
    EXPECT_TRUE(sent_.empty());
}

TEST_F(RankScreen, TheArenaKindShowsRankNameLevelAndHeadWithoutValueOrCaption) {
    CRankListLayer* screen = openWithValueList();
    ASSERT_NE(screen, nullptr);
    screen->BtnCompetition();
    ASSERT_EQ(sentCount(13, 3), 1);
    // The own rank of 9 lies outside the two roles sent. It comes from the end of the reply and
    // not from a search of the rows.
    reply(13, 3, ListReply({{71, "Top", 1, 60, 5}, {72, "Next", 0, 58, 4}}, 9), &GameNet::Recv_NET_GS_RANK_ARENA_TOP);
    ASSERT_EQ(screen->numberOfCellsInTableView(screen->tableView()), 2u);
    eng::Node* row = rowAt(screen, 0);
    EXPECT_EQ(text(rankWidget(row, RankListItemLayout::kRank)), "1");
    EXPECT_EQ(text(rankWidget(row, RankListItemLayout::kName)), "Top");
    EXPECT_EQ(text(rankWidget(row, RankListItemLayout::kLevel)), "Lv.60");
    EXPECT_EQ(picture(rankWidget(row, RankListItemLayout::kHead)), "json/texture/monster/a/m_a_0006.png");
    // The reply does carry the values 5 and 4; this kind hides them together with the caption.
    EXPECT_FALSE(rankWidget(row, RankListItemLayout::kValue)->isVisible());
    EXPECT_FALSE(rankWidget(row, RankListItemLayout::kCaption)->isVisible());
    EXPECT_EQ(text(top(screen, RankListLayout::kOwnRank)), "9");
    // Back to a kind with a value: a row shows it again.
    screen->BtnValue();
    // A row that was hidden for the arena has to be switched on again, so filling a row must set
    // the visibility both ways.
    EXPECT_TRUE(rankWidget(rowAt(screen, 0), RankListItemLayout::kValue)->isVisible());
}

TEST_F(RankScreen, TheGuildKindReachesTheRankScreenInRankOrderAndBattleValueThenShowsItsCache) {
    RecordingGuildList guildList;
    // The recorder lives on this test's stack, and the fixture's tear-down clears the pointer.
    g_pAllianceApplicationList = &guildList;
    CRankListLayer* screen = openWithValueList();
    ASSERT_NE(screen, nullptr);
    screen->BtnGongHui();
    EXPECT_EQ(sentCount(16, 2), 1);
    // This flag sends the guild list reply to the rank screen. The same message, 16 and 2,
    // otherwise serves the guild list screen.
    EXPECT_EQ(GameNet::g_bAllianceRankInfo, 1);
    reply(16, 2,
          GuildReply({{501, "Ashen", 3, 2, "Ardent", 10, 0, 2}, {502, "Birch", 7, 3, "Brisk", 5, 0, 1},
                      {503, "Cold", 12, 2, "Cinder", 20, 1, 2}}),
          &GameNet::Recv_NET_GS_GUILD_ApplicationList);
    EXPECT_EQ(guildList.lists, 0) << "not the guild list screen";
    ASSERT_EQ(screen->numberOfCellsInTableView(screen->tableView()), 3u);
    // The reply's order is Ashen, Birch, Cold. Birch leads with level 3; Cold and Ashen both have
    // level 2, and Cold's 20 members come before Ashen's 10.
    const char* order[] = {"Birch", "Cold", "Ashen"};
    for (unsigned i = 0; i < 3; ++i) {
        auto* row = dynamic_cast<CAllianceApplyItemLayer*>(rowAt(screen, i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(text(LoginLayouts::FindWidget(row->layoutRoot(), AllianceApplyItemLayout::kName)), order[i]);
        // The rank shown is the place after sorting, so Ashen, first in the reply, gets 3.
        EXPECT_EQ(text(LoginLayouts::FindWidget(row->layoutRoot(), AllianceApplyItemLayout::kRank)), std::to_string(i + 1));
        EXPECT_FALSE(row->applyButton()->isVisible()) << "no apply button on the rank list";
    }
    // This reply carries no own rank or value, so that whole part of the screen is hidden along
    // with the footer.
    for (const char* path : {RankListLayout::kOwnRankGroup, RankListLayout::kOwnRank, RankListLayout::kOwnValuePic,
                             RankListLayout::kOwnValue, RankListLayout::kFooter})
        EXPECT_FALSE(top(screen, path)->isVisible()) << path;

    screen->BtnValue();
    EXPECT_EQ(sentCount(13, 8), 0) << "the opening's list is never asked again";
    // Going back to another kind ends guild mode at once.
    EXPECT_EQ(GameNet::g_bAllianceRankInfo, 0);
    EXPECT_EQ(text(rankWidget(rowAt(screen, 0), RankListItemLayout::kName)), "Ardent");
    // Out of guild mode a guild list goes to the guild list screen again.
    reply(16, 2, GuildReply({}), &GameNet::Recv_NET_GS_GUILD_ApplicationList);
    EXPECT_EQ(guildList.lists, 1);
    // Leaving in guild mode leaves it.
    screen->BtnGongHui();
    // Guild mode was switched on again just above, so this shows that leaving the screen clears it
    // even when no reply came.
    Game::CRootScene::OpenInterface(Game::UILT_HomePage);
    EXPECT_EQ(GameNet::g_bAllianceRankInfo, 0);
}

TEST_F(RankScreen, TheOwnValuePictureAndTheFooterByKind) {
    CRankListLayer* screen = openWithValueList();
    ASSERT_NE(screen, nullptr);
    const struct {
        int kind;
        const char* valuePicture;  // null: hidden with the value
        const char* footer;        // null: hidden
    } cases[] = {
        {RLT_VALUE, "json/texture/pic/pic_new_phb_002.png", nullptr},
        {RLT_MISSION_STAR, "json/texture/pic/pic_wuxing_001.png", nullptr},
        {RLT_COMPETITION, nullptr, "json/texture/pic/pic_paihangbang_009_001.png"},
        {RLT_MAGIC, "json/texture/pic/pic_paihangbang_010.png", "json/texture/pic/pic_paihangbang_009.png"},
        {RLT_BRAVE, "json/texture/pic/pic_wuxing_001.png", "json/texture/pic/pic_paihangbang_009_002.png"},
        {RLT_TITANS, "json/texture/pic/pic_paihangbang_010_001.png", "json/texture/pic/pic_paihangbang_009_003.png"},
    };
    Data::g_player.GetMutablePlayerData().dwWizardScore = 777;
    for (const auto& c : cases) {
        // The kind is set without pressing a button, so nothing is requested. InitRankTableView
        // then redraws everything that depends on the kind, even with an empty list.
        CRankListData::ShareData()->setRankType(c.kind);
        screen->InitRankTableView();
        EXPECT_TRUE(top(screen, RankListLayout::kOwnRank)->isVisible()) << c.kind;
        // The value and its picture are hidden or shown together; the arena is the one kind in
        // this table without them.
        EXPECT_EQ(top(screen, RankListLayout::kOwnValuePic)->isVisible(), c.valuePicture != nullptr) << c.kind;
        EXPECT_EQ(top(screen, RankListLayout::kOwnValue)->isVisible(), c.valuePicture != nullptr) << c.kind;
        // A null entry means hidden, and it can't be compared with a string.
        if (c.valuePicture) {
            EXPECT_EQ(picture(top(screen, RankListLayout::kOwnValuePic)), c.valuePicture) << c.kind;
        }
        EXPECT_EQ(top(screen, RankListLayout::kFooter)->isVisible(), c.footer != nullptr) << c.kind;
        if (c.footer) {
            EXPECT_EQ(picture(top(screen, RankListLayout::kFooter)), c.footer) << c.kind;
        }
    }
    // The loop ended on another kind, so this one is selected and drawn again before its number is
    // read.
    CRankListData::ShareData()->setRankType(RLT_MAGIC);
    screen->InitRankTableView();
    EXPECT_EQ(text(top(screen, RankListLayout::kOwnValue)), "777");
    Data::g_player.GetMutablePlayerData().dwWizardScore = 0;
}

TEST_F(RankScreen, RowsNumberOneToTwentyInTheRankAtlas) {
    CRankListData* ranks = CRankListData::ShareData();
    ranks->setRankType(RLT_VALUE);
    // No screen is opened here: the rows read the shared list directly, and 20 records fill it to
    // its limit.
    for (uint64_t id = 1; id <= 20; ++id) ranks->setRankData(Record({id, "R", 0, 1, id}));
    for (int i = 0; i < 20; ++i) {
        CRankListItemLayer* row = CRankListItemLayer::create();
        ASSERT_NE(row, nullptr);
        // The row takes an index from 0 and shows the rank from 1, so index 19 reads "20". That
        // also covers numbers of two digits.
        row->InitItemInfo(i);
        auto* atlas = dynamic_cast<eng::ui::LabelAtlas*>(LoginLayouts::FindWidget(row->getLayoutRoot(), RankListItemLayout::kRank));
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->getStringValue(), std::to_string(i + 1));
        EXPECT_EQ(atlas->getCharMapFile(), RankPictures::kRankCharMap);
    }
    // The rows are autoreleased and were never added to a parent, so draining the pool frees them
    // now and not at some later point.
    eng::AutoreleasePool::instance().drain();
}

TEST_F(RankScreen, AWatchOnARecordTheListNoLongerHoldsDoesNothing) {
    CRankListLayer* screen = openWithValueList();
    ASSERT_NE(screen, nullptr);
    // The row remembers index 2. Nothing reloads the table below, so it stays in place while the
    // list shrinks to one record.
    auto* third = dynamic_cast<CRankListItemLayer*>(rowAt(screen, 2));
    ASSERT_NE(third, nullptr);
    // A shorter list under the row, before the table reloads.
    CRankListData::ShareData()->clearRankData(RLT_VALUE);
    CRankListData::ShareData()->setRankData(Record({91001, "Ardent", 0, 55, 98000}));
    // The index is looked up when the button is pressed. Past the end of the list that gives null,
    // and the press must stop there.
    third->BtnWatch();
    EXPECT_EQ(Competition::DeckHeroesLayer(), nullptr);
    // Index 0 still has a record, so the same button opens the deck screen. This shows that the
    // first press did nothing because of its missing record.
    auto* first = dynamic_cast<CRankListItemLayer*>(rowAt(screen, 0));
    ASSERT_NE(first, nullptr);
    first->BtnWatch();
    EXPECT_NE(Competition::DeckHeroesLayer(), nullptr);
}

}  // namespace
}  // namespace ranktest
