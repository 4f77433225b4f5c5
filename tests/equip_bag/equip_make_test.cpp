// The soul tab's Make: the button by pile, the (15,6) request and its reply (the pile looked up
// again, the new piece, the award fly-in, the soul table's place kept), and the replies that
// find nothing to act on.
#include <gtest/gtest.h>

#include "Event/EventMsg.h"
#include "GameLogic/Net/GameNetManager.h"
#include "engine/ui/button.h"
#include "engine/ui/text_widgets.h"
#include "equip_bag_fixture.h"

namespace equipbagtest {
namespace {

using LoginLayouts::Find;
using LoginLayouts::FindWidget;

// Drives the soul tab from the player's touch to the server's reply. The touch produces a request
// that the tests read back as bytes, and the reply is played by calling
// ReceiveCreateEquipFromServer directly with a chosen unique id.
class EquipMake : public EquipBagTest {
protected:
    void SetUp() override {
        EquipBagTest::SetUp();
        // The compose count comes from the staff's own table row, so the pile sizes below follow
        // the sample data instead of a fixed number.
        need_ = Data::EquipRowPiecesToCompose(Data::EquipRow(kStaff));
        // A fatal failure in SetUp keeps the test body from running. That matters because with a
        // need of 0, the "one fewer" pile of -1 would become 4294967295 when cast to uint32_t.
        ASSERT_GT(need_, 0) << "the sample equipment rows give their souls a compose count";
    }
    // Reaches the soul tab by tapping it as a player would. A null bag is passed on for the caller
    // to assert.
    CEquipListLayer* openSouls() {
        CEquipListLayer* bag = openBag();
        if (bag) tap(FindWidget(bag->getLayoutRoot(), EquipListLayout::kSoulTab));
        return bag;
    }
    // Finds a row by the base id of its pile. The conditions run in order: the cell must hold a
    // row and the row a pile before the id is read.
    static CEquipSoulListItem* rowOf(CEquipListLayer* bag, int equipId) {
        for (unsigned i = 0; i < bag->souls().size(); ++i)
            if (auto* row = itemAt<CEquipSoulListItem>(bag->soulTable(), i); row && row->soul() && row->soul()->GetID() == equipId)
                return row;
        return nullptr;
    }
    static eng::ui::Button* makeButton(CEquipSoulListItem* row) {
        return Find<eng::ui::Button>(row->layoutRoot(), EquipSoulItemLayout::kMakeBtn);
    }
    // The request carries the base id as two bytes, low byte first. 40001 is 0x9C41 and becomes
    // 0x41, 0x9C. The form holds for ids up to 65535.
    static std::vector<uint8_t> idBytes(int id) { return {static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)}; }

    int need_ = 0;
};

TEST_F(EquipMake, TheMakeButtonFollowsThePile) {
    // The boundary from both sides: a pile equal to the need is enough, and one soul less is not.
    const struct {
        const char* name;
        int extra;
        bool touchable;
        const char* texture;
    } cases[] = {{"exactly the need", 0, true, EquipBagPictures::kMakeReady},
                 {"one fewer", -1, false, EquipBagPictures::kMakeGrey}};
    for (const auto& c : cases) {
        Data::g_player.Release();
        Data::g_player.Init();
        sent_.clear();
        ASSERT_NE(addSouls(kStaff, static_cast<uint32_t>(need_ + c.extra)), nullptr) << c.name;
        CEquipListLayer* bag = openSouls();
        ASSERT_NE(bag, nullptr);
        // The red mark on the tab and the button on the row follow the same condition, so both are
        // compared with one flag.
        EXPECT_EQ(FindWidget(bag->getLayoutRoot(), EquipListLayout::kSoulTabRed)->isVisible(), c.touchable) << c.name;
        CEquipSoulListItem* row = rowOf(bag, kStaff);
        ASSERT_NE(row, nullptr) << c.name;
        eng::ui::Button* make = makeButton(row);
        ASSERT_NE(make, nullptr);
        EXPECT_EQ(make->isTouchEnabled(), c.touchable) << c.name;
        EXPECT_EQ(make->getNormalTexture(), c.texture) << c.name;
        EXPECT_EQ(Find<eng::ui::Label>(row->layoutRoot(), EquipSoulItemLayout::kHeld)->getStringValue(),
                  std::to_string(need_ + c.extra))
            << c.name;
        EXPECT_EQ(Find<eng::ui::Label>(row->layoutRoot(), EquipSoulItemLayout::kNeeded)->getStringValue(),
                  std::to_string(need_))
            << c.name;
        // The grey button is tapped as well, to show that it sends no request and leaves nothing
        // pending.
        tap(make);
        EXPECT_EQ(requests(15, 6).size(), c.touchable ? 1u : 0u) << c.name;
        EXPECT_EQ(bag->HasPendingSoul(), c.touchable) << c.name;
        // The first case leaves a make pending. Releasing the bag means the second case starts
        // from a new one, where a pending soul could only come from its own tap.
        Game::CRootScene::ReleaseInterface(Game::UILT_EquipList);
        frame(0.01f);
    }
}

// Runs a whole make with a pile of exactly the needed size, so that spending it removes the pile
// and its row while the player is looking at another part of the table.
TEST_F(EquipMake, MakingFromTheLastSoulsBuildsThePieceRemovesThePileAndKeepsTheTablesPlace) {
    // Enough other piles that the soul table scrolls.
    const int others[] = {40002, 40003, 40006, 40007, 40008, 40010, 40011, 40012};
    for (int id : others) ASSERT_NE(addSouls(id, 1), nullptr);
    ASSERT_NE(addSouls(kStaff, static_cast<uint32_t>(need_)), nullptr);
    CEquipListLayer* bag = openSouls();
    ASSERT_NE(bag, nullptr);
    CTableViewEX* table = bag->soulTable();
    ASSERT_EQ(table->getCellCount(), 9u);
    // Eight filler piles and the staff make nine cells, and index 8, the last, is at the top of
    // the screen.
    CEquipSoulListItem* row = itemAt<CEquipSoulListItem>(table, 8);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->soul()->GetID(), kStaff) << "the makeable pile sorts to the top";
    tap(makeButton(row));
    // Comparing the whole list checks the number of requests and their content at once: one
    // message holding nothing but the base id.
    ASSERT_EQ(requests(15, 6), (std::vector<std::vector<uint8_t>>{idBytes(kStaff)}));
    // The player scrolls down before the reply comes.
    const eng::Vec2 place(0, table->minContainerOffset().y + 200);
    // 200 above the minimum is a place the table would not return to by itself, so a reload that
    // jumped back to the start would be noticed. Passing false moves the table at once, without an
    // animation still running when the reply comes.
    table->setContentOffset(place, false);

    // The eight bytes all differ, so an id that was cut to 32 bits or had its halves swapped would
    // not be found again.
    const uint64_t newId = 0x0102030405060708ull;
    bag->ReceiveCreateEquipFromServer(newId);
    Data::CEquip* piece = Data::g_player.GetEquip(newId);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetBaseID(), kStaff);
    EXPECT_EQ(piece->GetEnhanceLevel(), 0);
    EXPECT_EQ(piece->GetRefineLevel(), 0);
    EXPECT_EQ(piece->GetOwner(), nullptr);
    EXPECT_EQ(Data::g_player.GetTheDebrisForIdAndType(Data::kDebrisEquip, kStaff), nullptr) << "the pile is spent";
    EXPECT_EQ(bag->souls().size(), 8u);
    EXPECT_EQ(table->getCellCount(), 8u);
    // The offset is compared as an absolute value and not as a distance from the minimum, because
    // the minimum itself moves when the table loses a row.
    EXPECT_EQ(table->getContentOffset().y, place.y);
    EXPECT_EQ(rowOf(bag, kStaff), nullptr);
    EXPECT_FALSE(bag->HasPendingSoul());
    // The equipment list and its count are brought up to date although the soul tab is the one on
    // screen.
    ASSERT_EQ(bag->equips().size(), 1u);
    EXPECT_EQ(Find<eng::ui::Label>(bag->getLayoutRoot(), EquipListLayout::kCount)->getStringValue(),
              "1/" + std::to_string(Data::g_player.GetEquipBagCapacity()));
    const auto flies = doorsNamed(kDropItemFlyPopup);
    ASSERT_EQ(flies.size(), 1u);
    const auto entries = std::any_cast<std::vector<GameNet::SShowRaiseHero>>(flies[0]->argument);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].byKind, 3);
    EXPECT_EQ(entries[0].wId, kStaff);
    EXPECT_EQ(entries[0].dwCount, 1u);

    // A second reply finds nothing pending.
    bag->ReceiveCreateEquipFromServer(newId + 1);
    // The second reply uses an id the player does not hold, so the piece is missing because
    // nothing is pending and not because a duplicate was refused.
    EXPECT_EQ(Data::g_player.GetEquip(newId + 1), nullptr);
    EXPECT_EQ(doorsNamed(kDropItemFlyPopup).size(), 1u);
}

TEST_F(EquipMake, AReplyThatFindsNoPendingPileChangesNothing) {
    // Two ways for a reply to come to nothing: no request was made, or the pile has gone in the
    // meantime.
    const struct {
        const char* name;
        bool send;
        bool spendPileFirst;
    } cases[] = {{"nothing sent", false, false}, {"the pile went before the reply", true, true}};
    for (const auto& c : cases) {
        Data::g_player.Release();
        Data::g_player.Init();
        doors_.clear();
        Data::CDebrisItem* pile = addSouls(kStaff, static_cast<uint32_t>(need_ + 1));
        ASSERT_NE(pile, nullptr);
        CEquipListLayer* bag = openSouls();
        ASSERT_NE(bag, nullptr);
        if (c.send) touchAt(rowOf(bag, kStaff), makeButton(rowOf(bag, kStaff)), eng::Vec2(400, 600));
        // The pile goes while the request is out. The reply has to look it up again by id and find
        // nothing; a pointer remembered from the touch would no longer be valid.
        if (c.spendPileFirst) Data::g_player.DestoryOneDebris(pile);
        bag->ReceiveCreateEquipFromServer(900);
        EXPECT_EQ(Data::g_player.GetEquip(900), nullptr) << c.name;
        EXPECT_TRUE(doorsNamed(kDropItemFlyPopup).empty()) << c.name;
        // In the second case a make was pending before the reply, so this also checks that a
        // failed reply clears it and does not block the next make.
        EXPECT_FALSE(bag->HasPendingSoul()) << c.name;
        Game::CRootScene::ReleaseInterface(Game::UILT_EquipList);
        frame(0.01f);
    }
}

// The souls are paid when the reply arrives, whether or not the player can take the new piece.
TEST_F(EquipMake, APieceThePlayerRefusesIsDroppedAndThePileStillSpent) {
    ASSERT_NE(addSouls(kStaff, static_cast<uint32_t>(need_ + 2)), nullptr);
    CEquipListLayer* bag = openSouls();
    ASSERT_NE(bag, nullptr);
    touchAt(rowOf(bag, kStaff), makeButton(rowOf(bag, kStaff)), eng::Vec2(400, 600));
    // The reply names a unique id the player already holds.
    Data::CEquip* held = addPiece(kAxe, 555);
    ASSERT_NE(held, nullptr);
    // The player refuses a second piece with id 555. The axe must remain under that id and the
    // piece count must stay at 1.
    bag->ReceiveCreateEquipFromServer(555);
    EXPECT_EQ(Data::g_player.GetEquip(555), held);
    EXPECT_EQ(Data::g_player.GetObjectCount(Data::ET_EQUIP), 1u);
    Data::CDebrisItem* pile = Data::g_player.GetTheDebrisForIdAndType(Data::kDebrisEquip, kStaff);
    ASSERT_NE(pile, nullptr);
    // The pile held need + 2 and the make took the need, which leaves 2. The pile survives, so its
    // row must still point to it after the reload.
    EXPECT_EQ(pile->GetPileNum(), 2);
    EXPECT_EQ(rowOf(bag, kStaff)->soul(), pile);
}

TEST_F(EquipMake, MakeWithTheConnectionDownOnlyRaisesTheDisconnectEvent) {
    ASSERT_NE(addSouls(kStaff, static_cast<uint32_t>(need_)), nullptr);
    CEquipListLayer* bag = openSouls();
    ASSERT_NE(bag, nullptr);
    // The connection is marked down and the status set to 0 after the bag is open, so the 3
    // checked below can only come from the touch.
    connected_ = false;
    GameNet::g_iGameNetStatus = 0;
    // The event list is emptied just before the touch, which makes the expected count of 2 exact.
    EventSystem::clearEventMsgList();
    EventSystem::initializeEventMsgFunction();
    touchAt(rowOf(bag, kStaff), makeButton(rowOf(bag, kStaff)), eng::Vec2(400, 600));
    EXPECT_TRUE(requests(15, 6).empty());
    // A request that could not be sent must not be remembered, or a later reply would be matched
    // with it.
    EXPECT_FALSE(bag->HasPendingSoul());
    EXPECT_EQ(GameNet::g_iGameNetStatus.load(), 3);
    EXPECT_EQ(EventSystem::pendingEventMsgCount(), 2) << "the click, then the disconnect event";
}

TEST_F(EquipMake, TheSoulPicturesOpenTheBaseRowsDetail) {
    ASSERT_NE(addSouls(kAxe, 1), nullptr);
    CEquipListLayer* bag = openSouls();
    ASSERT_NE(bag, nullptr);
    CEquipSoulListItem* row = rowOf(bag, kAxe);
    ASSERT_NE(row, nullptr);
    touchAt(row, FindWidget(row->layoutRoot(), EquipSoulItemLayout::kPicture), eng::Vec2(300, 600));
    const auto opens = doorsNamed(kEquipDetailInfoPopup);
    ASSERT_EQ(opens.size(), 1u);
    const auto open = std::any_cast<SEquipDetailOpen>(opens[0]->argument);
    // A pile of souls is not a piece and has no equipment row to redraw, so both pointers are null
    // and the base row alone tells the pop-up what to show.
    EXPECT_EQ(open.item, nullptr);
    EXPECT_EQ(open.equip, nullptr);
    EXPECT_EQ(open.base, Data::EquipRow(kAxe));
}

}  // namespace
}  // namespace equipbagtest
