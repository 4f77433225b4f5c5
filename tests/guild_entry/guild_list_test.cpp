// The guild list: the list asked for on entry and shown in guild order with the first guild as
// the top row, the name search's limits, "more", the rows' apply button by join mode, and
// leaving, which empties the list and the typed name.
#include "UI/Guild/AllianceApplicationList.h"
#include "UI/Guild/AllianceApplyItemLayer.h"
#include "guild_fixture.h"

namespace guildtest {
namespace {

using ranktest::GuildReply;
using ranktest::SGuild;

// Drives the list screen with three sample guilds whose levels and member counts make the expected
// order differ from the order in which they are given.
class GuildList : public GuildTest {
protected:
    CAllianceApplicationList* openList() {
        CAllianceApplicationList* list = open<CAllianceApplicationList>(Game::UILT_AllianceApplicationList);
        // Entering puts up the waiting overlay. It is removed here so that a test's later overlay
        // check sees only the one its own action raised.
        RemoveNetDelayLayer();
        return list;
    }
    static CAllianceApplyItemLayer* row(CAllianceApplicationList* list, unsigned cell) {
        eng::TableViewCell* c = list->tableView()->cellAtIndex(cell);
        return c ? dynamic_cast<CAllianceApplyItemLayer*>(c->getChildByTag(CAllianceApplicationList::kRowTag)) : nullptr;
    }
    static std::string rowName(CAllianceApplyItemLayer* r) {
        auto* label = r ? LoginLayouts::Find<eng::ui::Label>(r->layoutRoot(), AllianceApplyItemLayout::kName) : nullptr;
        return label ? label->getStringValue() : "<none>";
    }

    const std::vector<SGuild> guilds_ = {
        {501, "Ashen", 3, 2, "Ardent", 10, 0, 2},
        {502, "Birch", 7, 3, "Brisk", 5, 0, 1},
        {503, "Cold", 12, 2, "Cinder", 20, 0, 2},
    };
};

TEST_F(GuildList, EnteringAsksForTheListWhoseFirstGuildIsTheTopRow) {
    // Opened directly and not through openList, because that helper takes away the overlay this
    // test wants to see.
    Game::CRootScene::OpenInterface(Game::UILT_AllianceApplicationList);
    auto* list = dynamic_cast<CAllianceApplicationList*>(g_pAllianceApplicationList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(sentCount(16, 2), 1);
    // The first request needs no argument, so its payload is empty.
    EXPECT_TRUE(last(16, 2).empty());
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    reply(16, 2, GuildReply(guilds_), GameNet::Recv_NET_GS_GUILD_ApplicationList);
    EXPECT_EQ(g_pNetDelayLayer, nullptr);
    ASSERT_EQ(list->tableView()->getCellCount(), 3u);
    // Bottom-up: the last cell is the top row. Level 3 first, then level 2 by members.
    EXPECT_EQ(rowName(row(list, 2)), "Birch");
    // Cold and Ashen are both level 2; Cold's 20 members beat Ashen's 10, so Cold stands above.
    EXPECT_EQ(rowName(row(list, 1)), "Cold");
    EXPECT_EQ(rowName(row(list, 0)), "Ashen");
    // Offsets grow upwards, which confirms that the highest cell index is drawn at the top.
    EXPECT_GT(list->tableView()->offsetFromIndex(2).y, list->tableView()->offsetFromIndex(0).y);
    ASSERT_NE(row(list, 2)->applyButton(), nullptr);
    EXPECT_TRUE(row(list, 2)->applyButton()->isTouchEnabled()) << "the guild list's rows apply";

    // A search reply replaces the list and does not add to it: three rows become one. The reply to
    // more, below, replaces it in the same way.
    reply(16, 23, GuildReply({guilds_[0]}), GameNet::Recv_NET_GS_GUILD_NameSearch);
    ASSERT_EQ(list->tableView()->getCellCount(), 1u);
    EXPECT_EQ(rowName(row(list, 0)), "Ashen");
    reply(16, 3, GuildReply({}), GameNet::Recv_NET_GS_GUILD_LIST_More);
    EXPECT_EQ(list->tableView()->getCellCount(), 0u) << "0 guilds empty the table";
    EXPECT_TRUE(list->guilds().empty());
}

TEST_F(GuildList, SearchSendsNamesUpTo24BytesAndOnlyValidText) {
    CAllianceApplicationList* list = openList();
    ASSERT_NE(list, nullptr);
    // The limit counts bytes, not characters. The last name ends with two bytes of a three-byte
    // character and is dropped silently, whereas the name that is too long gets a tip.
    const struct {
        std::string name;
        bool sent;
        std::string tip;
    } cases[] = {
        {std::string(24, 'b'), true, ""},
        {std::string(25, 'b'), false, Game::GameString(159)},
        {"", true, ""},  // an empty name goes out as well
        {"Ash\xE5\x9D", false, ""},
    };
    for (const auto& c : cases) {
        sent_.clear();
        clearTip();
        RemoveNetDelayLayer();
        list->SetInputText(c.name);
        list->SearchBtn();
        EXPECT_EQ(lastTip(), c.tip) << c.name;
        ASSERT_EQ(sentCount(16, 23), c.sent ? 1 : 0) << c.name;
        if (!c.sent) {
            // A refused name stays in the field so that the player can correct it; a sent one is
            // cleared.
            EXPECT_EQ(list->GetInputText(), c.name);
            continue;
        }
        Wire w;
        // As in founding, the name travels in a fixed field of 27 bytes, so an empty name still
        // makes a full payload.
        w.text(c.name, 27);
        EXPECT_EQ(last(16, 23), w.out) << c.name;
        EXPECT_NE(g_pNetDelayLayer, nullptr);
        EXPECT_EQ(list->GetInputText(), "");
    }
    sent_.clear();
    list->MoreBtn();
    EXPECT_EQ(sentCount(16, 3), 1);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
}

TEST_F(GuildList, RowsApplyByJoinModeAndLeavingEmptiesListAndName) {
    CAllianceApplicationList* list = openList();
    ASSERT_NE(list, nullptr);
    // Fills the list without a server reply. Birch sorts first, so guilds index 0 is cell 1 and
    // index 1 is cell 0: the cell is the count minus 1 minus the index.
    list->RecvMoreApplyInfo({ranktest::Guild(guilds_[0]), ranktest::Guild(guilds_[1])});
    // The top row: Birch, join mode 1, waits for the guild home.
    CAllianceApplyItemLayer* top = row(list, 1);
    ASSERT_NE(top, nullptr);
    top->BtnApply(eng::Vec2(100, 700));
    EXPECT_EQ(sentCount(16, 11), 1);
    EXPECT_EQ(GameNet::g_bSendAllianceInfoMsg, 1);
    EXPECT_NE(g_pNetDelayLayer, nullptr);
    // A guild of join mode 1 is not marked as applied, because the answer is expected to lead to
    // the guild home.
    EXPECT_EQ(list->guilds()[0].byApplied, 0);
    RemoveNetDelayLayer();
    // Ashen, join mode 2: applied at once, the second press revokes.
    CAllianceApplyItemLayer* low = row(list, 0);
    low->BtnApply(eng::Vec2(100, 500));
    EXPECT_EQ(list->guilds()[1].byApplied, 1);
    low->BtnApply(eng::Vec2(100, 500));
    // Counted after both presses and still 1, so only one of the two sends this request; the other
    // must not.
    EXPECT_EQ(sentCount(16, 12), 1);
    EXPECT_EQ(list->guilds()[1].byApplied, 0);
    EXPECT_EQ(picture(low->applyButton()), "json/texture/btn/btn_gonghui_003.png");

    list->SetInputText("Ash");
    Game::CRootScene::OpenInterface(Game::UILT_NotAllianceMember);
    // Read through the old pointer after leaving: the screen object stays alive and is emptied, so
    // the next visit cannot show stale guilds.
    EXPECT_TRUE(list->guilds().empty());
    EXPECT_EQ(list->tableView()->getCellCount(), 0u);
    EXPECT_EQ(list->GetInputText(), "");
    // The next visit asks again.
    sent_.clear();
    Game::CRootScene::OpenInterface(Game::UILT_AllianceApplicationList);
    EXPECT_EQ(sentCount(16, 2), 1);
}

}  // namespace
}  // namespace guildtest
