// Another player's lineup pop-up in the root scene on the sample tables: its three openers, what a
// slot shows for a hero, its buttons and its single instance.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UI/Common/CommonFunc.h"
#include "UI/Competition/CompetitionLayouts.h"
#include "UI/Competition/DeckHeroesLayer.h"
#include "UI/Home/SettingLayers.h"
#include "deck_fixture.h"
#include "engine/ui/image_view.h"

namespace competitiontest {
namespace {

using Competition::CDeckHeroesLayer;
using Competition::DeckHeroesLayer;
namespace L = DeckHeroesLayout;

// Builds the layout path panel/slot/child. Slots count from 1 while sDeck counts from 0, so deck
// entry 0 appears in slot 1.
std::string slotPath(int slot, int child) {
    return std::string(L::kDeckPanel) + "/" + std::to_string(slot) + "/" + std::to_string(child);
}

// The role id has eight different bytes, so the delete request would reveal a wrong byte order.
// One hero stands in the deck and the other slots stay empty.
GameNet::SSCFriendData friendRecord() {
    GameNet::SSCFriendData record;
    record.qwRoleId = 0x1122334455667788ull;
    setName(record.szName, "Friend");
    record.wLevel = 17;
    record.sDeck[0] = {30101, 0, 500};
    return record;
}

// Name, level and deck lie in the nested sBase here, unlike in a friend's record.
GameNet::SSAllianceMemberData memberRecord() {
    GameNet::SSAllianceMemberData member;
    setName(member.sBase.szName, "Member");
    member.sBase.wLevel = 23;
    member.sBase.sDeck[0] = {30101, 0, 500};
    return member;
}

class DeckHeroes : public DeckTest {
protected:
    // Null while no pop-up is open. It is looked up anew on each call, so it follows the pop-up
    // through closing and reopening within one test.
    eng::ui::Widget* root() const { return DeckHeroesLayer() ? DeckHeroesLayer()->getLayoutRoot() : nullptr; }
    eng::ui::Widget* deleteButton() const { return LoginLayouts::FindWidget(root(), L::kDeleteBtn); }
    eng::ui::Widget* at(int slot, int child) const { return LoginLayouts::FindWidget(root(), slotPath(slot, child)); }
    std::string pictureOf(int slot) const {
        auto* picture = dynamic_cast<eng::ui::ImageView*>(at(slot, L::kSlotPicture));
        return picture ? picture->getTextureFile() : "<none>";
    }
};

TEST_F(DeckHeroes, EachOpenerFillsItsRecordOnItsNodeAndOnlyAFriendMayShowDelete) {
    GameNet::SRankBaseInfo rank;
    setName(rank.szName, "Ranked");
    rank.wLevel = 31;
    // The rank opener is handed no total, so its 1234 is the sum 1000 + 234 over the record's
    // heroes. The friend and member openers get the value as an argument.
    putRankHero(rank, 0, 30101, 0, 1000);
    putRankHero(rank, 12, 30101, 0, 234);  // a bench hero: counted, not shown
    const GameNet::SSCFriendData pal = friendRecord();
    const GameNet::SSAllianceMemberData member = memberRecord();

    // The member opener alone puts its pop-up on the first node, and a friend shows the delete
    // button only when the last argument is true.
    const struct {
        const char* opener;
        std::function<void()> open;
        const char* name;
        const char* level;
        const char* battleValue;
        bool deleteShown;
        bool firstNode;
    } cases[] = {
        {"rank", [&] { Competition::showCompetitionDeckHeroesInfo(&rank); }, "Ranked", "31", "1234", false, false},
        {"friend, delete", [&] { Competition::showFriendDeckHeroesInfo(&pal, 777, true); }, "Friend", "17", "777", true,
         false},
        {"friend", [&] { Competition::showFriendDeckHeroesInfo(&pal, 777, false); }, "Friend", "17", "777", false, false},
        {"member", [&] { Competition::showAllianceDeckHeroesInfo(&member, 888); }, "Member", "23", "888", false, true},
    };
    // Each pass must end with the pop-up closed, as another opening is ignored while one stands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        c.open();
        ASSERT_NE(DeckHeroesLayer(), nullptr);
        EXPECT_EQ(g_pDeckHeroesLayer, DeckHeroesLayer());
        EXPECT_EQ(count<CDeckHeroesLayer>(c.firstNode ? scene_->getFirstNode() : scene_->getSecondNode()), 1);
        EXPECT_EQ(text(root(), L::kName), c.name);
        EXPECT_EQ(text(root(), L::kLevel), c.level);
        EXPECT_EQ(text(root(), L::kBattleValue), c.battleValue);
        ASSERT_NE(deleteButton(), nullptr);
        EXPECT_EQ(deleteButton()->isVisible(), c.deleteShown);
        EXPECT_EQ(deleteButton()->isTouchEnabled(), c.deleteShown);
        EXPECT_TRUE(at(1, L::kSlotName)->isVisible());
        EXPECT_FALSE(at(2, L::kSlotName)->isVisible()) << "an empty slot shows nothing";
        EXPECT_FALSE(at(2, L::kSlotPicture)->isVisible());
        EXPECT_FALSE(at(2, L::kSlotPlus)->isVisible());
        g_pDeckHeroesLayer->CloseLayer();  // as the friend-removal reply closes it
        // The pointers are checked after a frame, in which the closed pop-up can be taken down.
        frame(0.05f);
        EXPECT_EQ(DeckHeroesLayer(), nullptr);
        EXPECT_EQ(g_pDeckHeroesLayer, nullptr);
    }
    Competition::showCompetitionDeckHeroesInfo(nullptr);
    Competition::showFriendDeckHeroesInfo(nullptr, 1, true);
    Competition::showAllianceDeckHeroesInfo(nullptr, 1);
    EXPECT_EQ(DeckHeroesLayer(), nullptr) << "no record, no pop-up";
}

TEST_F(DeckHeroes, ASlotShowsQualityPlusAndTheRolesOwnPictureAndNameForTheMainRole) {
    GameNet::SSCFriendData record = friendRecord();
    // With gender 1 both the main role's slot and the head show m_a_0006, and the slot's name
    // comes from the record.
    record.byGender = 1;
    record.sDeck[0] = {20001, 0, 1};   // the main role
    record.sDeck[1] = {30101, 0, 1};   // evolution 0: grey, +0
    record.sDeck[2] = {30101, 2, 1};   // evolution 2: quality 3, +2
    record.sDeck[3] = {30101, 99, 1};  // no evolution row: as evolution 0
    record.sDeck[4] = {65000, 1, 1};   // no hero row: the plus still follows the evolution
    Competition::showFriendDeckHeroesInfo(&record, 5, false);
    ASSERT_NE(DeckHeroesLayer(), nullptr);

    // Quality is evolution plus 1 in these rows: 0 gives 1, 1 gives 2 and 2 gives 3. Evolution 99
    // has no row and falls back to 0, so it prints +0. Hero 65000 has no row, so its picture and
    // name stay empty while +1 still shows.
    const struct {
        int slot;
        const char* picture;
        const char* name;
        int quality;
        const char* plus;
    } cases[] = {
        {1, "json/texture/monster/a/m_a_0006.png", "Friend", 1, "+0"},
        {2, "json/texture/monster/a/m_a_0011.png", "Bram", 1, "+0"},
        {3, "json/texture/monster/a/m_a_0011.png", "Bram", 3, "+2"},
        {4, "json/texture/monster/a/m_a_0011.png", "Bram", 1, "+0"},
        {5, "", "", 2, "+1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(pictureOf(c.slot), c.picture);
        EXPECT_EQ(text(root(), slotPath(c.slot, L::kSlotName)), c.name);
        EXPECT_EQ(text(root(), slotPath(c.slot, L::kSlotPlus)), c.plus);
        // The expected colour comes from GetQualityColor, so the test checks which quality was
        // chosen and not fixed colour numbers.
        const eng::Color3B colour = GetQualityColor(c.quality);
        const eng::Color3B shown = at(c.slot, L::kSlotPlus)->getColor();
        EXPECT_EQ(shown.r, colour.r);
        EXPECT_EQ(shown.g, colour.g);
        EXPECT_EQ(shown.b, colour.b);
    }
    EXPECT_NE(at(3, L::kSlotPicture)->getChildWidgetByTag(kQualityPicTag), nullptr);
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(LoginLayouts::FindWidget(root(), L::kHead))->getTextureFile(),
              "json/texture/monster/a/m_a_0006.png");
    EXPECT_TRUE(consoleHas("create now!"));
}

TEST_F(DeckHeroes, ASecondOpeningIsIgnored) {
    const GameNet::SSCFriendData pal = friendRecord();
    const GameNet::SSAllianceMemberData member = memberRecord();
    Competition::showFriendDeckHeroesInfo(&pal, 1, true);
    Competition::showAllianceDeckHeroesInfo(&member, 2);
    // An empty record is enough, as this opening must not get as far as showing it.
    GameNet::SRankBaseInfo rank;
    Competition::showCompetitionDeckHeroesInfo(&rank);
    EXPECT_EQ(text(root(), L::kName), "Friend");
    // Both nodes are counted, because the member's pop-up would go to the first one.
    EXPECT_EQ(count<CDeckHeroesLayer>(scene_->getSecondNode()) + count<CDeckHeroesLayer>(scene_->getFirstNode()), 1);
}

TEST_F(DeckHeroes, DeleteAsksForTheStoredFriendAndKeepsThePopUpCloseDestroysIt) {
    const GameNet::SSCFriendData pal = friendRecord();
    Competition::showFriendDeckHeroesInfo(&pal, 1, true);
    // sent_ is not emptied between this press and the confirmation's OK, so the count of 1 below
    // covers both.
    press(deleteButton());
    frame(0.05f);
    ASSERT_NE(g_pDeleteFriendTipsLayer, nullptr);
    EXPECT_NE(DeckHeroesLayer(), nullptr) << "stays open under the confirmation";
    press(LoginLayouts::FindWidget(g_pDeleteFriendTipsLayer->getLayoutRoot(), SettingLayout::kDeleteFriendOk));
    frame(0.05f);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, 9);
    EXPECT_EQ(sent_[0].id, 8);
    // The friend's role id, lowest byte first, as given in the record at opening.
    EXPECT_EQ(sent_[0].payload, (std::vector<uint8_t>{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));

    // Neither the confirmation nor the request closes the pop-up, so its own close button is still
    // there to press.
    press(LoginLayouts::FindWidget(root(), L::kCloseBtn));
    frame(0.05f);
    EXPECT_EQ(DeckHeroesLayer(), nullptr);
    EXPECT_EQ(g_pDeckHeroesLayer, nullptr);
    EXPECT_EQ(count<CDeckHeroesLayer>(scene_->getSecondNode()), 0);
}

}  // namespace
}  // namespace competitiontest
